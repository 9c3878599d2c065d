// The window on SDL's dummy video driver (no display needed): resizes reach
// eng::Screen, the clipboard round-trips; and without any display, opening
// reports why instead of failing start-up.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "backends/sdl/SdlPlatform.h"
#include "backends/sdl/SdlServices.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace {

TEST(SdlPlatform, ResizesReachTheScreenAndTheClipboardRoundTrips) {
    const sdltest::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    std::string whyNot;
    auto platform = sdl::SdlPlatform::open({.width = 640, .height = 360, .title = "Bazarcheh", .appId = "", .iconFile = {}}, whyNot);
    ASSERT_NE(platform, nullptr) << whyNot;
    EXPECT_EQ(eng::Screen::width(), 640);
    EXPECT_EQ(eng::Screen::height(), 360);

    SDL_SetWindowSize(platform->window(), 800, 500);
    platform->pumpEvents();
    EXPECT_EQ(eng::Screen::width(), 800);
    EXPECT_EQ(eng::Screen::height(), 500);

    sdl::SdlClipboard clipboard;
    const std::string persian = "\xD8\xA8\xD8\xA7\xD8\xB2\xD8\xA7\xD8\xB1 42";
    clipboard.setText(persian);
    EXPECT_EQ(clipboard.text(), persian);
    platform.reset();
    eng::Screen::setSize(1280, 720);
}

// A damaged icon costs the window its icon, not the window.
TEST(SdlPlatform, AWindowIconThatCannotBeReadIsAWarningOnly) {
    const sdltest::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    const std::filesystem::path icon = std::filesystem::path(TEST_TMP_DIR) / "not-a-picture.png";
    std::filesystem::create_directories(icon.parent_path());
    std::ofstream(icon) << "not a picture";
    eng::Log::Capture cap;
    std::string whyNot;
    auto platform = sdl::SdlPlatform::open({.width = 320, .height = 240, .title = "Bazarcheh", .appId = "org.bazarcheh.Bazarcheh", .iconFile = icon},
                                           whyNot);
    ASSERT_NE(platform, nullptr) << whyNot;
    EXPECT_TRUE(cap.contains("window icon " + icon.string())) << "the warning names the file";
    platform.reset();
    eng::Screen::setSize(1280, 720);
}

TEST(SdlPlatform, WithoutADisplayOpeningSaysWhy) {
    if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) {
        GTEST_SKIP() << "a display is present";
    }
    const sdltest::ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    std::string whyNot;
    auto platform = sdl::SdlPlatform::open({}, whyNot);
    EXPECT_EQ(platform, nullptr);
    EXPECT_FALSE(whyNot.empty());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

} // namespace
