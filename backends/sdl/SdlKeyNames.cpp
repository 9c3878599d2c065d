/*
 * Translates SDL key codes into the engine's key names: letters, digits and F1 to F12 by
 * arithmetic on the code, other keys by a table. Unnamed keys give an empty string.
 */
#include "backends/sdl/SdlKeyNames.h"

namespace sdl {

std::string keyName(SDL_Keycode key) {
    // SDL gives letters consecutive codes, so the offset from SDLK_a picks the letter: SDLK_c is 2
    // further on and gives "c".
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(1 + (key - SDLK_F1));
    switch (key) {
    case SDLK_SPACE: return "Space";
    // Both Enter keys share one name, so the game cannot tell them apart.
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Return";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_TAB: return "Tab";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_LALT: return "LeftAlt";
    case SDLK_RALT: return "RightAlt";
    case SDLK_LCTRL: return "LeftControl";
    case SDLK_RCTRL: return "RightControl";
    case SDLK_LSHIFT: return "LeftShift";
    case SDLK_RSHIFT: return "RightShift";
    default: return {};
    }
}

} // namespace sdl
