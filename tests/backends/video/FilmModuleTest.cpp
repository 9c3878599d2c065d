// The window's films come from the module loaded at the first film: the
// player it makes plays a shipped film, and the game itself links no FFmpeg
// (that is checked by the CTest `bazarcheh_links_no_ffmpeg`).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "backends/video/FilmLibrary.h"

namespace {

TEST(FilmModule, ItsPlayerPlaysTheOpeningFilm) {
    std::unique_ptr<eng::IVideoPlayer> player = video::FilmLibrary::makePlayer(nullptr, false);
    ASSERT_NE(player, nullptr);
    std::string error;
    ASSERT_TRUE(player->open(std::string(FILM_DIR) + "/E01_Start.webm", error)) << error;
    EXPECT_GT(player->duration(), 1.0);
    // The decoder runs on its own thread: give it moments to catch up.
    for (int i = 0; i < 2000 && player->framesShown() < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        player->advance(i < 15 ? 1.0 / 30.0 : 0.0);
    }
    EXPECT_GE(player->framesShown(), 5) << player->failure();
    player->stop();
}

} // namespace
