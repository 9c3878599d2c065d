#pragma once
// The one function the film module exports, looked up by name once it is
// loaded. It answers a new player the caller owns (nullptr when none can be made).
namespace eng {
class IVideoPlayer;
}
struct SDL_Renderer;

extern "C" {
using MakeFilmPlayerFn = eng::IVideoPlayer* (*)(SDL_Renderer* renderer, int withSound);
}

namespace video {
inline constexpr const char* kFilmModuleFile = "bazarcheh-films.so";
inline constexpr const char* kMakeFilmPlayer = "bazarcheh_make_film_player";
} // namespace video
