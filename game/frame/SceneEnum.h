#pragma once
#include <string>

namespace game {

// The scene catalogue. A value's scene name is its own name.
enum class SceneEnum : int { Core = 0, Menu = 1, Story_City = 2, Story_Market = 3 };

// The enum name of a value ("Core" ... "Story_Market"); the number for a value outside the catalogue.
[[nodiscard]] std::string EnumName(SceneEnum scene);

} // namespace game
