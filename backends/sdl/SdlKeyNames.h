#pragma once
// SDL key codes to the engine's key names (engine/core/Input.h).
#include <string>

#include <SDL.h>

namespace sdl {

// The engine's name of the key, or "" for a key the engine does not name.
[[nodiscard]] std::string keyName(SDL_Keycode key);

} // namespace sdl
