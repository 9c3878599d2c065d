/*
 * Tests the obstacles in order, the null pointer before anything is read through it, and returns
 * the first one found as text.
 */
#include "game/ui/AnimationEvents.h"

#include "engine/anim/Animator.h"

namespace game {

std::string missingAnimationEvent(const eng::Animator* animator, const std::string& action) {
    if (animator == nullptr) return "there is no animator";
    const auto& c = animator->controller();
    if (!c) return "the animator has no controller (it did not load)";
    if (!animator->isActiveAndEnabled()) return "the animator is not running";
    for (const auto& state : c->states) {
        for (const auto& e : state.events) {
            // One match in any state is enough; whether that state gets entered is not checked.
            if (e.call == action) return {};
        }
    }
    return c->source + ": no state calls '" + action + "'";
}

} // namespace game
