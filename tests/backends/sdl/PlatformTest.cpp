// Input mapping from SDL events, key names, content paths and URL checks:
// all without a window.
#include <fstream>

#include <gtest/gtest.h>

#include "backends/sdl/ContentPath.h"
#include "backends/sdl/SdlEventMapper.h"
#include "backends/sdl/SdlKeyNames.h"
#include "backends/sdl/SdlServices.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"

namespace {

// Several SDL keys may share one engine name: Return and keypad Enter both give "Return", so
// callers ask for a single key. A key the engine has no name for gives an empty string, as F13,
// caps lock and keypad 5 do.
TEST(KeyNames, MapToTheEngineNames) {
    const std::vector<std::pair<SDL_Keycode, std::string>> cases = {
        {SDLK_a, "a"},          {SDLK_z, "z"},          {SDLK_0, "0"},        {SDLK_9, "9"},
        {SDLK_SPACE, "Space"},  {SDLK_RETURN, "Return"}, {SDLK_KP_ENTER, "Return"}, {SDLK_ESCAPE, "Escape"},
        {SDLK_TAB, "Tab"},      {SDLK_BACKSPACE, "Backspace"}, {SDLK_LEFT, "Left"}, {SDLK_DOWN, "Down"},
        {SDLK_LALT, "LeftAlt"}, {SDLK_RCTRL, "RightControl"}, {SDLK_LSHIFT, "LeftShift"}, {SDLK_F1, "F1"},
        {SDLK_F12, "F12"},      {SDLK_F13, ""},         {SDLK_CAPSLOCK, ""},  {SDLK_KP_5, ""},
    };
    // On a mismatch SDL's own name is printed, because the name under test may be empty and would
    // not tell which row failed.
    for (const auto& [key, name] : cases) EXPECT_EQ(sdl::keyName(key), name) << SDL_GetKeyName(key);
}

// Each test builds SDL events by hand, passes them to the mapper and reads the result back from
// the static Input and Application classes. The mapper is a fixture member, so every test starts
// with a new one that remembers no fingers.
class EventMapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input and Application are static and outlive a test. Without the reset, a key still held
        // or a quit request from an earlier test would be seen here.
        eng::Input::reset();
        eng::Application::reset();
        // Mouse events come in points and are multiplied by the scale of 2, finger events come as
        // fractions of the window and are multiplied by 800 and 600. So a mouse at (10, 20) and a
        // finger at (0.025, 0.0667) mean the same pixel, (20, 40).
        mapper.setPixelGeometry(2.0f, 2.0f, 800, 600); // a high-DPI window of 400x300 points
    }
    // Resetting again afterwards keeps this state away from tests outside the fixture that run in
    // the same process.
    void TearDown() override {
        eng::Input::reset();
        eng::Application::reset();
    }
    // The position is in window points. The last argument tells a real mouse from one SDL makes up
    // out of touches, which carries SDL_TOUCH_MOUSEID; the default 0 stands for a real one.
    static SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    // The position is a fraction from 0 to 1 across the window, not points or pixels. The id is
    // what lets the mapper tell fingers apart between events.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // A repeat other than 0 marks a key-down that the keyboard's auto-repeat sent while the key
    // was already held.
    static SDL_Event key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }
    // All window events share one type; what happened is told only by the inner event code.
    static SDL_Event window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }
    sdl::EventMapper mapper;
};

// Only the left button presses the pointer. Press, move and release come without an endFrame
// between them, so all of them fall into one frame.
TEST_F(EventMapperTest, LeftMouseButtonIsThePointerInPixels) {
    // The right button comes first, while nothing is held, so that a press by mistake would show.
    mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5));
    EXPECT_FALSE(eng::Input::pointerHeld());
    mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    EXPECT_TRUE(eng::Input::pointerDown());
    EXPECT_EQ(eng::Input::pointerPosition(), eng::Vec2(20, 40));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 30;
    move.motion.y = 40;
    mapper.handle(move);
    EXPECT_EQ(eng::Input::pointerPosition(), eng::Vec2(60, 80));
    mapper.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 31, 41));
    EXPECT_TRUE(eng::Input::pointerUp());
    EXPECT_FALSE(eng::Input::pointerHeld());
}

// Once a finger owns the pointer, mouse events must not touch it, whether SDL derived them from
// the touch or they come from a real mouse.
TEST_F(EventMapperTest, OneFingerIsThePointerAndTouchMiceAreIgnored) {
    mapper.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    EXPECT_TRUE(eng::Input::pointerDown());
    EXPECT_EQ(eng::Input::pointerPosition(), eng::Vec2(400, 150));
    // If this derived release were handled, it would end the press while the finger is still down,
    // and the held check below would fail.
    mapper.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID));
    mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5)); // a mouse while the finger is down
    EXPECT_EQ(eng::Input::pointerPosition(), eng::Vec2(400, 150));
    EXPECT_TRUE(eng::Input::pointerHeld());
    // Ends the frame of the press, so the move below is a later frame's event for a finger that is
    // still held.
    eng::Input::endFrame();
    mapper.handle(finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
    EXPECT_EQ(eng::Input::pointerPosition(), eng::Vec2(200, 300));
    EXPECT_FALSE(eng::Input::pinching());
    mapper.handle(finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    EXPECT_TRUE(eng::Input::pointerUp());
    EXPECT_FALSE(eng::Input::pointerCancelled());
    // The mapper must forget the finger on release, or the mouse would stay shut out and the next
    // touch would count as a second finger.
    EXPECT_FALSE(mapper.fingerActive());
}

// Two fingers pinch: the first finger's press is cancelled, with no up (so no
// tap and no drag), the spread and the point between the fingers are given
// frame by frame, and lifting the fingers one by one gives no tap either.
TEST_F(EventMapperTest, ASecondFingerMakesAPinchAndNeverATap) {
    mapper.handle(finger(SDL_FINGERDOWN, 7, 0.4f, 0.5f)); // (320, 300)
    ASSERT_TRUE(eng::Input::pointerDown());
    // The frame ends here on purpose: the press has now been reported, so the second finger has to
    // cancel it. Without this line it would be the case of two fingers in one frame, where no
    // cancel is reported.
    eng::Input::endFrame();
    mapper.handle(finger(SDL_FINGERDOWN, 8, 0.6f, 0.5f)); // (480, 300): 160 px apart
    EXPECT_TRUE(eng::Input::pinching());
    EXPECT_TRUE(eng::Input::pinchBegan());
    EXPECT_TRUE(eng::Input::pointerCancelled());
    EXPECT_FALSE(eng::Input::pointerHeld());
    EXPECT_FALSE(eng::Input::pointerUp()) << "a cancelled press is not released: nothing is tapped";
    EXPECT_EQ(eng::Input::pinchCentre(), eng::Vec2(400, 300));
    // The frame in which the pinch begins has no earlier spread to compare with, so the factor
    // starts at 1.
    EXPECT_FLOAT_EQ(eng::Input::pinchScale(), 1.0f);
    eng::Input::endFrame();

    // Both fingers part to 320 px, the right one in two moves of a frame: the factors multiply.
    mapper.handle(finger(SDL_FINGERMOTION, 7, 0.3f, 0.5f)); // (240, 300)
    // The moves arrive as two events. The first widens the spread from 160 to 240 px, a factor of
    // 1.5, and the second from 240 to 320 px, a factor of 4/3; together 2. The centre goes from
    // 400 to 360 and back to 400, so the pan adds up to zero.
    mapper.handle(finger(SDL_FINGERMOTION, 8, 0.7f, 0.5f)); // (560, 300)
    EXPECT_FLOAT_EQ(eng::Input::pinchScale(), 2.0f);
    EXPECT_EQ(eng::Input::pinchCentre(), eng::Vec2(400, 300));
    EXPECT_EQ(eng::Input::pinchPan(), eng::Vec2(0, 0));
    EXPECT_FALSE(eng::Input::pointerHeld());
    eng::Input::endFrame();

    // Together down by 60 px and closer, to 160 px apart: half the spread, and a pan.
    mapper.handle(finger(SDL_FINGERMOTION, 7, 0.4f, 0.6f)); // (320, 360)
    // The spread falls from 320 to 160 px, which gives 0.5. The centre moves from (400, 300) to
    // (400, 360), and since y grows downwards the pan is +60. Scale and pan are relative to the
    // frame before, not to the start of the pinch.
    mapper.handle(finger(SDL_FINGERMOTION, 8, 0.6f, 0.6f)); // (480, 360)
    EXPECT_FLOAT_EQ(eng::Input::pinchScale(), 0.5f);
    EXPECT_EQ(eng::Input::pinchCentre(), eng::Vec2(400, 360));
    EXPECT_EQ(eng::Input::pinchPan(), eng::Vec2(0, 60));
    eng::Input::endFrame();
    EXPECT_FLOAT_EQ(eng::Input::pinchScale(), 1.0f) << "a frame without movement does not scale";

    // A third finger is not part of the pinch.
    mapper.handle(finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f));
    mapper.handle(finger(SDL_FINGERMOTION, 9, 0.9f, 0.9f));
    EXPECT_FLOAT_EQ(eng::Input::pinchScale(), 1.0f);
    mapper.handle(finger(SDL_FINGERUP, 9, 0.9f, 0.9f));

    // Lifting either finger of the pair ends the pinch, and the end is reported in this frame,
    // though finger 7 is still down.
    mapper.handle(finger(SDL_FINGERUP, 8, 0.6f, 0.6f));
    EXPECT_FALSE(eng::Input::pinching());
    EXPECT_TRUE(eng::Input::pinchEnded());
    eng::Input::endFrame();
    // The finger left behind neither drags nor taps.
    mapper.handle(finger(SDL_FINGERMOTION, 7, 0.2f, 0.2f));
    EXPECT_FALSE(eng::Input::pointerHeld());
    // The pointer still stands where finger 7 first pressed, (320, 300). Following the leftover
    // finger would have moved it to (160, 120).
    EXPECT_EQ(eng::Input::pointerPosition(), eng::Vec2(320, 300));
    mapper.handle(finger(SDL_FINGERUP, 7, 0.2f, 0.2f));
    EXPECT_FALSE(eng::Input::pointerUp());
    // The mapper counts as free again only now that the last finger is up; until then a leftover
    // finger gives no pointer events.
    EXPECT_FALSE(mapper.fingerActive());
    eng::Input::endFrame();

    // The next touch on an empty screen is the pointer again.
    mapper.handle(finger(SDL_FINGERDOWN, 10, 0.5f, 0.5f));
    EXPECT_TRUE(eng::Input::pointerDown());
    mapper.handle(finger(SDL_FINGERUP, 10, 0.5f, 0.5f));
    EXPECT_TRUE(eng::Input::pointerUp());
}

// Both fingers land in one frame: the first is never seen as a press.
TEST_F(EventMapperTest, TwoFingersInOneFrameAreAPinchWithoutAPress) {
    mapper.handle(finger(SDL_FINGERDOWN, 1, 0.4f, 0.5f));
    mapper.handle(finger(SDL_FINGERDOWN, 2, 0.6f, 0.5f));
    EXPECT_FALSE(eng::Input::pointerDown());
    EXPECT_FALSE(eng::Input::pointerHeld());
    // Nothing is cancelled either, since the press was never reported; code that waits for a
    // cancel to undo a press has nothing to undo.
    EXPECT_FALSE(eng::Input::pointerCancelled());
    EXPECT_TRUE(eng::Input::pinching());
}

// Escape arrives as an ordinary key, so what it does is left to the code that reads it.
TEST_F(EventMapperTest, KeysGoByNameAndEscapeDoesNotQuit) {
    mapper.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    mapper.handle(key(SDL_KEYDOWN, SDLK_z));
    EXPECT_TRUE(eng::Input::keyDown("Escape"));
    EXPECT_TRUE(eng::Input::keyDown("z"));
    EXPECT_FALSE(eng::Application::quitRequested());
    // Clears the "went down in this frame" state but not the held state, so the two can be told
    // apart after the repeat event.
    eng::Input::endFrame();
    mapper.handle(key(SDL_KEYDOWN, SDLK_z, 1)); // auto-repeat is not a new press
    EXPECT_FALSE(eng::Input::keyDown("z"));
    EXPECT_TRUE(eng::Input::key("z"));
    mapper.handle(key(SDL_KEYUP, SDLK_z));
    EXPECT_TRUE(eng::Input::keyUp("z"));
    // Caps lock has no engine name, so its event must be dropped, not stored under an empty name.
    // The check also shows that the repeated z did not count as a press in this frame.
    mapper.handle(key(SDL_KEYDOWN, SDLK_CAPSLOCK));
    EXPECT_FALSE(eng::Input::anyKeyDown());
}

// Covers focus changes, the two ways a request to quit arrives, and interruptions. The order
// matters: the echo check needs the close event before it.
TEST_F(EventMapperTest, FocusAndClosingReachTheApplication) {
    std::vector<bool> changes;
    auto sub = eng::Application::onFocusChanged().subscribe([&](bool f) { changes.push_back(f); });
    mapper.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(eng::Application::hasFocus());
    mapper.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(eng::Application::hasFocus());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_FALSE(eng::Application::quitRequested());
    mapper.handle(window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(eng::Application::quitRequested());
    // Clears the request in Application only. The mapper still remembers that it handled a close,
    // which is what lets it swallow the next SDL_QUIT.
    eng::Application::reset();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    mapper.handle(quit); // SDL's echo of the close: the same request, not a second one
    EXPECT_FALSE(eng::Application::quitRequested());
    mapper.handle(quit); // a quit of its own (a signal)
    EXPECT_TRUE(eng::Application::quitRequested());
    eng::Application::reset();
    int interruptions = 0;
    // Subscribed only now, so the focus loss at the start of the test is not counted. Minimising
    // and losing focus each report an interruption, hence two, even when one follows directly on
    // the other.
    auto interrupted = eng::Application::onInterrupted().subscribe([&] { ++interruptions; });
    mapper.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    mapper.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(interruptions, 2);
}

TEST(ContentPath, StaysBelowTheRoot) {
    const std::filesystem::path root = std::filesystem::path(TEST_TMP_DIR) / "content-path";
    // The resolver looks at the disk, so the files must exist; their content does not matter.
    std::filesystem::create_directories(root / "audio");
    std::ofstream(root / "audio/click.wav") << "x";
    std::ofstream(root / "audio/voice.ogg") << "x";
    struct Case {
        const char* path;
        const char* found; // "" when refused or missing
        // Part of the expected message, compared only for rows that find nothing.
        const char* error;
    };
    // Extensions are tried only when the path has none: "audio/none" reports the ones tried,
    // "audio/none.wav" just a missing file. A ".." is refused wherever it stands, even in
    // "../content-path/audio/click.wav", which leads back to a file that exists.
    const std::vector<Case> cases = {
        {"audio/click.wav", "audio/click.wav", ""},
        {"audio/click", "audio/click.wav", ""},
        {"audio/voice", "audio/voice.ogg", ""},
        {"audio/none", "", "tried .wav .ogg"},
        {"audio/none.wav", "", "no such file"},
        {"../content-path/audio/click.wav", "", "'..' is not allowed"},
        {"audio/../../x.wav", "", "'..' is not allowed"},
        {"/etc/passwd", "", "absolute paths are not allowed"},
        {"", "", "empty path"},
    };
    for (const auto& c : cases) {
        const sdl::ContentFile f = sdl::resolveContentFile(root, c.path, {".wav", ".ogg"});
        if (*c.found != '\0') {
            EXPECT_EQ(f.file, root / c.found) << c.path;
        } else {
            EXPECT_TRUE(f.file.empty()) << c.path;
            EXPECT_NE(f.error.find(c.error), std::string::npos) << c.path << ": " << f.error;
        }
    }
}

// Only http, https and mailto pass, in any case of letters, and only with something after the
// scheme. A line break rejects an address that starts well. The test asks isAllowed alone, so no
// browser or mail program is started.
TEST(UrlOpener, OpensOnlyWebAndMailAddresses) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.org/page?x=1", true},
        {"HTTP://example.org", true},
        {"mailto:someone@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https:", false},
        {"https://", false},
        {"example.org", false},
        {"", false},
        {"https://example.org/\nrm -rf", false},
        {"someapp://open", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(sdl::SdlUrlOpener::isAllowed(url), allowed) << url;
}

} // namespace
