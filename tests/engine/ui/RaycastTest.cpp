// Which UI graphic the pointer hits, and "is the pointer over UI".
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIEventSystem.h"
#include "UiFixture.h"

namespace {

using eng::Vec2;
using uitest::UiWorld;

// Screen pixel of a canvas point on the default 1280x720 screen.
Vec2 px(float x, float y) { return {x, 720.0f - y}; }

// Back covers x 300..500 and front x 400..600, both at y 300..500, so they share the strip
// 400..500 that holds the overlap point. The event system is taken from ui's engine, so ui must be
// declared before it.
class Raycast : public ::testing::Test {
protected:
    UiWorld ui;
    eng::UIEventSystem& events = ui.world.engine().system<eng::UIEventSystem>();
    // Two overlapping squares: `back` first, `front` drawn over it.
    eng::Image& back = ui.image(ui.canvasObject, "Back", {400, 400}, {200, 200});
    eng::Image& front = ui.image(ui.canvasObject, "Front", {500, 400}, {200, 200});
    const Vec2 overlap = px(450, 400);

    eng::UIGraphic* at(Vec2 p) { return events.raycast(p); }
};

TEST_F(Raycast, TheLaterSiblingIsOnTopAndSiblingOrderCanChangeIt) {
    EXPECT_EQ(at(overlap), &front);
    // x 320 lies only in back, x 580 only in front, and (50, 50) in neither.
    EXPECT_EQ(at(px(320, 400)), &back);
    EXPECT_EQ(at(px(580, 400)), &front);
    EXPECT_EQ(at(px(50, 50)), nullptr);
    // Index 0 puts front before back, so back is now drawn later and wins. No step follows, so the
    // query has to see the new order at once.
    front.gameObject().setSiblingIndex(0);
    EXPECT_EQ(at(overlap), &back);
}

TEST_F(Raycast, ChildrenAreOverTheirParentButUnderItsLaterSiblings) {
    // Centred on `back`'s centre (anchored at its lower-left corner), 375..425 across.
    eng::Image& child = ui.image(back.gameObject(), "Child", {100, 100}, {50, 50});
    // x 380 is left of front, which starts at 400, so only child and its parent compete here. At x
    // 410 front covers both, being a later sibling of back.
    EXPECT_EQ(at(px(380, 400)), &child);
    EXPECT_EQ(at(px(410, 400)), &front);
    // With front moved first, back's whole branch is above it, child included.
    front.gameObject().setSiblingIndex(0);
    EXPECT_EQ(at(px(410, 400)), &child);
}

TEST_F(Raycast, HigherSortingOrderCanvasesAreOnTop) {
    eng::GameObject& overlay = ui.world.create("Overlay");
    auto& overlayCanvas = overlay.addComponent<eng::Canvas>();
    eng::Image& cover = ui.image(overlay, "Cover", {450, 400}, {40, 40});
    EXPECT_EQ(at(overlap), &cover); // same order: enabled later is on top
    overlayCanvas.setSortingOrder(-1);
    EXPECT_EQ(at(overlap), &front);
    // Both orders are now raised, so the canvases must be compared with each other: 4 beats 3, and
    // after the reset 3 beats 0.
    overlayCanvas.setSortingOrder(3);
    ui.canvas.setSortingOrder(4);
    EXPECT_EQ(at(overlap), &front);
    ui.canvas.setSortingOrder(0);
    EXPECT_EQ(at(overlap), &cover);
}

// make is a plain function pointer, so the lambdas in the table cannot capture anything. The image
// they get is the new one on top, not the fixture's front.
struct PassCase {
    const char* name;
    void (*make)(eng::Image& front);
};

TEST_F(Raycast, ThePointerPassesThroughWhatDoesNotCatchIt) {
    const PassCase cases[] = {
        {"not a raycast target", [](eng::Image& f) { f.setRaycastTarget(false); }},
        {"hidden", [](eng::Image& f) { f.setVisible(false); }},
        {"inactive object", [](eng::Image& f) { f.gameObject().setActive(false); }},
        {"disabled image", [](eng::Image& f) { f.setEnabled(false); }},
        {"group stops raycasts", [](eng::Image& f) { f.gameObject().addComponent<eng::CanvasGroup>().setBlocksRaycasts(false); }},
        {"zero size", [](eng::Image& f) { eng::RectTransform::of(f.gameObject()).setSizeDelta({0, 0}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Image& f = ui.image(ui.canvasObject, "Top", {500, 400}, {200, 200});
        // Shows that the new image does catch the pointer before the change; without this a row
        // could pass for the wrong reason.
        EXPECT_EQ(at(overlap), &f);
        c.make(f);
        EXPECT_EQ(at(overlap), &front);
        eng::Destroy(f.gameObject());
        // Destroy takes effect during the step, so the next row starts again with just back and
        // front.
        ui.world.step();
    }
}

TEST_F(Raycast, GroupsThatStopRaycastsCoverTheirWholeBranchUnlessDisabled) {
    // The panel fills the canvas from its lower-left corner, so positions inside it equal canvas
    // positions.
    eng::GameObject& panel = ui.box(ui.canvasObject, "Panel", {0, 0}, {0, 0}, {1280, 720});
    eng::Image& inPanel = ui.image(panel, "InPanel", {450, 400}, {40, 40});
    auto& group = panel.addComponent<eng::CanvasGroup>();
    group.setBlocksRaycasts(false).setAlpha(0.0f);
    EXPECT_EQ(at(overlap), &front);
    // A disabled group has no say, so the image below it catches the pointer again even though
    // blocksRaycasts is still false.
    group.setEnabled(false);
    EXPECT_EQ(at(overlap), &inPanel);
    group.setEnabled(true);
    group.setBlocksRaycasts(true);
    EXPECT_EQ(at(overlap), &inPanel) << "alpha 0 still catches the pointer";
}

TEST_F(Raycast, MasksCutWhatCanBeHit) {
    eng::GameObject& viewport = ui.box(ui.canvasObject, "Viewport", {0, 0}, {800, 300}, {200, 200});
    viewport.addComponent<eng::RectMask>();
    // Content sticks out of the viewport (800..1000 x 300..500) on the right.
    eng::Image& content = ui.image(viewport, "Content", {200, 100}, {300, 100});
    EXPECT_EQ(at(px(950, 400)), &content);
    // Content spans x 850..1150, so 1040 is inside it but beyond the mask's edge at 1000.
    EXPECT_EQ(at(px(1040, 400)), nullptr);
    // Nested masks clip to the overlap.
    eng::GameObject& inner = ui.box(viewport, "Inner", {0, 0}, {150, 0}, {200, 200});
    inner.addComponent<eng::RectMask>();
    eng::Image& deep = ui.image(inner, "Deep", {50, 100}, {300, 300});
    // Inner spans 950..1150 and the viewport ends at 1000, so deep can be hit only between 950 and
    // 1000. The point at 1010 is inside the inner mask and still cut by the outer one.
    EXPECT_EQ(at(px(970, 400)), &deep);
    EXPECT_NE(at(px(1010, 400)), &deep);
}

TEST_F(Raycast, CirclesAndRotatedImagesAreHitByTheirShape) {
    eng::Image& dot = ui.image(ui.canvasObject, "Dot", {1000, 200}, {100, 100});
    dot.setShape(eng::Image::Shape::Circle);
    EXPECT_EQ(at(px(1000, 200)), &dot);
    // The point is 45 units off the centre on each axis, about 63.6 away, while the radius is 50.
    EXPECT_EQ(at(px(955, 155)), nullptr); // inside the square, outside the circle

    eng::Image& bar = ui.image(ui.canvasObject, "Bar", {200, 600}, {200, 20});
    bar.gameObject().transform().setLocalEulerAngles({0, 0, 90});
    // Turned by 90 degrees, the bar covers x 190..210 and y 500..700. This point is hit only
    // because of the rotation, and (280, 600) would be hit only without it.
    EXPECT_EQ(at(px(200, 680)), &bar);
    EXPECT_EQ(at(px(280, 600)), nullptr);
}

TEST_F(Raycast, PointerOverUiFollowsThePointerWithoutAPress) {
    ui.world.pointerMove(overlap);
    ui.world.step();
    EXPECT_TRUE(eng::UIEventSystem::pointerOverUI());
    ui.world.pointerMove(px(50, 50));
    EXPECT_FALSE(eng::UIEventSystem::pointerOverUI()) << "answers for the position now";
    // The images stay visible but stop being targets, so being drawn under the pointer is not
    // enough to count as UI.
    front.setRaycastTarget(false);
    back.setRaycastTarget(false);
    ui.world.pointerMove(overlap);
    EXPECT_FALSE(eng::UIEventSystem::pointerOverUI());
}

TEST_F(Raycast, ObjectsDestroyedThisFrameAreNotHitAndCannotDangle) {
    ui.world.step();
    EXPECT_EQ(at(overlap), &front);
    eng::Destroy(front.gameObject());
    ui.world.step(); // torn down at the end of this frame; the next query must not touch it
    EXPECT_EQ(at(overlap), &back);
}

// Uses a bare world without the fixture's canvas. Both questions must still get a plain false
// after a press has gone through a frame.
TEST(RaycastWithoutUi, NoCanvasMeansNothingIsOverUi) {
    eng::testing::HeadlessWorld world;
    world.pointerDown({10, 10});
    world.step();
    EXPECT_FALSE(eng::UIEventSystem::pointerOverUI());
    EXPECT_FALSE(eng::UIEventSystem::pressConsumedByUI());
}

} // namespace
