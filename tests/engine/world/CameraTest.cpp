/*
 * Checks how an orthographic camera maps between world, viewport and screen, and which camera
 * counts as the main one. The conversion table runs each row through all six point conversions in
 * a fresh headless world, so a mistake in one direction cannot hide behind its inverse. Other
 * tests change the screen, aspect or camera state step by step and ask again, so the order of
 * their lines matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/world/Camera.h"

using namespace eng;
using eng::testing::HeadlessWorld;

namespace {

// The orthographic size is half the visible height in world units, and half the width is that
// times the aspect.
struct ConversionCase {
    const char* name;
    int screenW, screenH;
    float size;
    float aspectOverride; // 0: the screen's
    Vec2 cameraAt;
    Vec2 world;
    Vec2 screen;   // expected pixels, y down
    Vec2 viewport; // expected 0..1, y up
};

// In the first 4:3 row the half width is 3 * 800 / 600 = 4, so world x 6 seen from a camera at x 2
// is the right edge: viewport 1, pixel 800. The override row has half width 2 on a square screen,
// so x 1 lands at 0.75, pixel 750. The last row shows that points outside the view are not
// clamped.
const ConversionCase kCases[] = {
    {"centre maps to the middle", 1280, 720, 5, 0, {0, 0}, {0, 0}, {640, 360}, {0.5f, 0.5f}},
    {"top edge is y 0 on screen", 1280, 720, 5, 0, {0, 0}, {0, 5}, {640, 0}, {0.5f, 1}},
    {"lower-left corner, 16:9", 1280, 720, 5, 0, {0, 0}, {-5 * 16.0f / 9.0f, -5}, {0, 720}, {0, 0}},
    {"moved camera, 4:3", 800, 600, 3, 0, {2, 1}, {6, 1}, {800, 300}, {1, 0.5f}},
    {"moved camera, point left of it", 800, 600, 3, 0, {2, 1}, {0, 2.5f}, {200, 150}, {0.25f, 0.75f}},
    {"portrait screen", 720, 1280, 8, 0, {0, 0}, {4.5f, -8}, {720, 1280}, {1, 0}},
    {"aspect override stretches a square screen", 1000, 1000, 1, 2, {0, 0}, {1, 0.5f}, {750, 250}, {0.75f, 0.75f}},
    {"point outside the view", 1280, 720, 5, 0, {10, 0}, {10, 10}, {640, -360}, {0.5f, 1.5f}},
};

void expectNear(Vec2 got, Vec2 want, float tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
}

} // namespace

TEST(CameraConversions, TableOfAspectsAndPositions) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        HeadlessWorld w(1.0f / 60.0f, 1, c.screenW, c.screenH);
        auto& go = w.create("Camera");
        go.transform().setPosition({c.cameraAt.x, c.cameraAt.y, -10});
        auto& cam = go.addComponent<Camera>();
        cam.setOrthographicSize(c.size);
        // 0 marks a row without an override and must not reach setAspect, which refuses it.
        if (c.aspectOverride > 0) cam.setAspect(c.aspectOverride);

        expectNear(cam.worldToScreenPoint({c.world, 0}), c.screen, 1e-3f, "world -> screen");
        expectNear(cam.worldToViewportPoint({c.world, 0}), c.viewport, 1e-5f, "world -> viewport");
        // And back again, landing on the plane asked for.
        const Vec3 back = cam.screenToWorldPoint(c.screen, 2.0f);
        expectNear(back.xy(), c.world, 1e-4f, "screen -> world");
        // The depth is the one passed in and has nothing to do with the camera's own z of -10.
        EXPECT_EQ(back.z, 2.0f);
        expectNear(cam.viewportToWorldPoint(c.viewport).xy(), c.world, 1e-4f, "viewport -> world");
        expectNear(cam.viewportToScreenPoint(c.viewport), c.screen, 1e-3f, "viewport -> screen");
        expectNear(cam.screenToViewportPoint(c.screen), c.viewport, 1e-5f, "screen -> viewport");
    }
}

TEST(CameraConversions, VisibleRectFollowsSizeAspectAndPosition) {
    HeadlessWorld w(1.0f / 60.0f, 1, 800, 400);
    auto& go = w.create("Camera");
    go.transform().setPosition({3, -1, 0});
    auto& cam = go.addComponent<Camera>();
    cam.setOrthographicSize(2);
    // Aspect 800 / 400 = 2 and size 2 give a view 8 wide and 4 high, centred on (3, -1).
    EXPECT_EQ(cam.worldRect(), (Rect{3 - 4, -1 - 2, 8, 4}));
    // The screen changing size changes the view's width, not its height.
    Screen::setSize(400, 400);
    EXPECT_EQ(cam.worldRect(), (Rect{3 - 2, -1 - 2, 4, 4}));
    cam.setAspect(0.5f);
    EXPECT_EQ(cam.worldRect(), (Rect{3 - 1, -1 - 2, 2, 4}));
    // Dropping the override returns to the screen's aspect, now 400 / 400.
    cam.resetAspect();
    EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
}

TEST(CameraConversions, ProjectionForAnotherSurfaceUsesThatSurfacesAspect) {
    HeadlessWorld w(1.0f / 60.0f, 1, 1280, 720);
    auto& cam = w.create("Camera").addComponent<Camera>();
    const CameraProjection p = cam.projection(640, 640);
    // A square surface makes half width equal half height, 5. The world's own 16:9 screen would
    // give about 8.9. Ten units across 640 pixels are 64 pixels per unit.
    EXPECT_FLOAT_EQ(p.halfWidth, 5.0f);
    EXPECT_FLOAT_EQ(p.pixelsPerUnitX(), 64.0f);
    expectNear(p.worldToScreen({5, 5}), {640, 0}, 1e-3f, "corner of the other surface");
    const Affine2D m = p.worldToScreenMatrix();
    expectNear(m.apply({-2.5f, 1}), p.worldToScreen({-2.5f, 1}), 1e-3f, "matrix agrees with the point map");
}

TEST(CameraConversions, BadSizeAndAspectAreRefusedWithAMessage) {
    HeadlessWorld w;
    auto& cam = w.create("Cam").addComponent<Camera>();
    cam.setOrthographicSize(3);
    // Starts after the valid size is set, so the count of 3 below is one message for each refused
    // call.
    Log::Capture log;
    cam.setOrthographicSize(0);
    cam.setOrthographicSize(-2);
    cam.setAspect(0);
    EXPECT_FLOAT_EQ(cam.orthographicSize(), 3.0f);
    EXPECT_FALSE(cam.hasAspectOverride());
    EXPECT_EQ(log.count("camera 'Cam'"), 3u);
}

TEST(CameraMain, TaggedCameraWinsThenFirstEnabled) {
    HeadlessWorld w;
    EXPECT_EQ(Camera::main(), nullptr);
    auto& a = w.create("A").addComponent<Camera>();
    auto& b = w.create("B").addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &a) << "no tag: the first enabled";
    auto& tagged = w.create("Main");
    tagged.setTag(Camera::kMainCameraTag);
    auto& c = tagged.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &c) << "the tagged one, though enabled last";
    // From here each step rules out the current winner in a different way: disabled, on an
    // inactive object, destroyed. At the end a and c still exist, but neither is eligible, so the
    // answer is null.
    c.setEnabled(false);
    EXPECT_EQ(Camera::main(), &a);
    a.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), &b) << "an inactive object's camera does not count";
    Destroy(b.gameObject());
    // The destruction is carried out by this step, so it has to come before the last check.
    w.step();
    EXPECT_EQ(Camera::main(), nullptr);
}
