// Canvas scaling, screen <-> canvas conversion and rectangle layout.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "UiFixture.h"

namespace {

using eng::Rect;
using eng::RectTransform;
using eng::Vec2;
using uitest::expectRectNear;
using uitest::UiWorld;

// Match 0 scales by the width ratio alone and match 1 by the height ratio alone. The round-trip
// test reuses this type with scale 0, because it reads the real scale from the canvas.
struct ScaleCase {
    int w, h;
    float match;
    float scale;
};

// The expected scale is (w / 1280)^(1 - match) * (h / 720)^match, a geometric blend and not a
// linear one. For 1280x960 at match 0.5 that is sqrt(1 * 1.3333) = 1.1547, while a plain average
// would give 1.1667 and fail the 1e-4 tolerance.
TEST(CanvasScale, FitsTheReferenceResolutionToTheScreen) {
    const ScaleCase cases[] = {
        {1280, 720, 0.0f, 1.0f},         {1280, 720, 1.0f, 1.0f},    {2560, 1440, 0.5f, 2.0f},
        {1920, 1080, 0.3f, 1.5f},        {1280, 960, 0.0f, 1.0f},    {1280, 960, 1.0f, 960.0f / 720.0f},
        {1280, 960, 0.5f, std::sqrt(960.0f / 720.0f)}, {720, 1280, 0.0f, 0.5625f}, {720, 1280, 1.0f, 1280.0f / 720.0f},
    };
    UiWorld ui;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
        // No world step runs between these changes and the checks, so the canvas has to answer
        // from the screen size and match in force when it is asked.
        eng::Screen::setSize(c.w, c.h);
        ui.canvas.setMatchWidthOrHeight(c.match);
        EXPECT_NEAR(ui.canvas.scaleFactor(), c.scale, 1e-4f);
        // Canvas size is pixels divided by scale, so it need not equal the reference: 720x1280 at
        // match 0 keeps the width at 720 / 0.5625 = 1280 and makes the height about 2275.6.
        EXPECT_NEAR(ui.canvas.size().x, static_cast<float>(c.w) / c.scale, 1e-2f);
        EXPECT_NEAR(ui.canvas.size().y, static_cast<float>(c.h) / c.scale, 1e-2f);
        // The whole canvas rectangle covers the screen exactly.
        expectRectNear(RectTransform::of(ui.canvasObject).screenRect(),
                       Rect{0, 0, static_cast<float>(c.w), static_cast<float>(c.h)}, 1e-2f);
    }
}

// The 2560x1440 screen would give a factor of 2 if the canvas still scaled with it, so reading 3
// shows that the screen has no say in this mode.
TEST(CanvasScale, ConstantPixelSizeIgnoresTheScreenAndBadSettingsAreRefused) {
    UiWorld ui(2560, 1440);
    // The capture has to exist before the bad setters run, or their messages would not be in it.
    eng::Log::Capture log;
    ui.canvas.setScaleMode(eng::Canvas::ScaleMode::ConstantPixelSize).setConstantScaleFactor(3.0f);
    EXPECT_FLOAT_EQ(ui.canvas.scaleFactor(), 3.0f);
    // Bad values meet two policies. A zero factor and a reference with a zero side are refused
    // with a message and the old value stays, while match is clamped, so 7 becomes 1.
    ui.canvas.setConstantScaleFactor(0.0f).setReferenceResolution({0.0f, 720.0f}).setMatchWidthOrHeight(7.0f);
    EXPECT_FLOAT_EQ(ui.canvas.scaleFactor(), 3.0f);
    EXPECT_EQ(ui.canvas.referenceResolution(), (Vec2{1280.0f, 720.0f}));
    EXPECT_FLOAT_EQ(ui.canvas.matchWidthOrHeight(), 1.0f);
    EXPECT_TRUE(log.contains("constant scale factor"));
    EXPECT_TRUE(log.contains("reference resolution"));
}

// The same four pairs are used first as screen pixels and then as canvas points. {-40, 900} lies
// outside the 1280x720 screen, so neither conversion may clamp to the visible area.
TEST(CanvasConversion, ScreenAndCanvasPointsRoundTrip) {
    UiWorld ui;
    const ScaleCase screens[] = {{1280, 720, 0.5f, 0}, {1920, 1080, 0.0f, 0}, {1000, 1000, 1.0f, 0}, {640, 1136, 0.5f, 0}};
    const Vec2 points[] = {{0, 0}, {1280, 720}, {17.5f, 333.25f}, {-40, 900}};
    for (const auto& s : screens) {
        eng::Screen::setSize(s.w, s.h);
        ui.canvas.setMatchWidthOrHeight(s.match);
        // Dividing the pixel height by k gives the canvas height: 1000x1000 at match 1 has k =
        // 1000 / 720, so the top of the screen is canvas y 720.
        const float k = ui.canvas.scaleFactor();
        // Screen top-left is the canvas's top-left; y flips.
        EXPECT_NEAR(ui.canvas.screenToCanvas({0, 0}).y, static_cast<float>(s.h) / k, 1e-3f);
        EXPECT_NEAR(ui.canvas.screenToCanvas({0, static_cast<float>(s.h)}).y, 0.0f, 1e-3f);
        for (const Vec2 p : points) {
            // Both orders are tried since each function must undo the other. A round trip alone
            // would also pass if both made the same mistake in the flip, which is why the top and
            // bottom edges are pinned first.
            const Vec2 back = ui.canvas.canvasToScreen(ui.canvas.screenToCanvas(p));
            EXPECT_NEAR(back.x, p.x, 1e-2f);
            EXPECT_NEAR(back.y, p.y, 1e-2f);
            const Vec2 there = ui.canvas.screenToCanvas(ui.canvas.canvasToScreen(p));
            EXPECT_NEAR(there.x, p.x, 1e-2f);
            EXPECT_NEAR(there.y, p.y, 1e-2f);
        }
    }
}

// A canvas rectangle is given by its lower-left corner and a screen one by its upper-left, so
// screen y = (canvas height - y - h) * scale. In the double screen row that is (720 - 650 - 50) *
// 2 = 40.
struct RectCase {
    const char* name;
    int w, h;
    float match;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect canvas; // expected, canvas units (y up)
    Rect screen; // expected, pixels (y down)
};

// Size is the anchor span times the parent's size plus sizeDelta, held at 0 or more, and the pivot
// is placed at its point between the anchors plus the position. For "stretch with insets" the
// width is 1280 - 20 = 1260 and the pivot sits at x 640, so the left edge is 640 - 630 = 10.
TEST(RectLayout, AnchorsPivotPositionAndSizeAcrossScreens) {
    // The scale of a 1280x960 screen when matching height. The canvas is then 960x720 units, so
    // the bottom-right box starts at 960 - 10 - 100 = 850 and not at 1170.
    const float k = 960.0f / 720.0f;
    const RectCase cases[] = {
        {"centre point", 1280, 720, 0.5f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50},
         {590, 335, 100, 50}, {590, 335, 100, 50}},
        {"pivot at its corner", 1280, 720, 0.5f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50},
         {640, 360, 100, 50}, {640, 310, 100, 50}},
        {"top-left corner", 1280, 720, 0.5f, {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50},
         {10, 650, 100, 50}, {10, 20, 100, 50}},
        {"bottom-right corner", 1280, 720, 0.5f, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50},
         {1170, 10, 100, 50}, {1170, 660, 100, 50}},
        {"stretch full", 1280, 720, 0.5f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
         {0, 0, 1280, 720}, {0, 0, 1280, 720}},
        {"stretch with insets", 1280, 720, 0.5f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40},
         {10, 20, 1260, 680}, {10, 20, 1260, 680}},
        {"top bar", 1280, 720, 0.5f, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80},
         {0, 640, 1280, 80}, {0, 0, 1280, 80}},
        {"top-left, double screen", 2560, 1440, 0.5f, {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50},
         {10, 650, 100, 50}, {20, 40, 200, 100}},
        {"top-left, 4:3 matching width", 1280, 960, 0.0f, {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50},
         {10, 890, 100, 50}, {10, 20, 100, 50}},
        {"top-left, 4:3 matching height", 1280, 960, 1.0f, {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50},
         {10, 650, 100, 50}, {10 * k, 20 * k, 100 * k, 50 * k}},
        {"bottom-right, 4:3 matching height", 1280, 960, 1.0f, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50},
         {850, 10, 100, 50}, {850 * k, 960 - 60 * k, 100 * k, 50 * k}},
        {"stretch, 4:3 matching height", 1280, 960, 1.0f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20},
         {10, 10, 940, 700}, {10 * k, 10 * k, 940 * k, 700 * k}},
        {"sizes never go negative", 1280, 720, 0.5f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-30, 10},
         {640, 355, 0, 10}, {640, 355, 0, 10}},
    };
    // One canvas and one box serve all rows. Each row sets the screen, the match and every layout
    // value again, so nothing carries over; a new column in the table needs its setter in the loop
    // too.
    UiWorld ui;
    eng::GameObject& g = ui.canvasObject.createChild("Box");
    RectTransform& rt = RectTransform::of(g);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Screen::setSize(c.w, c.h);
        ui.canvas.setMatchWidthOrHeight(c.match);
        rt.setAnchors(c.anchorMin, c.anchorMax).setPivot(c.pivot).setAnchoredPosition(c.position).setSizeDelta(c.sizeDelta);
        expectRectNear(rt.canvasRect(), c.canvas, 1e-2f);
        expectRectNear(rt.screenRect(), c.screen, 1e-2f);
        // rect() is in local units with the pivot as origin: a 100x50 box with a centred pivot
        // starts at (-50, -25). The expected size is the clamped one, so the row with sizeDelta
        // -30 gives x 0.
        EXPECT_NEAR(rt.rect().x, -c.pivot.x * c.canvas.w, 1e-3f);
        EXPECT_NEAR(rt.rect().y, -c.pivot.y * c.canvas.h, 1e-3f);
    }
}

// Members are initialised in the order they are declared, and each object is created under the one
// before it, so ui, panel, inner and corner must keep this order.
class NestedRects : public ::testing::Test {
protected:
    UiWorld ui;
    eng::GameObject& panel = ui.box(ui.canvasObject, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 300});
    eng::GameObject& inner = panel.createChild("Inner");
    eng::GameObject& corner = inner.createChild("Corner");
    // Inner is inset by 10 on each side of the panel, and corner hangs from inner's upper-right
    // corner, 5 units in from both edges.
    void SetUp() override {
        RectTransform::of(inner).stretch(10, 10, 10, 10);
        RectTransform::of(corner).place({1, 1}, {-5, -5}, {50, 20});
    }
};

// The panel is centred on (640, 360), so it starts at (440, 210). Inner ends at (830, 500), which
// puts corner at 830 - 5 - 50 = 775 and 500 - 5 - 20 = 475.
TEST_F(NestedRects, ChildrenLayOutInTheirParentsRectangle) {
    expectRectNear(RectTransform::of(panel).canvasRect(), Rect{440, 210, 400, 300});
    expectRectNear(RectTransform::of(inner).canvasRect(), Rect{450, 220, 380, 280});
    expectRectNear(RectTransform::of(corner).canvasRect(), Rect{775, 475, 50, 20});
    // The parent grows: the stretched child follows, the corner stays in its corner.
    RectTransform::of(panel).setSizeDelta({600, 300});
    // The panel grows evenly about its centred pivot and now starts at x 340. Inner runs from 350
    // to 930, and corner moves right by 100 to 875.
    expectRectNear(RectTransform::of(inner).canvasRect(), Rect{350, 220, 580, 280});
    expectRectNear(RectTransform::of(corner).canvasRect(), Rect{875, 475, 50, 20});
}

TEST_F(NestedRects, StretchKeepsItsInsetsWhateverThePivot) {
    // The insets go left, bottom, right, top. In a panel spanning 440..840 by 210..510 they leave
    // x 450..810 and y 230..470.
    RectTransform::of(inner).setPivot({0, 1}).stretch(10, 20, 30, 40);
    expectRectNear(RectTransform::of(inner).canvasRect(), Rect{450, 230, 360, 240});
    // setSize asks for the final size, whatever the anchors add. As a sizeDelta on this stretched
    // child, {200, 100} would instead be added to the panel's 400x300.
    RectTransform::of(inner).setSize({200, 100});
    EXPECT_NEAR(RectTransform::of(inner).size().x, 200.0f, 1e-3f);
    EXPECT_NEAR(RectTransform::of(inner).size().y, 100.0f, 1e-3f);
}

TEST_F(NestedRects, TransformScaleRotationAndOffsetApplyAboutThePivot) {
    panel.transform().setLocalScale({2, 2, 1});
    // Doubling about the centre (640, 360) doubles each child's distance from it as well: inner's
    // left edge was 190 to the left and is now 380, at x 260.
    expectRectNear(RectTransform::of(panel).canvasRect(), Rect{240, 60, 800, 600});
    expectRectNear(RectTransform::of(inner).canvasRect(), Rect{260, 80, 760, 560});
    EXPECT_NEAR(RectTransform::of(corner).screenRect().w, 100.0f, 1e-3f);

    // The scale goes back to 1 first, so that the next check sees the rotation alone.
    panel.transform().setLocalScale({1, 1, 1});
    panel.transform().setLocalEulerAngles({0, 0, 90});
    // A quarter turn swaps width and height around the same centre: 640 - 150 = 490 and 360 - 200
    // = 160.
    expectRectNear(RectTransform::of(panel).canvasRect(), Rect{490, 160, 300, 400});

    panel.transform().setLocalEulerAngles({0, 0, 0});
    // The transform's local position is added to the anchored one, and the whole branch moves with
    // it: corner goes from (775, 475) to (805, 465).
    panel.transform().setLocalPosition({30, -10, 0});
    expectRectNear(RectTransform::of(corner).canvasRect(), Rect{805, 465, 50, 20});
}

TEST_F(NestedRects, PositionOnCanvasAndScreenPointsRoundTripThroughScaledParents) {
    // Unequal factors on the two axes make sure that setting a canvas position undoes the parent's
    // scale for x and y separately.
    panel.transform().setLocalScale({1.5f, 0.5f, 1});
    RectTransform& c = RectTransform::of(corner);
    c.setPositionOnCanvas({700, 400});
    EXPECT_NEAR(c.positionOnCanvas().x, 700.0f, 1e-3f);
    EXPECT_NEAR(c.positionOnCanvas().y, 400.0f, 1e-3f);

    // Both ratios are 1.5 here, so the scale is 1.5 at any match and the canvas point (700, 400)
    // becomes pixel (1050, 480).
    eng::Screen::setSize(1920, 1080);
    const eng::Vec2 screenCentre = ui.canvas.canvasToScreen(c.positionOnCanvas());
    // Despite the variable's name, the point is corner's pivot, which place() put at its
    // upper-right corner. The check therefore relies on a point at the very edge counting as
    // inside.
    EXPECT_TRUE(c.containsScreenPoint(screenCentre));
    const eng::Vec2 local = c.screenToLocal(screenCentre);
    EXPECT_NEAR(local.x, 0.0f, 1e-2f); // the pivot
    EXPECT_NEAR(local.y, 0.0f, 1e-2f);
    EXPECT_FALSE(c.containsScreenPoint({1, 1}));
}

TEST(RectLayout, OfReturnsTheExistingRectangleAndComponentsAddOne) {
    UiWorld ui;
    eng::GameObject& g = ui.canvasObject.createChild("Img");
    auto& img = g.addComponent<eng::Image>();
    (void)img;
    // Image needs a rectangle, and of() must hand back that same one instead of adding another.
    EXPECT_EQ(g.getComponents<RectTransform>().size(), 1u);
    EXPECT_EQ(&RectTransform::of(g), g.getComponent<RectTransform>());
    EXPECT_NE(ui.canvasObject.getComponent<RectTransform>(), nullptr);
    EXPECT_EQ(RectTransform::of(g).canvas(), &ui.canvas);

    eng::Log::Capture log;
    g.addComponent<RectTransform>();
    EXPECT_TRUE(log.contains("second RectTransform"));
}

} // namespace

namespace {

// The canvas an element belongs to is kept between layouts: moving it to
// another canvas, or a canvas coming or going above it, is seen at once.
TEST(CanvasOfAnElement, FollowsMovesAndCanvasesComingAndGoing) {
    UiWorld ui;
    eng::GameObject& big = ui.world.create("Big");
    // A fixed factor of 2 makes the two canvases easy to tell apart: the 100-unit element is 100
    // pixels wide under the first and 200 under this one.
    big.addComponent<eng::Canvas>().setScaleMode(eng::Canvas::ScaleMode::ConstantPixelSize).setConstantScaleFactor(2.0f);
    eng::GameObject& e = ui.box(ui.canvasObject, "E", {0, 0}, {10, 10}, {100, 50});
    const RectTransform& rt = RectTransform::of(e);
    // The only step of the test. The moves below are checked without another one, so a canvas
    // remembered from this frame must not be returned after them.
    ui.world.step();
    EXPECT_EQ(rt.canvas(), &ui.canvas);
    EXPECT_NEAR(rt.screenRect().w, 100.0f, 1e-3f);

    e.setParent(&big, false);
    EXPECT_EQ(rt.canvas(), big.getComponent<eng::Canvas>());
    EXPECT_NEAR(rt.screenRect().w, 200.0f, 1e-3f);

    // Big under the first canvas: it is part of it now, and so is the element.
    big.setParent(&ui.canvasObject, false);
    EXPECT_EQ(rt.canvas(), &ui.canvas);
    // A canvas below another stops being a root, and its own factor of 2 no longer counts, so the
    // width returns to 100 pixels.
    EXPECT_FALSE(big.getComponent<eng::Canvas>()->isRootCanvas());
    EXPECT_NEAR(rt.screenRect().w, 100.0f, 1e-3f);
}

} // namespace
