// Presses, releases and clicks delivered by the UI event system to buttons,
// toggles and other pointer handlers; what the world's touch handling sees.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEventSystem.h"
#include "UiFixture.h"

namespace {

using eng::Vec2;
using uitest::UiWorld;

// Turns a canvas point (y up) into a pointer position (y down) for the fixture's 720 pixel high
// screen: px(300, 300) gives (300, 420). Buttons are placed in canvas points, pointer calls take
// the result of this.
Vec2 px(float x, float y) { return {x, 720.0f - y}; }

// Stands where the world's collider touches stand (Touch phase, after the UI)
// and writes down what it is told each frame.
class TouchProbe final : public eng::EngineSystem {
public:
    // Within the Touch phase a higher number runs later, so at 100 the probe reads what the UI has
    // already decided for the same frame.
    [[nodiscard]] int phaseOrder(eng::FramePhase p) const override { return p == eng::FramePhase::Touch ? 100 : 0; }
    void touch() override {
        // Both lists grow by one entry a frame, so an index is the number of frames since the
        // probe was made.
        consumed.push_back(eng::UIEventSystem::pressConsumedByUI());
        over.push_back(eng::UIEventSystem::pointerOverUI());
    }
    std::vector<bool> consumed;
    std::vector<bool> over;
};

struct Counts {
    int click = 0, press = 0, release = 0;
};

// Two buttons side by side with counters on their events. GoogleTest builds a new fixture for each
// test, so the counts start at zero; tests that loop over cases have to clear them by hand.
class Buttons : public ::testing::Test {
protected:
    Buttons() {
        // The constructor's body runs after all members are initialised, so the buttons exist here
        // although they are declared further down.
        subs.push_back(okButton.onClick.subscribe([this] { ++ok.click; }));
        subs.push_back(okButton.onPress.subscribe([this] { ++ok.press; }));
        subs.push_back(okButton.onRelease.subscribe([this] { ++ok.release; }));
        subs.push_back(noButton.onClick.subscribe([this] { ++no.click; }));
        subs.push_back(noButton.onPress.subscribe([this] { ++no.press; }));
    }
    eng::Button& makeButton(const std::string& name, Vec2 centre) {
        eng::Image& img = ui.image(ui.canvasObject, name, centre, {200, 100});
        return img.gameObject().addComponent<eng::Button>();
    }

    std::vector<eng::Subscription> subs; // before the world: they end after it
    Counts ok, no;
    // Has to stand before the two buttons: their initialisers call makeButton, which hangs them on
    // this world's canvas.
    UiWorld ui;
    eng::Button& okButton = makeButton("Ok", {300, 300});
    eng::Button& noButton = makeButton("No", {800, 300});
    // The buttons are 200x100 about their centre, so Ok covers x 200 to 400 and y 250 to 350 on
    // the canvas. offUi lies outside both.
    const Vec2 onOk = px(300, 300);
    const Vec2 onNo = px(800, 300);
    const Vec2 offUi = px(600, 600);
};

TEST_F(Buttons, ATapClicksOnceWithPressAndRelease) {
    ui.world.tap(onOk);
    EXPECT_EQ(ok.click, 1);
    EXPECT_EQ(ok.press, 1);
    EXPECT_EQ(ok.release, 1);
    EXPECT_EQ(no.click + no.press, 0);
}

struct PathCase {
    const char* name;
    Vec2 down, up;
    int okClicks, okPresses, okReleases, noClicks;
};

// Each row is one path of the pointer from `down` to `up`. The press and its release belong to the
// button where the pointer went down, wherever it comes up; the click needs both ends on it. The
// offset {90, 40} ends at canvas (390, 260), just inside Ok.
TEST_F(Buttons, AClickNeedsPressAndReleaseOnTheSameButton) {
    const PathCase cases[] = {
        {"released elsewhere", onOk, offUi, 0, 1, 1, 0},
        {"slid onto the other button", onOk, onNo, 0, 1, 1, 0},
        {"pressed off the UI", offUi, onOk, 0, 0, 0, 0},
        {"moved within the button", onOk, onOk + Vec2{90, 40}, 1, 1, 1, 0},
        {"pressed and released in one frame", onOk, onOk, 1, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ok = {};
        no = {};
        ui.world.pointerDown(c.down);
        // Without this step the press and the release reach the UI in the same frame. A quick tap
        // must not get lost that way, so that row still expects one of each.
        if (std::string(c.name) != "pressed and released in one frame") ui.world.step();
        ui.world.pointerMove(c.up);
        ui.world.pointerUp(c.up);
        ui.world.step();
        EXPECT_EQ(ok.click, c.okClicks);
        EXPECT_EQ(ok.press, c.okPresses);
        EXPECT_EQ(ok.release, c.okReleases);
        EXPECT_EQ(no.click, c.noClicks);
        EXPECT_FALSE(okButton.isPressed());
    }
}

TEST_F(Buttons, AHeldButtonStaysPressedUntilThePointerGoesUpAnywhere) {
    ui.world.pointerDown(onOk);
    ui.world.step(10);
    EXPECT_TRUE(okButton.isPressed());
    ui.world.pointerMove(offUi);
    ui.world.step(5);
    EXPECT_EQ(ok.press, 1);
    EXPECT_EQ(ok.release, 0);
    // Sliding off changes neither the state nor the tint; the pressed look lasts as long as the
    // press does.
    EXPECT_EQ(okButton.targetGraphic()->stateTint(), okButton.pressedColor);
    ui.world.pointerUp(offUi);
    ui.world.step();
    EXPECT_EQ(ok.release, 1);
    EXPECT_FALSE(okButton.isPressed());
    EXPECT_EQ(okButton.targetGraphic()->stateTint(), okButton.normalColor);
}

// A second finger turns a press on a button into a pinch: the button lets go
// of its press and is not clicked, however the fingers are lifted.
TEST_F(Buttons, ASecondFingerReleasesThePressWithoutAClick) {
    eng::Input::injectTouchDown(1, onOk);
    ui.world.step();
    ASSERT_TRUE(okButton.isPressed());
    // The second finger lands 60 pixels to the right, still on the button, so it is the finger
    // count and not the position that ends the press.
    eng::Input::injectTouchDown(2, onOk + Vec2{60, 0});
    ui.world.step();
    EXPECT_FALSE(okButton.isPressed());
    EXPECT_EQ(ok.release, 1);
    // The release was already reported when the second finger came down. Lifting both fingers on
    // the button must add neither a click nor another release.
    eng::Input::injectTouchUp(2, onOk + Vec2{60, 0});
    eng::Input::injectTouchUp(1, onOk);
    ui.world.step(2);
    EXPECT_EQ(ok.press, 1);
    EXPECT_EQ(ok.click, 0);
    ui.world.tap(onOk);
    EXPECT_EQ(ok.click, 1) << "the next touch taps again";
}

struct InterruptCase {
    const char* name;
    void (*interrupt)(eng::Button& b);
};

TEST_F(Buttons, AHeldButtonThatGoesAwayReleasesItsPress) {
    const InterruptCase cases[] = {
        {"object deactivated", [](eng::Button& b) { b.gameObject().setActive(false); }},
        {"button disabled", [](eng::Button& b) { b.setEnabled(false); }},
        {"made non-interactable", [](eng::Button& b) { b.setInteractable(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ok = {};
        ui.world.pointerDown(onOk);
        ui.world.step();
        ASSERT_EQ(ok.press, 1);
        c.interrupt(okButton);
        // Checked before any step: the release has to come from within the call that interrupts
        // the press, as a deactivated button may get no later chance to report it.
        EXPECT_EQ(ok.release, 1);
        ui.world.pointerUp(onOk);
        ui.world.step();
        // The pointer goes up over a button that has already let go, so the count must stay at
        // one.
        EXPECT_EQ(ok.release, 1);
        EXPECT_EQ(ok.click, 0);
        // Undoes all three interruptions whichever row ran, so the next row starts with a button
        // that can be pressed.
        okButton.gameObject().setActive(true);
        okButton.setEnabled(true);
        okButton.setInteractable(true);
        ui.world.step();
    }
}

TEST_F(Buttons, NonInteractableButtonsAndGroupsSwallowThePointerWithoutReacting) {
    auto& probe = ui.world.engine().system<TouchProbe>();
    okButton.setInteractable(false);
    ui.world.step();
    EXPECT_EQ(okButton.targetGraphic()->stateTint(), okButton.disabledColor);
    ui.world.tap(onOk);
    EXPECT_EQ(ok.click + ok.press + ok.release, 0);
    // The tap's frames are the newest entries, and size - 2 is the last but one. A dead button
    // still blocks the world behind it.
    EXPECT_TRUE(probe.consumed[probe.consumed.size() - 2]) << "the press was still taken by the UI";

    okButton.setInteractable(true);
    // The group sits on the canvas object, the button's parent, and the button's own flag is on
    // again. What disables it now is inherited, and isInteractable must report the two combined.
    auto& group = ui.canvasObject.addComponent<eng::CanvasGroup>();
    group.setInteractable(false);
    ui.world.step();
    EXPECT_EQ(okButton.targetGraphic()->stateTint(), okButton.disabledColor);
    EXPECT_FALSE(okButton.isInteractable());
    ui.world.tap(onOk);
    EXPECT_EQ(ok.click + ok.press + ok.release, 0);
    EXPECT_TRUE(probe.consumed[probe.consumed.size() - 2]);

    group.setInteractable(true);
    ui.world.step();
    EXPECT_EQ(okButton.targetGraphic()->stateTint(), okButton.normalColor);
    ui.world.tap(onOk);
    EXPECT_EQ(ok.click, 1);
}

// The stretched label covers the button, so the tap hits the text first. Text does not handle the
// press, which then climbs to the parent that does.
TEST_F(Buttons, ALabelOnTheButtonPassesThePressUpToIt) {
    eng::GameObject& label = okButton.gameObject().createChild("Label");
    eng::RectTransform::of(label).stretch();
    label.addComponent<eng::Text>().setText("OK");
    ui.world.tap(onOk);
    EXPECT_EQ(ok.click, 1);
}

TEST_F(Buttons, TheWorldSeesWhichPressesBelongToTheUi) {
    // The probe starts with the next step, so the nine steps below give exactly nine entries in
    // each list.
    auto& probe = ui.world.engine().system<TouchProbe>();
    ui.world.step(); // frame 0: nothing
    ui.world.pointerDown(onOk);
    ui.world.step(3); // frames 1-3: held on UI
    ui.world.pointerMove(offUi);
    ui.world.step(); // frame 4: still that press, now off the UI
    ui.world.pointerUp(offUi);
    ui.world.step(); // frame 5: released
    ui.world.step(); // frame 6
    ui.world.pointerDown(offUi);
    ui.world.step(); // frame 7: a press on the world
    ui.world.pointerMove(onOk);
    ui.world.pointerUp(onOk);
    ui.world.step(); // frame 8: released over UI
    // `consumed` follows where the press began: it stays true in frame 4, off the UI, and in frame
    // 5, the release. `over` follows where the pointer is now. Frame 8 is the reverse of frame 4:
    // over the button, but with a press that began on the world.
    const std::vector<bool> consumed{false, true, true, true, true, true, false, false, false};
    const std::vector<bool> over{false, true, true, true, false, false, false, false, true};
    EXPECT_EQ(probe.consumed, consumed);
    EXPECT_EQ(probe.over, over);
    EXPECT_EQ(ok.click, 0);
}

class Recorder final : public eng::Component, public eng::IPointerHandler {
public:
    // Must be set before the first pointer event, since the handlers write through it without a
    // check.
    std::vector<std::string>* log = nullptr;
    bool deactivateOnDown = false;
    void onPointerDown(const eng::PointerEvent& e) override {
        log->push_back("down");
        if (deactivateOnDown) gameObject().setActive(false);
        (void)e;
    }
    void onPointerUp(const eng::PointerEvent& e) override {
        // Writes where the press began, not where the pointer came up, so a test can tell that the
        // event carries it.
        log->push_back("up " + std::to_string(static_cast<int>(e.pressPosition.x)));
    }
    void onPointerClick(const eng::PointerEvent&) override { log->push_back("click"); }
};

TEST_F(Buttons, AnyComponentCanHandleThePointer) {
    std::vector<std::string> log;
    eng::Image& area = ui.image(ui.canvasObject, "Area", {600, 600}, {100, 100});
    auto& rec = area.gameObject().addComponent<Recorder>();
    rec.log = &log;
    ui.world.tap(offUi);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up 600", "click"}));

    log.clear();
    rec.deactivateOnDown = true;
    ui.world.tap(offUi);
    // A handler whose object went inactive during the press gets neither the release nor the
    // click.
    EXPECT_EQ(log, (std::vector<std::string>{"down"}));
}

class Toggles : public ::testing::Test {
protected:
    eng::Toggle& makeToggle(const std::string& name, Vec2 centre) {
        eng::Image& img = ui.image(ui.canvasObject, name, centre, {80, 80});
        auto& t = img.gameObject().addComponent<eng::Toggle>();
        // The position is measured from the parent's lower-left corner, so {40, 40} is the middle
        // of the 80x80 toggle.
        eng::Image& check = ui.image(img.gameObject(), "Check", {40, 40}, {40, 40});
        // The mark lies over the toggle and would otherwise catch the pointer itself.
        check.setRaycastTarget(false);
        t.setGraphic(&check);
        return t;
    }
    std::vector<bool> changes;
    std::vector<eng::Subscription> subs;
    UiWorld ui;
    eng::Toggle& a = makeToggle("A", {200, 200});
    eng::Toggle& b = makeToggle("B", {400, 200});
};

TEST_F(Toggles, ClicksFlipTheStateShowTheGraphicAndReportChanges) {
    subs.push_back(a.onValueChanged.subscribe([this](bool on) { changes.push_back(on); }));
    EXPECT_FALSE(a.graphic()->visible());
    ui.world.tap(px(200, 200));
    EXPECT_TRUE(a.isOn());
    EXPECT_TRUE(a.graphic()->visible());
    ui.world.tap(px(200, 200));
    EXPECT_FALSE(a.isOn());
    EXPECT_FALSE(a.graphic()->visible());
    // The second argument keeps this change silent. The next call asks for the state it already
    // has and is silent too, so the list holds only the two taps.
    a.setIsOn(true, false);
    a.setIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    a.setInteractable(false);
    ui.world.tap(px(200, 200));
    EXPECT_TRUE(a.isOn());
}

TEST_F(Toggles, AGroupKeepsOneOn) {
    auto& group = ui.canvasObject.addComponent<eng::ToggleGroup>();
    a.setGroup(&group);
    b.setGroup(&group);
    ui.world.tap(px(200, 200));
    EXPECT_EQ(group.activeToggle(), &a);
    // Turning B on turns A off through the group; neither toggle knows the other.
    ui.world.tap(px(400, 200));
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    ui.world.tap(px(400, 200));
    EXPECT_TRUE(b.isOn()) << "the one that is on stays on";
    // With this set, a tap on the toggle that is on may leave the group with none, and
    // activeToggle then gives null.
    group.allowSwitchOff = true;
    ui.world.tap(px(400, 200));
    EXPECT_EQ(group.activeToggle(), nullptr);
}

} // namespace
