/*
 * Turns a scene value into readable text, falling back to its number, so that 7 gives "7" and
 * never an empty string.
 */
#include "game/frame/SceneEnum.h"

namespace game {

std::string EnumName(SceneEnum scene) {
    switch (scene) {
    case SceneEnum::Core: return "Core";
    case SceneEnum::Menu: return "Menu";
    case SceneEnum::Story_City: return "Story_City";
    case SceneEnum::Story_Market: return "Story_Market";
    }
    return std::to_string(static_cast<int>(scene));
}

} // namespace game
