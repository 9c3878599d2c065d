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
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Actions.h"

namespace {

// The size passed to open must show in eng::Screen at once, while a later resize shows only after
// pumpEvents has handled the window's event.
TEST(SdlPlatform, ResizesReachTheScreenAndTheClipboardRoundTrips) {
    // Set before open, because SDL picks its video driver when video starts. Declared before
    // platform, so it also outlives it.
    const sdltest::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    std::string whyNot;
    sdl::SdlPlatform::Config config;
    config.width = 640;
    config.height = 360;
    auto platform = sdl::SdlPlatform::open(config, whyNot);
    ASSERT_NE(platform, nullptr) << whyNot;
    EXPECT_EQ(eng::Screen::width(), 640);
    EXPECT_EQ(eng::Screen::height(), 360);

    SDL_SetWindowSize(platform->window(), 800, 500);
    platform->pumpEvents();
    EXPECT_EQ(eng::Screen::width(), 800);
    EXPECT_EQ(eng::Screen::height(), 500);

    sdl::SdlClipboard clipboard;
    // The space before 42 ends the last hex escape; without it the digits would be read as part of
    // that escape.
    const std::string persian = "\xD8\xA8\xD8\xA7\xD8\xB2\xD8\xA7\xD8\xB1 42";
    clipboard.setText(persian);
    EXPECT_EQ(clipboard.text(), persian);
    platform.reset();
    // The screen size is shared by the whole process and outlives the platform, so it is set again
    // for the tests that follow.
    eng::Screen::setSize(1280, 720);
}

// A virtual controller SDL knows through a mapping, as a real one is known.
class VirtualPad {
public:
    // Attaches the device, registers its mapping if it is to have one, then opens it. A failed
    // attach leaves index negative and joystick null, so callers check index first.
    explicit VirtualPad(bool mapped) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = 2;
        desc.nbuttons = 16;
        // The ids go into the device's GUID, by which SDL looks up mappings, so the mapping added
        // for one pad doesn't match the other.
        desc.vendor_id = mapped ? 0x1209 : 0x1234;
        desc.product_id = mapped ? 0x0026 : 0x0027;
        desc.name = mapped ? "Test Pad" : "Odd Stick";
        index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return;
        if (mapped) {
            char guid[64];
            SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
            // A mapping is the GUID, a name, then control:source pairs: start:b6 makes button 6
            // Start, and leftx:a0 makes axis 0 the stick's horizontal axis.
            const std::string mapping = std::string(guid) +
                                        ",Test Pad,a:b0,b:b1,x:b2,y:b3,back:b4,start:b6,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,"
                                        "leftx:a0,lefty:a1,platform:Linux,";
            (void)SDL_GameControllerAddMapping(mapping.c_str());
        }
        // This handle is what the tests pass to SDL to press buttons and move axes.
        joystick = SDL_JoystickOpen(index);
    }
    // Closes the handle before detaching the device. After detach() both checks fail, so nothing
    // is released twice.
    ~VirtualPad() {
        if (joystick != nullptr) SDL_JoystickClose(joystick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    void detach() {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        SDL_JoystickDetachVirtual(index);
        index = -1;
    }

    // SDL's device index, which can shift when a device with a lower index goes. Pads are
    // therefore detached in the reverse order of attaching.
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST(SdlPlatform, AMappedControllersButtonsAndStickBecomeActionsAndUnpluggingItInterrupts) {
    const sdltest::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    std::string whyNot;
    auto platform = sdl::SdlPlatform::open({}, whyNot);
    ASSERT_NE(platform, nullptr) << whyNot;
    // The dummy driver's window never has the focus, and SDL holds back a
    // controller's input from a window without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Input, actions and application state are static, so anything left by an earlier test would
    // show up in the checks below.
    eng::Input::reset();
    eng::Actions::reset();
    eng::Application::reset();
    int interruptions = 0;
    const eng::Subscription sub = eng::Application::onInterrupted().subscribe([&] { ++interruptions; });

    eng::Log::Capture log;
    VirtualPad odd(false);
    ASSERT_GE(odd.index, 0) << SDL_GetError();
    platform->pumpEvents();
    EXPECT_TRUE(log.contains("'Odd Stick' has no mapping"));
    EXPECT_EQ(platform->mapper().controllersOpen(), 0u);

    VirtualPad pad(true);
    ASSERT_GE(pad.index, 0) << SDL_GetError();
    platform->pumpEvents();
    // Two devices are attached by now, but only the mapped one counts as open.
    ASSERT_EQ(platform->mapper().controllersOpen(), 1u);

    // One game frame: the old frame is closed first, then SDL turns the virtual pad's state into
    // events, and pumpEvents delivers them to the new frame.
    const auto frame = [&] {
        eng::Input::endFrame();
        SDL_JoystickUpdate();
        platform->pumpEvents();
    };
    SDL_JoystickSetVirtualButton(pad.joystick, 0, SDL_PRESSED); // A
    frame();
    EXPECT_TRUE(eng::Actions::down(eng::Action::Confirm));
    SDL_JoystickSetVirtualButton(pad.joystick, 0, SDL_RELEASED);
    // Start is never released, so Pause is still held when the pad is detached.
    SDL_JoystickSetVirtualButton(pad.joystick, 6, SDL_PRESSED); // Start
    frame();
    EXPECT_FALSE(eng::Actions::held(eng::Action::Confirm));
    EXPECT_TRUE(eng::Actions::down(eng::Action::Pause));

    // The stick: past the press line, held while it stays past the release line.
    const struct {
        // The order matters, as each row starts from the state the last one left: -13000 still
        // counts as left because it follows -20000, while -10000, coming from rest, does not.
        Sint16 x;
        bool left;
    } stick[] = {{-10000, false}, {-20000, true}, {-13000, true}, {-9000, false}};
    for (const auto& s : stick) {
        SDL_JoystickSetVirtualAxis(pad.joystick, 0, s.x);
        frame();
        EXPECT_EQ(eng::Actions::held(eng::Action::Left), s.left) << s.x;
    }
    // The stick's last position has let go of Left, so this is a fresh press. It too is still down
    // at the unplugging.
    SDL_JoystickSetVirtualButton(pad.joystick, 13, SDL_PRESSED); // D-pad left
    frame();
    EXPECT_TRUE(eng::Actions::down(eng::Action::Left));

    pad.detach();
    frame();
    EXPECT_EQ(interruptions, 1);
    EXPECT_EQ(platform->mapper().controllersOpen(), 0u);
    EXPECT_FALSE(eng::Actions::held(eng::Action::Left)) << "nothing stays held by a controller that is gone";
    EXPECT_FALSE(eng::Actions::held(eng::Action::Pause));
    platform.reset();
    eng::Screen::setSize(1280, 720);
}

// A damaged icon costs the window its icon, not the window.
TEST(SdlPlatform, AWindowIconThatCannotBeReadIsAWarningOnly) {
    const sdltest::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    const std::filesystem::path icon = std::filesystem::path(TEST_TMP_DIR) / "not-a-picture.png";
    std::filesystem::create_directories(icon.parent_path());
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // open reads it.
    std::ofstream(icon) << "not a picture";
    eng::Log::Capture cap;
    std::string whyNot;
    auto platform = sdl::SdlPlatform::open({.width = 320, .height = 240, .title = "Bazarcheh", .fullscreen = false, .fullscreenChanged = {}, .appId = "org.bazarcheh.Bazarcheh", .iconFile = icon},
                                           whyNot);
    ASSERT_NE(platform, nullptr) << whyNot;
    EXPECT_TRUE(cap.contains("window icon " + icon.string())) << "the warning names the file";
    platform.reset();
    eng::Screen::setSize(1280, 720);
}

TEST(SdlPlatform, WithoutADisplayOpeningSaysWhy) {
    // With a display at hand SDL could open a real window, and there would be no failure to check.
    if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) {
        GTEST_SKIP() << "a display is present";
    }
    // Unset, so that a driver chosen in the caller's environment, such as dummy, can't make open
    // succeed.
    const sdltest::ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    std::string whyNot;
    auto platform = sdl::SdlPlatform::open({}, whyNot);
    EXPECT_EQ(platform, nullptr);
    EXPECT_FALSE(whyNot.empty());
    // A failed open must not leave SDL's video subsystem running.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

} // namespace
