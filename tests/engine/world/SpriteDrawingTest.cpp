/*
 * Renders sprites through a recording renderer and checks the draw calls it receives: the
 * operation, the pixel rectangle, the colour, the angle and the corner radius. Most tests share a
 * fixture whose camera gives round numbers, so an expected rectangle can be worked out by hand
 * from the world placement. Tables hold the cases for placement, view edges and images; each row
 * makes an object, draws, compares and destroys it, then steps the world so that the next row
 * starts empty. The last two tests build their own world, because they need no camera or look only
 * at the sprite's path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RecordingRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/world/Camera.h"
#include "engine/world/GlowOutline.h"
#include "engine/world/SpriteRenderer.h"

using namespace eng;
using eng::testing::HeadlessWorld;
using Call = testsupport::DrawCall;
using testsupport::Op;
using testsupport::RecordingRenderer;

namespace {

// 800x600 pixels showing 8x6 world units: 100 pixels a unit, world (0,0) at (400,300).
class SpriteDrawing : public ::testing::Test {
protected:
    // The orthographic size is half the height of the view: 3 gives 6 units over 600 pixels. The
    // clear background adds no draw call of its own, so the tests can count calls and take the
    // first one as the sprite's.
    SpriteDrawing() : w(1.0f / 60.0f, 1, 800, 600), r(800, 600) {
        auto& cam = w.create("Camera").addComponent<Camera>();
        cam.setOrthographicSize(3);
        cam.setBackgroundColor(Color::clear());
    }
    SpriteRenderer& shape(const std::string& name, SpriteShape s, Vec2 size, Color c) {
        return w.create(name).addComponent<SpriteRenderer>(s, size, c);
    }
    // Gives back a copy, so a list kept by a test does not change with the next draw.
    std::vector<Call> draw() {
        w.engine().render(r);
        return r.calls;
    }
    HeadlessWorld w;
    RecordingRenderer r;
};

void expectRect(const Rect& got, const Rect& want, float tol = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.w, want.w, tol);
    EXPECT_NEAR(got.h, want.h, tol);
}

const Color kRed{1, 0, 0, 1};

struct PlacementCase {
    const char* name;
    SpriteShape shape;
    Vec2 size;
    Vec2 pivot;
    Vec3 position;
    Vec3 scale;
    float degrees;
    Op op;
    // In pixels from the top-left corner with y down, while `position` is in world units with y
    // up.
    Rect pixels; // where it lands
};

// Second row: the centre (1, 1) lands at pixel (500, 200) and the scaled size is 2x0.5 units, or
// 200x50 pixels, so the corner is at (400, 175). Third row: the pivot stays at (400, 300) and the
// 200 pixel high shape stands on it, so its top is at 100.
const PlacementCase kPlacements[] = {
    {"centred rectangle", SpriteShape::Rectangle, {2, 1}, {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, 0, Op::FillRect, {300, 250, 200, 100}},
    {"moved and scaled", SpriteShape::Rectangle, {1, 1}, {0.5f, 0.5f}, {1, 1, 0}, {2, 0.5f, 1}, 0, Op::FillRect, {400, 175, 200, 50}},
    {"pivot at the lower-left corner", SpriteShape::Rectangle, {1, 2}, {0, 0}, {0, 0, 0}, {1, 1, 1}, 0, Op::FillRect,
     {400, 100, 100, 200}},
    {"quarter turn swaps the sides", SpriteShape::Rectangle, {2, 1}, {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, 90, Op::FillRect,
     {350, 200, 100, 200}},
    {"rounded rectangle", SpriteShape::RoundedRectangle, {2, 1}, {0.5f, 0.5f}, {-1, 0, 0}, {1, 1, 1}, 0, Op::FillRoundedRect,
     {200, 250, 200, 100}},
    {"circle", SpriteShape::Circle, {1, 1}, {0.5f, 0.5f}, {0, -1, 0}, {1, 1, 1}, 0, Op::FillCircle, {350, 350, 100, 100}},
    {"turned circle is still a circle", SpriteShape::Circle, {1, 1}, {0.5f, 0.5f}, {0, 0, 0}, {1.5f, 1.5f, 1}, 30, Op::FillCircle,
     {325, 225, 150, 150}},
};

} // namespace

TEST_F(SpriteDrawing, ShapesLandWhereTheTransformPutsThem) {
    for (const auto& c : kPlacements) {
        SCOPED_TRACE(c.name);
        auto& s = shape(c.name, c.shape, c.size, kRed);
        s.setPivot(c.pivot);
        s.transform().setPosition(c.position);
        s.transform().setLocalScale(c.scale);
        s.transform().setLocalEulerAngles({0, 0, c.degrees});
        const auto calls = draw();
        // Has to stop the test on a mismatch, since the lines below read the first call.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].op, c.op);
        expectRect(calls[0].rect, c.pixels);
        EXPECT_EQ(calls[0].color, kRed);
        Destroy(s.gameObject());
        // The old shape must be gone before the next row counts its calls.
        w.step();
    }
}

namespace {

struct ViewEdgeCase {
    const char* name;
    Vec3 position;  // of a 1x1 rectangle; the view shows x -4..4, y -3..3
    float degrees;
    float glowPx;   // 0: no glow
    bool sprite;    // its own fill is drawn
    bool glow;      // its glow is drawn
};

// The square reaches 0.5 to each side. At x -4.6 its right edge is at -4.1, out of view, but
// turned by 45 degrees its corner reaches 0.707 and gets to -3.89. At -4.55 the edge is 5 pixels
// out and a 10 pixel glow comes in; at -4.7 it is 20 pixels out and the glow falls short.
const ViewEdgeCase kViewEdges[] = {
    {"left of the view", {-4.6f, 0, 0}, 0, 0, false, false},
    {"right of the view", {4.6f, 0, 0}, 0, 0, false, false},
    {"above the view", {0, 3.6f, 0}, 0, 0, false, false},
    {"below the view", {0, -3.6f, 0}, 0, 0, false, false},
    {"across the left edge", {-4.0f, 0, 0}, 0, 0, true, false},
    {"a pixel past the right edge: its soft edge shows", {4.51f, 0, 0}, 0, 0, true, false},
    {"turned so that a corner reaches into the view", {-4.6f, 0, 0}, 45, 0, true, false},
    {"out of view, its glow reaching in", {-4.55f, 0, 0}, 0, 10, false, true},
    {"out of view with its glow", {-4.7f, 0, 0}, 0, 10, false, false},
};

} // namespace

TEST_F(SpriteDrawing, OnlyWhatReachesTheViewIsDrawn) {
    const Color glowColour{0, 1, 0, 1};
    for (const auto& c : kViewEdges) {
        SCOPED_TRACE(c.name);
        auto& s = shape(c.name, SpriteShape::Rectangle, {1, 1}, kRed);
        s.transform().setPosition(c.position);
        s.transform().setLocalEulerAngles({0, 0, c.degrees});
        if (c.glowPx > 0) s.gameObject().addComponent<GlowOutline>(glowColour, c.glowPx);
        bool sprite = false;
        bool glow = false;
        // The colours tell the calls apart: the fill is pure red, the glow has green and no red.
        // Green is only compared with zero, so a fainter shade of the glow counts too.
        for (const Call& k : draw()) {
            if (k.color == kRed) sprite = true;
            if (k.color.g > 0.0f && k.color.r == 0.0f) glow = true;
        }
        EXPECT_EQ(sprite, c.sprite);
        EXPECT_EQ(glow, c.glow);
        Destroy(s.gameObject());
        w.step();
    }
}

TEST_F(SpriteDrawing, CornerRadiusIsInWorldUnitsAndClamped) {
    auto& s = shape("R", SpriteShape::RoundedRectangle, {2, 1}, kRed);
    s.setCornerRadius(0.25f);
    // 0.25 units are 25 pixels. The radius of 3 below would be 300, but the shorter side is 100
    // pixels, so it stops at 50.
    EXPECT_FLOAT_EQ(draw()[0].radius, 25.0f);
    s.setCornerRadius(3.0f);
    EXPECT_FLOAT_EQ(draw()[0].radius, 50.0f) << "at most half the shorter side";
}

TEST_F(SpriteDrawing, TurnedRectangleAndEllipseAreFilledAsSpansInsideTheirOutline) {
    auto& rect = shape("Turned", SpriteShape::Rectangle, {2, 2}, kRed);
    rect.transform().setLocalEulerAngles({0, 0, 45});
    auto calls = draw();
    // A turned rectangle has no single call of its own. It is built from flat rectangles one row
    // high, about 283 of them here.
    ASSERT_GT(calls.size(), 100u) << "one span per pixel row";
    // A 200 px square turned 45 degrees spans a diamond about 283 px across.
    const Rect box = RecordingRenderer::unionOf(calls);
    expectRect(box, {400 - 141.42f, 300 - 141.42f, 282.84f, 282.84f}, 1.5f);
    for (const Call& k : calls) {
        EXPECT_EQ(k.op, Op::FillRect);
        // The distance of the row's middle from the centre at y 300. The diamond narrows by two
        // pixels for each pixel away from it: 283 wide at the centre, 200 wide at a distance of
        // 41.42.
        const float dy = std::abs(k.rect.y + 0.5f * k.rect.h - 300.0f);
        EXPECT_NEAR(k.rect.w, 2.0f * (141.42f - dy), 2.0f) << "row at " << k.rect.y;
    }
    Destroy(rect.gameObject());
    w.step();

    auto& ellipse = shape("Ellipse", SpriteShape::Circle, {1, 1}, kRed);
    // The uneven scale makes the circle an ellipse 300 pixels wide and 100 high, which is filled
    // in rows like the turned rectangle and not by the circle call.
    ellipse.transform().setLocalScale({3, 1, 1});
    calls = draw();
    ASSERT_GT(calls.size(), 50u);
    expectRect(RecordingRenderer::unionOf(calls), {250, 250, 300, 100}, 1.5f);
}

TEST_F(SpriteDrawing, ImagesCarryPathRotationTintAndMirroring) {
    struct Case {
        const char* name;
        bool flipX;
        float scaleX, scaleY, degrees;
        Op op;
        float drawnDegrees;
    };
    // Two mirrorings cancel out, so flipX with a negative x scale is a plain image. A negative y
    // scale equals a mirroring in x followed by a half turn, which is why that row expects 180
    // degrees.
    const Case cases[] = {
        {"plain", false, 1, 1, 0, Op::Image, 0},
        {"flipX", true, 1, 1, 0, Op::MirroredImage, 0},
        {"negative x scale mirrors", false, -1, 1, 0, Op::MirroredImage, 0},
        {"flipX and negative scale cancel", true, -1, 1, 0, Op::Image, 0},
        {"negative y scale is a mirror turned half round", false, 1, -1, 0, Op::MirroredImage, 180},
        {"turned counter-clockwise", false, 1, 1, 30, Op::Image, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& s = w.create(c.name).addComponent<SpriteRenderer>("Sprites/Coin.png", Vec2{2, 1});
        s.setColor({0.5f, 1, 1, 0.8f});
        s.setFlipX(c.flipX);
        s.transform().setLocalScale({c.scaleX, c.scaleY, 1});
        s.transform().setLocalEulerAngles({0, 0, c.degrees});
        const auto calls = draw();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].op, c.op);
        EXPECT_EQ(calls[0].image, "Sprites/Coin.png");
        // Compares angles on the circle: 180 and -180 count as the same, and so do 0 and 360.
        EXPECT_NEAR(std::remainder(calls[0].degrees - c.drawnDegrees, 360.0f), 0.0f, 1e-3f);
        // The same rectangle for each row, even the one turned by 30 degrees: the renderer is
        // given the unturned rectangle and the angle separately.
        expectRect(calls[0].rect, {300, 250, 200, 100}, 0.01f);
        EXPECT_EQ(calls[0].color, (Color{0.5f, 1, 1, 0.8f}));
        Destroy(s.gameObject());
        w.step();
    }
}

TEST_F(SpriteDrawing, FlipXMirrorsAboutTheObjectsOrigin) {
    auto& s = w.create("Hero").addComponent<SpriteRenderer>("Sprites/Hero.png", Vec2{1, 1});
    // With the pivot on the left edge the image covers x 400 to 500. The flip mirrors it about the
    // origin at 400, to 300 to 400, and not about its own middle.
    s.setPivot({0, 0.5f});
    expectRect(draw()[0].rect, {400, 250, 100, 100});
    s.setFlipX(true);
    expectRect(draw()[0].rect, {300, 250, 100, 100});
}

TEST_F(SpriteDrawing, ChildSpriteFollowsParentTransform) {
    auto& parent = w.create("Parent");
    parent.transform().setPosition({1, 0, 0});
    parent.transform().setLocalScale({2, 2, 1});
    auto& child = parent.createChild("Child");
    // The parent's scale acts on the offset as well as the size: 1 + 2 * 0.5 = 2 across, 2 * 0.5 =
    // 1 up, and a side of 0.5 becomes 1.
    child.transform().setLocalPosition({0.5f, 0.5f, 0});
    child.addComponent<SpriteRenderer>(SpriteShape::Rectangle, Vec2{0.5f, 0.5f}, kRed);
    // Child centre at world (2, 1), 1x1 unit.
    expectRect(draw()[0].rect, {550, 150, 100, 100});
}

TEST_F(SpriteDrawing, OnlyDrawnSpritesReachTheRenderer) {
    auto& hidden = shape("Hidden", SpriteShape::Rectangle, {1, 1}, kRed);
    hidden.setVisible(false);
    // Full transparency, and in the next line a height of zero, leave nothing to see, so no call
    // may be made although both sprites are enabled.
    shape("Clear", SpriteShape::Rectangle, {1, 1}, {1, 0, 0, 0});
    shape("Flat", SpriteShape::Rectangle, {1, 0}, kRed);
    shape("Disabled", SpriteShape::Rectangle, {1, 1}, kRed).setEnabled(false);
    auto& inactive = w.create("Inactive");
    inactive.addComponent<SpriteRenderer>(SpriteShape::Rectangle, Vec2{1, 1}, kRed);
    inactive.setActive(false);
    // An image sprite without a path has nothing to draw either.
    w.create("NoImage").addComponent<SpriteRenderer>().setShape(SpriteShape::Image);
    EXPECT_TRUE(draw().empty());
    // Shows that the empty list above was no accident: one change brings back exactly one sprite.
    hidden.setVisible(true);
    EXPECT_EQ(draw().size(), 1u);
}

TEST_F(SpriteDrawing, CameraBackgroundIsPaintedFirstAndTheViewFollowsTheCamera) {
    auto* cam = Camera::main();
    cam->setBackgroundColor(Color::hex(0x102030));
    // Moving the camera one unit right shifts the world 100 pixels left, so the sprite's centre
    // goes from 400 to 300. The background belongs to the view and still fills all 800x600 pixels.
    cam->transform().setPosition({1, 0, -10});
    shape("S", SpriteShape::Rectangle, {1, 1}, kRed);
    const auto calls = draw();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, Op::FillRect);
    expectRect(calls[0].rect, {0, 0, 800, 600});
    EXPECT_EQ(calls[0].color, Color::hex(0x102030));
    expectRect(calls[1].rect, {250, 250, 100, 100});
}

// Not on the fixture, whose constructor makes a camera.
TEST(SpriteDrawingSetup, NoCameraDrawsNothingAndSaysSoOnce) {
    HeadlessWorld w;
    RecordingRenderer r;
    w.create("S").addComponent<SpriteRenderer>(SpriteShape::Circle);
    Log::Capture log;
    w.engine().render(r);
    // The second render meets the same lack of a camera and must not log it again, or the message
    // would come every frame.
    w.engine().render(r);
    EXPECT_TRUE(r.calls.empty());
    EXPECT_EQ(log.count("no enabled camera"), 1u);
}

TEST(SpriteDrawingSetup, UnsafeImagePathsAreRefused) {
    HeadlessWorld w;
    // Has to be there before the sprites are made, as the path is checked while they are built.
    Log::Capture log;
    // An absolute path, a climb at the start, a climb hidden behind a folder, and a backslash.
    // Each is refused with one log line and leaves the sprite with an empty path, so it draws
    // nothing.
    for (const char* bad : {"/etc/passwd", "../secret.png", "Sprites/../../x.png", "a\\b.png"}) {
        auto& s = w.create("S").addComponent<SpriteRenderer>(std::string(bad));
        EXPECT_TRUE(s.sprite().empty()) << bad;
        EXPECT_FALSE(s.drawsSomething()) << bad;
    }
    EXPECT_EQ(log.count("is not a path below the content root"), 4u);
    auto& ok = w.create("OK").addComponent<SpriteRenderer>(std::string("Sprites/Shop/Coin.png"));
    EXPECT_EQ(ok.sprite(), "Sprites/Shop/Coin.png");
}
