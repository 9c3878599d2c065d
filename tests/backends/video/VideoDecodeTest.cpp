// The window's film player decoding the game's own films off-screen: the
// pictures come at the film's rate, the film player's callback runs once,
// and a cut or a bogus file is named and passed over at once.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "backends/video/FfmpegVideoPlayer.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/story/VideoImage.h"
#include "game/story/VideoPlayerSystem.h"

namespace {

namespace fs = std::filesystem;
const std::string kOpening = std::string(FILM_DIR) + "/E01_Start.webm";

fs::path scratch(const std::string& name) {
    fs::create_directories(TEST_TMP_DIR);
    return fs::path(TEST_TMP_DIR) / name;
}

TEST(FilmDecoding, TheOpeningFilmsPicturesArriveAtItsFrameRate) {
    video::FfmpegVideoPlayer p(nullptr);
    std::string error;
    ASSERT_TRUE(p.open(kOpening, error)) << error;
    const double fps = p.frameRate();
    const double length = p.duration();
    EXPECT_NEAR(fps, 20.0, 0.01);
    EXPECT_NEAR(length, 9.0, 0.1);
    const double dt = 1.0 / 60.0;
    for (int frame = 1; frame <= static_cast<int>((length + 0.5) / dt); ++frame) {
        p.advance(dt);
        const double t = frame * dt;
        // By time t every picture whose moment has come is shown, and no later one.
        const int due = std::min(static_cast<int>(std::floor(t * fps + 1e-6)) + 1, static_cast<int>(std::lround(length * fps)));
        ASSERT_LE(p.framesShown(), due) << "at " << t << " s: a picture came early";
        // The decoder runs ahead on its thread; allow it a few frames of slack to be scheduled.
        if (frame % 30 == 0) {
            for (int i = 0; i < 200 && p.framesShown() < due - 1; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                p.advance(0.0);
            }
            ASSERT_GE(p.framesShown(), due - 1) << "at " << t << " s: pictures are late";
            EXPECT_LE(p.shownPts(), t + 1e-6);
        }
    }
    for (int i = 0; i < 500 && !p.finished(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        p.advance(0.0);
    }
    EXPECT_EQ(p.framesShown(), static_cast<int>(std::lround(length * fps)));
    EXPECT_TRUE(p.finished());
    EXPECT_EQ(p.failure(), "");
}

class FilmLayer : public ::testing::Test {
protected:
    void SetUp() override {
        eng::VideoPlayers::setFactory([] { return std::make_unique<video::FfmpegVideoPlayer>(nullptr); });
        w = std::make_unique<eng::testing::HeadlessWorld>(1.0f / 60.0f, 1);
        auto& g = w->create("Video");
        g.setActive(false);
        v = &g.addComponent<game::VideoPlayerSystem>();
        auto& layer = g.createChild("Layer");
        auto& image = layer.createChild("Film");
        v->MyPlayer = image.addComponent<game::VideoImage>();
        v->MyCameraObj = layer;
        v->RenderRawImage = image;
        v->SkipObject = layer.createChild("Skip");
        g.setActive(true);
    }
    void TearDown() override {
        w.reset();
        eng::VideoPlayers::setFactory(nullptr);
    }
    // Steps the world a frame at a time, giving the decoding thread the real
    // time it needs to keep up with the headless loop's much faster clock.
    void play(float seconds, const std::function<bool()>& until = {}) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int f = 0; f < frames; ++f) {
            w->step();
            if (until && until()) return;
            // About three pictures' worth of decoding for every picture the film shows.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::unique_ptr<eng::testing::HeadlessWorld> w;
    game::VideoPlayerSystem* v = nullptr;
};

TEST_F(FilmLayer, TheOpeningFilmPlaysItsLengthAndCallsBackOnce) {
    int ended = 0;
    eng::Log::Capture cap;
    v->PlayVideo({"E01_Start", "story/films/E01_Start.webm", 9.0f}, false, [&] { ++ended; });
    EXPECT_TRUE(cap.contains("MyPlayer_prepareCompleted Film"));
    play(8.9f);
    EXPECT_EQ(ended, 0);
    EXPECT_GT(v->MyPlayer->Player()->framesShown(), 100);
    EXPECT_TRUE(cap.contains("Frame Ready: Film , 100"));
    w->stepSeconds(0.2f);
    EXPECT_EQ(ended, 1);
    w->stepSeconds(1.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(v->MyCameraObj->activeSelf());
}

TEST_F(FilmLayer, ACutOrBogusFilmIsNamedAndTheStoryGoesOn) {
    std::ifstream in(kOpening, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    struct Case {
        const char* name;
        std::string content;
    };
    for (const Case& c : std::vector<Case>{{"cut.webm", bytes.substr(0, bytes.size() / 3)},
                                           {"header.webm", bytes.substr(0, 200)},
                                           {"text.webm", "this is not a film\n"}}) {
        SCOPED_TRACE(c.name);
        const fs::path file = scratch(c.name);
        std::ofstream(file, std::ios::binary) << c.content;
        const std::string relative = fs::relative(file, eng::Resources::root()).string();
        eng::Log::Capture cap;
        int ended = 0;
        v->PlayVideo({c.name, relative, 9.0f}, false, [&] { ++ended; });
        play(8.0f, [&] { return ended > 0; });
        ASSERT_EQ(ended, 1) << "the film is passed over well before its length";
        EXPECT_TRUE(cap.contains(relative)) << "the log names the file";
        w->stepSeconds(10.0f);
        EXPECT_EQ(ended, 1);
    }
}

} // namespace
