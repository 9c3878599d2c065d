// The film module's entry: FFmpeg's player, made for the executable that
// loaded the module. The engine's symbols come from that executable.
#include "backends/video/FfmpegVideoPlayer.h"
#include "backends/video/FilmModuleEntry.h"

extern "C" __attribute__((visibility("default"))) eng::IVideoPlayer* bazarcheh_make_film_player(SDL_Renderer* renderer,
                                                                                                 int withSound) {
    return new video::FfmpegVideoPlayer(renderer, withSound != 0 ? video::FfmpegVideoPlayer::Sound::Mixer
                                                                   : video::FfmpegVideoPlayer::Sound::Off);
}
