/*
 * Copies SDL's base path into an owned path, then frees SDL's buffer with SDL_free.
 */
#include "backends/sdl/BasePath.h"

#include <SDL.h>

namespace sdl {

std::optional<std::filesystem::path> executableFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return std::nullopt;
    std::filesystem::path p(base);
    SDL_free(base);
    return p;
}

} // namespace sdl
