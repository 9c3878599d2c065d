// What a bot may touch: only what a player sees, where it would receive the touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/services/TouchGesture.h"
#include "engine/testing/BotScreen.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"

using namespace eng;
using eng::testing::HeadlessWorld;

namespace {

// Drives a bot's finger through BotScreen and compares three accounts of the same touch: what the
// call returned, what the target received, and what stats() counted. Shop builds a small scene in
// which a collider in the world and a button on a canvas can be moved out of view or covered. A
// call to tap, hold or drag is followed by steps of the world, and the target's counts are read
// only after them. The drag test listens to the gesture service instead, and the last two tests
// check when the run is asked to quit.
class TouchCount final : public Component {
public:
    int downs = 0;
    void onTouchDown() override { ++downs; }
};

// A camera showing x -8.9..8.9 on 1280x720, a good on the shelf,
// a HUD button at the lower left, and a panel that can be slid over it.
struct Shop {
    // The world has to stay the first member: the references below are initialised in declaration
    // order, by calls into it.
    HeadlessWorld w{1.0f / 60.0f, 1, 1280, 720};
    GameObject& good;
    TouchCount& touches;
    Button& button;
    GameObject& panel;
    int clicks = 0;

    explicit Shop(float goodX, float goodY = 0.0f)
        : good(w.create("Good")), touches(good.addComponent<TouchCount>()), button(makeButton()), panel(makePanel()) {
        (void)w.create("Camera").addComponent<Camera>();
        good.transform().setPosition({goodX, goodY, 0});
        good.addComponent<BoxCollider2D>(Vec2{1, 1});
        (void)button.onClick.subscribe(button.gameObject(), [this] { ++clicks; });
        panel.setActive(false);
        w.step();
    }
    // Creates the canvas on the first call and finds it again on the second. The button is made
    // first, so the panel becomes the later sibling and lies over it.
    GameObject& canvas() {
        if (GameObject* c = w.scene()->findRoot("Canvas")) return *c;
        GameObject& c = w.create("Canvas");
        c.addComponent<Canvas>();
        return c;
    }
    Button& makeButton() {
        GameObject& b = canvas().createChild("Give");
        // Covers x 20 to 220 and y 20 to 120, measured from the lower left corner.
        RectTransform::of(b).place({0, 0}, {20, 20}, {200, 100});
        b.addComponent<Image>();
        return b.addComponent<Button>();
    }
    GameObject& makePanel() {
        GameObject& p = canvas().createChild("Panel");
        // At 400 by 300 from the same corner it hides the whole button. With 72 pixels to a world
        // unit it also hides a good at (-7, -3), about 136 pixels from the left and 144 from the
        // bottom.
        RectTransform::of(p).place({0, 0}, {0, 0}, {400, 300});
        p.addComponent<Image>();
        return p;
    }
    BotScreen& screen() { return w.engine().system<BotScreen>(); }
    // The return value only tells whether the touch was accepted. The steps let the finger go down
    // and up again, since a tap asked for while the screen is busy returns false.
    void tapAndSettle(GameObject& target, bool expected) {
        EXPECT_EQ(screen().tap(target), expected) << target.name();
        w.step(3);
    }
};

} // namespace

TEST(BotScreen, TouchesWhatIsShownAndRefusesWhatIsOffTheScreenOrCovered) {
    struct Case {
        const char* what;
        float goodX;
        float goodY;
        bool covered;
        bool goodTaken;
        bool buttonClicked;
    };
    const std::vector<Case> cases = {
        {"both in view", 0.0f, 0.0f, false, true, true},
        {"the good off the right edge", 12.0f, 0.0f, false, false, true},
        {"the button under a panel", 0.0f, 0.0f, true, true, false},
        {"the good and the button under a panel", -7.0f, -3.0f, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shop s(c.goodX, c.goodY);
        s.panel.setActive(c.covered);
        s.w.step();
        s.tapAndSettle(s.good, c.goodTaken);
        s.tapAndSettle(s.button.gameObject(), c.buttonClicked);
        EXPECT_EQ(s.touches.downs, c.goodTaken ? 1 : 0);
        EXPECT_EQ(s.clicks, c.buttonClicked ? 1 : 0);
        // Each case makes two taps, and each counts either as a tap or as a blocked one. With only
        // the button covered, refused is 0 + 1 = 1, which leaves 2 - 1 = 1 tap.
        const int refused = (c.goodTaken ? 0 : 1) + (c.buttonClicked ? 0 : 1);
        EXPECT_EQ(s.screen().stats().blockedTaps, refused);
        EXPECT_EQ(s.screen().stats().taps, 2 - refused);
    }
}

TEST(BotScreen, APartlyCoveredElementIsTouchedWhereItShows) {
    Shop s(0.0f);
    // The panel covers the button's left half: the touch lands on its right half.
    RectTransform::of(s.panel).place({0, 0}, {0, 0}, {120, 300});
    s.panel.setActive(true);
    s.w.step();
    const std::optional<Vec2> p = s.screen().visiblePoint(s.button.gameObject());
    ASSERT_TRUE(p.has_value());
    // The button spans x 20 to 220 and the panel ends at 120, so a point further left would touch
    // the panel.
    EXPECT_GT(p->x, 120.0f);
    s.tapAndSettle(s.button.gameObject(), true);
    EXPECT_EQ(s.clicks, 1);
}

TEST(BotScreen, AHeldButtonStaysDownUntilReleased) {
    Shop s(0.0f);
    int presses = 0;
    int releases = 0;
    (void)s.button.onPress.subscribe(s.button.gameObject(), [&] { ++presses; });
    (void)s.button.onRelease.subscribe(s.button.gameObject(), [&] { ++releases; });
    ASSERT_TRUE(s.screen().hold(s.button.gameObject()));
    s.w.step(10);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 0);
    EXPECT_TRUE(s.screen().busy());
    EXPECT_FALSE(s.screen().tap(s.good)) << "one finger: no tap while holding";
    s.screen().release();
    s.w.step(2);
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(s.screen().busy());
    EXPECT_EQ(s.screen().stats().blockedTaps, 0) << "a tap asked for while busy is not a refusal";
}

TEST(BotScreen, TapsAndDragsOutsideTheWindowAreRefused) {
    Shop s(0.0f);
    EXPECT_FALSE(s.screen().tapAt({-1.0f, 10.0f}));
    // The window's far edges are exclusive: with a height of 720 the last row is 719, and likewise
    // x 1280 is outside in the drag below.
    EXPECT_FALSE(s.screen().tapAt({10.0f, 720.0f}));
    EXPECT_FALSE(s.screen().drag({640.0f, 360.0f}, {1280.0f, 360.0f}, 5));
    EXPECT_FALSE(s.screen().drag({640.0f, -2.0f}, {640.0f, 360.0f}, 5));
    EXPECT_FALSE(s.screen().busy());
    EXPECT_TRUE(s.screen().tapAt({640.0f, 360.0f}));
    // Two taps and two drags were refused. A refused drag counts among the blocked taps and not
    // among the drags.
    EXPECT_EQ(s.screen().stats().blockedTaps, 4);
    EXPECT_EQ(s.screen().stats().drags, 0);
}

// A drag is a finger's: the gesture service sees it pressed, moved in even
// steps a frame apart (in reference pixels, y up) and lifted where it ended.
TEST(BotScreen, ADragReachesTheGestureServiceAsAFingerWould) {
    struct Case {
        int height;
        Vec2 from, to;
        int frames;
    };
    // Both windows have the same shape, 1280x720 and 640x360, so only the scale to reference
    // pixels differs.
    for (const Case c : {Case{720, {700, 400}, {400, 250}, 10}, Case{360, {300, 100}, {340, 300}, 4}}) {
        HeadlessWorld w{1.0f / 60.0f, 1, 640 * c.height / 360, c.height};
        std::vector<FingerUpdate> seen;
        // Declared after the vector it fills, so the subscription ends before the vector is
        // destroyed.
        const Subscription sub = TouchGesture::get().OnFingerUpdate.subscribe([&](const FingerUpdate& f) { seen.push_back(f); });
        BotScreen& screen = w.engine().system<BotScreen>();
        ASSERT_TRUE(screen.drag(c.from, c.to, c.frames));
        EXPECT_FALSE(screen.drag(c.from, c.to, c.frames)) << "one finger: one drag at a time";
        w.step(c.frames + 4);
        EXPECT_FALSE(screen.busy());
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(c.frames + 2)) << "down, one update per move, up";
        EXPECT_TRUE(seen.front().Down);
        EXPECT_TRUE(seen.back().Up);
        Vec2 moved{};
        // Leaves out the first and last updates, which are the press and the lift, and adds up the
        // moves between them.
        for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
            EXPECT_TRUE(seen[i].Held);
            moved += seen[i].ScaledDelta;
        }
        const float k = TouchGesture::kReferenceHeight / static_cast<float>(c.height);
        EXPECT_NEAR(moved.x, (c.to.x - c.from.x) * k, 1e-3f);
        // Window y runs downwards. From 400 to 250 is -150 in the window, which must arrive as
        // +150 times k.
        EXPECT_NEAR(moved.y, -(c.to.y - c.from.y) * k, 1e-3f) << "y up";
        EXPECT_NEAR(seen.back().ScreenPosition.x, c.to.x, 1e-3f);
        EXPECT_EQ(screen.stats().drags, 1);
        EXPECT_EQ(screen.stats().blockedTaps, 0);
    }
}

TEST(BotScreen, AStuckBotEndsTheRun) {
    Shop s(12.0f); // the good off the screen
    // Makes one refused tap fewer than the limit, so the next one is the tap that reaches it.
    for (int i = 1; i < BotScreen::kGiveUpAfter; ++i) (void)s.screen().tap(s.good);
    EXPECT_FALSE(Application::quitRequested());
    (void)s.screen().tap(s.good);
    EXPECT_TRUE(Application::quitRequested());
}

TEST(BotScreen, ABotThatGivesUpEndsTheRunAndSaysWhyOnce) {
    Shop s(0.0f);
    s.screen().giveUp("nothing to touch");
    s.screen().giveUp("something else");
    EXPECT_TRUE(Application::quitRequested());
    // The second call must not replace the reason given first.
    EXPECT_EQ(s.screen().stats().gaveUp, "nothing to touch");
}
