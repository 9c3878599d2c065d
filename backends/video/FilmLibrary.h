#pragma once
// The film player lives in a module of its own (bazarcheh-films.so, beside the
// executable), loaded the first time a film is asked for: FFmpeg's libraries
// are many and large, and a run that shows no film (the menu, a headless run)
// never maps them. A module that cannot be loaded is logged once, and every
// film then fails to open with the reason, so the scene that wanted it moves on.
#include <memory>

#include "engine/services/VideoPlayer.h"

struct SDL_Renderer;

namespace video {

class FilmLibrary final {
public:
    // The player of the window's films: pictures through `renderer`, sound to
    // SDL_mixer when `withSound`.
    [[nodiscard]] static std::unique_ptr<eng::IVideoPlayer> makePlayer(SDL_Renderer* renderer, bool withSound);
};

} // namespace video
