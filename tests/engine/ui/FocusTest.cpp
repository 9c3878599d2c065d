// Focus navigation by keys and controller: which controls take part, where the
// arrows lead, what Confirm and Back press, and the ring.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/FocusSystem.h"
#include "UiFixture.h"

namespace {

using eng::Vec2;
using uitest::Op;
using uitest::UiWorld;

// A page: a full-screen backing that catches the pointer, and buttons on it.
class Page {
public:
    Page(UiWorld& ui, const std::string& name) : m_ui(ui), root(ui.image(ui.canvasObject, name, {640, 360}, {1280, 720})) {
        scope = &root.gameObject().addComponent<eng::FocusScope>();
    }
    eng::Button& button(const std::string& name, Vec2 centre) {
        // The backing fills the 1280x720 canvas, so a centre given relative to it is also a canvas
        // point.
        eng::Image& img = m_ui.image(root.gameObject(), name, centre, {160, 60});
        auto& b = img.gameObject().addComponent<eng::Button>();
        m_subs.push_back(b.onClick.subscribe([this, name] { clicks.push_back(name); }));
        return b;
    }

private:
    UiWorld& m_ui;
    // The callbacks hold `this`, so a page must stay where it was made. It is a local of the test
    // and goes before the fixture's world, taking its subscriptions along.
    std::vector<eng::Subscription> m_subs;

public:
    eng::Image& root;
    eng::FocusScope* scope = nullptr;
    std::vector<std::string> clicks;
};

class Focus : public ::testing::Test {
protected:
    // Call this only once a page with a FocusScope is there: without one find() gives null, as the
    // last test shows.
    eng::FocusSystem& focus() { return *eng::FocusSystem::find(); }
    std::string focusedName() {
        const eng::Selectable* s = focus().focused();
        return s != nullptr ? s->gameObject().name() : "";
    }
    UiWorld ui;
};

TEST_F(Focus, RightToLeftPageStartsTopRightAndArrowsMoveToTheNearestInThatDirection) {
    Page page(ui, "Menu");
    // Canvas y is up: the first row is at y 500.
    page.button("TopRight", {900, 500});
    // The left and right buttons are both 260 away from the middle column, which makes the way up
    // from Middle a tie.
    page.button("TopLeft", {380, 500});
    page.button("Middle", {640, 300});
    page.button("Bottom", {640, 100});
    ui.world.step();
    ui.world.pressKey("Down"); // the first press shows the ring only
    EXPECT_TRUE(focus().ringShown());
    EXPECT_EQ(focusedName(), "TopRight");

    const struct {
        const char* key;
        const char* to;
    } path[] = {{"Left", "TopLeft"}, {"Left", "TopLeft"}, {"Down", "Middle"}, {"Down", "Bottom"}, {"Up", "Middle"}, {"PadUp", "TopRight"},
                {"Right", "TopRight"}};
    // Left from TopLeft and Right from TopRight find nothing and stay put; the focus does not wrap
    // round. Up from Middle has two equally near buttons and takes TopRight, the one read first on
    // a right-to-left page.
    for (const auto& p : path) {
        ui.world.pressKey(p.key);
        EXPECT_EQ(focusedName(), p.to) << "after " << p.key;
    }
    ui.world.pressKey("PadA");
    ui.world.pressKey("Return");
    EXPECT_EQ(page.clicks, (std::vector<std::string>{"TopRight", "TopRight"}));
}

TEST_F(Focus, ConfirmPressesTheAuthoredFirstButtonWithoutShowingItFirstAndIsConsumed) {
    Page page(ui, "Ask");
    page.button("Yes", {900, 360});
    // By position alone the page would start at Yes, on the right. The authored choice has to win
    // over that.
    page.scope->first = &page.button("No", {380, 360});
    ui.world.step();
    // Only injected, not stepped: the key must still be fresh in the frame in which both the focus
    // system and the reader below look at it.
    eng::Input::injectKeyDown("Return");
    // Starts as true so that the test also fails if the reader never runs.
    bool seenBehind = true;
    struct Reader final : eng::Component {
        bool* seen = nullptr;
        void update() override { *seen = eng::Actions::down(eng::Action::Confirm); }
    };
    ui.world.create("Behind").addComponent<Reader>().seen = &seenBehind;
    ui.world.step();
    EXPECT_EQ(page.clicks, std::vector<std::string>{"No"});
    EXPECT_FALSE(seenBehind);
}

TEST_F(Focus, BackPressesThePagesBackButtonOrCallsItsHandler) {
    Page page(ui, "Shop");
    page.button("Buy", {640, 400});
    page.scope->back = &page.button("Close", {1200, 660});
    ui.world.pressKey("Escape");
    EXPECT_EQ(page.clicks, std::vector<std::string>{"Close"});

    // With no back button the key goes to the handler instead. The handler here closes nothing, so
    // the page still counts as open afterwards.
    page.scope->back = nullptr;
    int handled = 0;
    page.scope->onBack = [&handled] { ++handled; };
    ui.world.pressKey("PadB");
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(eng::FocusSystem::pageOpen());
}

TEST_F(Focus, OnlyThePageOnTopTakesPartAndCoveredOrDisabledControlsAreSkipped) {
    Page below(ui, "Below");
    below.button("Under", {640, 360});
    ui.world.pressKey("Down");
    EXPECT_EQ(focusedName(), "Under");

    Page above(ui, "Above");
    eng::Button& off = above.button("Off", {900, 360});
    // Off is where a right-to-left page would start, so landing on On shows that disabled controls
    // are passed over for the first focus as well as for the arrows.
    off.setInteractable(false);
    above.button("On", {380, 360});
    ui.world.pressKey("Down");
    EXPECT_EQ(focusedName(), "On");
    ui.world.pressKey("Right"); // past the disabled one: nothing there
    EXPECT_EQ(focusedName(), "On");

    // With the upper page inactive the lower one is on top again and takes the focus back, without
    // being told.
    above.root.gameObject().setActive(false);
    ui.world.pressKey("Up");
    EXPECT_EQ(focusedName(), "Under");
    ui.world.pressKey("Return");
    EXPECT_EQ(below.clicks, std::vector<std::string>{"Under"});
}

TEST_F(Focus, TheRingIsDrawnAroundTheFocusedButtonUntilThePointerIsUsed) {
    Page page(ui, "Menu");
    page.button("Play", {640, 360});
    ui.world.pressKey("Down");
    const auto ringDrawn = [this] {
        // Emptied first, so that a ring from an earlier draw cannot be counted.
        ui.recorder.calls.clear();
        ui.draw();
        for (const auto& c : ui.recorder.calls) {
            if (c.op == Op::StrokeRect && c.color == eng::FocusSystem::kRingColor) return true;
        }
        return false;
    };
    EXPECT_TRUE(ringDrawn());
    const eng::Rect r = focus().focusedRect();
    EXPECT_NEAR(r.center().x, 640.0f, 0.5f);
    EXPECT_NEAR(r.center().y, 360.0f, 0.5f);
    // The corner belongs to the page's backing and not to Play, which covers x 560 to 720. Any use
    // of the pointer hides the ring, and this one must click nothing.
    ui.world.tap({10, 10});
    EXPECT_FALSE(ringDrawn());
    EXPECT_TRUE(page.clicks.empty());
}

TEST_F(Focus, NothingIsFocusedWithoutAPage) {
    eng::Image& img = ui.image(ui.canvasObject, "Hud", {640, 360}, {160, 60});
    // A button alone does not take part: without a FocusScope above it there is no focus system at
    // all, so the key has nothing to move.
    img.gameObject().addComponent<eng::Button>();
    ui.world.pressKey("Down");
    EXPECT_EQ(eng::FocusSystem::find(), nullptr);
    EXPECT_FALSE(eng::FocusSystem::pageOpen());
}

} // namespace
