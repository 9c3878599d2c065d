#pragma once
// Game events are plain names; two names are the same event when they match
// after lower-casing and trimming the white space around them.
#include <string>

namespace game::GameEvents {

[[nodiscard]] std::string SameEventKey(const std::string& name);
[[nodiscard]] inline bool SameEvent(const std::string& a, const std::string& b) { return SameEventKey(a) == SameEventKey(b); }

} // namespace game::GameEvents
