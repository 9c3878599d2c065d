#pragma once
// Code that waits for an animation event (the fade's end, the splash's end)
// must not wait for one that cannot come: the controller did not load, no
// state calls the action, or the animator is not running.
#include <string>

namespace eng {
class Animator;
}

namespace game {

// Empty when `animator` can call `action`, else what stands in the way (for the log).
[[nodiscard]] std::string missingAnimationEvent(const eng::Animator* animator, const std::string& action);

} // namespace game
