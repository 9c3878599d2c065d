// The world under the UI: presses the UI took never reach colliders, and world
// points are found on a canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldToCanvas.h"

using namespace eng;
using eng::testing::HeadlessWorld;

namespace {

using Journal = std::vector<std::string>;

class TouchProbe final : public Component {
public:
    explicit TouchProbe(Journal& j) : m_j(j) {}
    void onTouchDown() override { m_j.push_back("down"); }
    void onTouchUp() override { m_j.push_back("up"); }

private:
    Journal& m_j;
};

} // namespace

TEST(WorldUnderUI, PressThatBeganOnUINeverReachesColliders) {
    Journal j;
    HeadlessWorld w(1.0f / 60.0f, 1, 1280, 720);
    auto& cam = w.create("Camera").addComponent<Camera>();
    // A wide collider across the middle of the screen.
    auto& shelf = w.create("Shelf");
    shelf.addComponent<BoxCollider2D>(Vec2{16, 2});
    shelf.addComponent<TouchProbe>(j);
    // A panel over the left half of the screen.
    auto& canvasObject = w.create("Canvas");
    canvasObject.addComponent<Canvas>();
    auto& panel = canvasObject.createChild("Panel");
    RectTransform::of(panel).place({0, 0}, {0, 0}, {640, 720});
    auto& image = panel.addComponent<Image>();

    const Vec2 onPanel = cam.worldToScreenPoint({-3, 0, 0});
    const Vec2 offPanel = cam.worldToScreenPoint({3, 0, 0});
    w.tap(onPanel);
    EXPECT_TRUE(j.empty()) << "the UI took the press";
    w.tap(offPanel);
    EXPECT_EQ(j, (Journal{"down", "up"}));
    j.clear();

    // Begun on the panel and released over the bare world: still the UI's press.
    w.pointerDown(onPanel);
    w.step();
    w.pointerMove(offPanel);
    w.step();
    w.pointerUp(offPanel);
    w.step();
    EXPECT_TRUE(j.empty());

    // A panel that lets the pointer through does not shield the world.
    image.setRaycastTarget(false);
    w.tap(onPanel);
    EXPECT_EQ(j, (Journal{"down", "up"}));
}

TEST(WorldToCanvas, WorldPointsLandOnTheCanvasWhereTheyAreOnScreen) {
    struct Case {
        const char* name;
        int screenW, screenH;
        Vec3 world;
        Vec2 canvas; // 1280x720 reference, y up
    };
    const Case cases[] = {
        {"centre", 1280, 720, {0, 0, 0}, {640, 360}},
        {"top of the view", 1280, 720, {0, 5, 0}, {640, 720}},
        {"twice the reference size", 2560, 1440, {-2, -1, 0}, {640 - 2 * 72, 360 - 72}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessWorld w(1.0f / 60.0f, 1, c.screenW, c.screenH);
        auto& cam = w.create("Camera").addComponent<Camera>(); // 5 units up, 72 canvas units a world unit
        auto& canvas = w.create("Canvas").addComponent<Canvas>();
        const Vec2 p = worldToCanvasPoint(cam, canvas, c.world);
        EXPECT_NEAR(p.x, c.canvas.x, 1e-3f);
        EXPECT_NEAR(p.y, c.canvas.y, 1e-3f);
        const Vec3 back = canvasToWorldPoint(cam, canvas, p);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
}
