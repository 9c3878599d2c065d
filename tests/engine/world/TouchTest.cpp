/*
 * Checks which object hears a touch when the pointer goes down and up over box colliders. Objects
 * carry a probe that writes its name and the event to a shared journal, so one comparison covers
 * who heard what and in which order. Pointer positions are pixels, mostly converted from world
 * points through the camera, and pointer events are handled when the world steps. The press is
 * remembered between frames, which is why several tests step between down and up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics2DSystem.h"
#include "engine/world/SpriteRenderer.h"

using namespace eng;
using eng::testing::HeadlessWorld;

namespace {

using Journal = std::vector<std::string>;

class TouchProbe final : public Component {
public:
    TouchProbe(Journal& j, std::string name) : m_j(j), m_name(std::move(name)) {}
    void onTouchDown() override { m_j.push_back(m_name + ".down"); }
    void onTouchUp() override { m_j.push_back(m_name + ".up"); }

private:
    // A reference, so the journal has to live longer than the probe. Sharing it keeps the order of
    // events between objects.
    Journal& m_j;
    std::string m_name;
};

// 800x600 pixels showing 8x6 world units around the origin.
class Touches : public ::testing::Test {
protected:
    Touches() : w(1.0f / 60.0f, 1, 800, 600) {
        cam = &w.create("Camera").addComponent<Camera>();
        cam->setOrthographicSize(3);
    }
    // The position is in world units even under a parent. The collider is a unit square around it,
    // so a target at the origin reaches from -0.5 to 0.5.
    GameObject& target(const std::string& name, Vec3 at = {}, GameObject* parent = nullptr) {
        GameObject& g = parent != nullptr ? parent->createChild(name) : w.create(name);
        g.transform().setPosition(at);
        g.addComponent<BoxCollider2D>(Vec2{1, 1});
        g.addComponent<TouchProbe>(j, name);
        return g;
    }
    // Converts with the camera as it is now; a point worked out before the camera moves no longer
    // fits afterwards.
    Vec2 px(Vec2 world) const { return cam->worldToScreenPoint(world); }

    Journal j; // before the world: the world's teardown must not outlive it
    HeadlessWorld w;
    Camera* cam = nullptr;
};

struct PickCase {
    const char* name;
    // Settings of two overlapping objects "a" and "b" (b created after a).
    bool aSprite;
    int aLayer, aOrder;
    float aZ;
    bool bSprite;
    int bLayer, bOrder;
    float bZ;
    const char* winner;
};

// Apart from the tie, a has to win although b is later in the hierarchy, so the rule named in the
// row is what decides. Layer and order count only where the row asks for a sprite; without one,
// they are ignored.
const PickCase kPicks[] = {
    {"later in hierarchy wins a tie", false, 0, 0, 0, false, 0, 0, 0, "b"},
    {"sorting order beats hierarchy", true, 0, 2, 0, true, 0, 0, 0, "a"},
    {"no sprite counts as order 0", false, 0, 0, 0, true, 0, -1, 0, "a"},
    {"sorting layer beats sorting order", true, 1, 0, 0, true, 0, 10, 0, "a"},
    {"nearer the camera wins at equal order", false, 0, 0, -1, false, 0, 0, 0, "a"},
};

} // namespace

TEST_F(Touches, TopmostColliderUnderThePointerIsPicked) {
    for (const auto& c : kPicks) {
        SCOPED_TRACE(c.name);
        j.clear();
        auto& a = target("a", {0, 0, c.aZ});
        auto& b = target("b", {0.3f, 0, c.bZ});
        if (c.aSprite) {
            auto& s = a.addComponent<SpriteRenderer>();
            s.setSortingLayer(c.aLayer);
            s.setSortingOrder(c.aOrder);
        }
        if (c.bSprite) {
            auto& s = b.addComponent<SpriteRenderer>();
            s.setSortingLayer(c.bLayer);
            s.setSortingOrder(c.bOrder);
        }
        // At x = 0.2 the pointer is over both colliders, as a covers -0.5 to 0.5 and b covers -0.2
        // to 0.8.
        w.tap(px({0.2f, 0}));
        EXPECT_EQ(j, (Journal{std::string(c.winner) + ".down", std::string(c.winner) + ".up"}));
        // The query takes a world point where tap takes pixels, and it lists the topmost collider
        // first.
        const auto hits = w.engine().system<Physics2DSystem>().collidersAt({0.2f, 0});
        ASSERT_EQ(hits.size(), 2u);
        EXPECT_EQ(hits[0]->gameObject().name(), c.winner) << "the query agrees with the touch";
        // A pair left behind would still lie under the pointer and spoil the count of two hits in
        // the next row.
        Destroy(a);
        Destroy(b);
        w.step();
    }
}

TEST_F(Touches, ChildIsAboveItsParentAndOnlyTheHitObjectHears) {
    auto& parent = target("parent");
    target("child", {0, 0, 0}, &parent);
    target("elsewhere", {2, 0, 0});
    w.tap(px({0, 0}));
    EXPECT_EQ(j, (Journal{"child.down", "child.up"}));
    j.clear();
    w.tap(px({0.5f, 0.5f})); // on the shared corner: edges count
    EXPECT_EQ(j, (Journal{"child.down", "child.up"}));
    j.clear();
    // The parent ends at 0.5 and elsewhere begins at 1.5, so x = 1 is over neither.
    w.tap(px({1.0f, 0}));
    EXPECT_TRUE(j.empty()) << "between the colliders";
}

TEST_F(Touches, UpGoesToTheObjectThatGotTheDownWhereverThePointerIs) {
    target("a", {-1, 0, 0});
    target("b", {1, 0, 0});
    w.pointerDown(px({-1, 0}));
    w.step();
    // The pressed object is held from the down to the up, and that decides who gets the up, not
    // what lies under the pointer by then.
    EXPECT_EQ(w.engine().system<Physics2DSystem>().pressedObject()->name(), "a");
    w.pointerMove(px({1, 0}));
    w.step(3);
    w.pointerUp(px({1, 0}));
    w.step();
    EXPECT_EQ(j, (Journal{"a.down", "a.up"}));
    EXPECT_EQ(w.engine().system<Physics2DSystem>().pressedObject(), nullptr);
    j.clear();
    // A press that starts on nothing and ends on b gives b nothing.
    w.pointerDown(px({0, 2}));
    w.step();
    w.pointerUp(px({1, 0}));
    w.step();
    EXPECT_TRUE(j.empty());
}

TEST_F(Touches, EveryEnabledComponentOfTheObjectHears) {
    auto& g = target("a");
    g.addComponent<TouchProbe>(j, "second");
    g.addComponent<TouchProbe>(j, "off").setEnabled(false);
    // Down and up within one frame still make a whole touch, in order.
    w.pointerDown(px({0, 0}));
    w.pointerUp(px({0, 0}));
    w.step();
    // The down reaches both enabled probes before the up reaches either, in the order the
    // components were added.
    EXPECT_EQ(j, (Journal{"a.down", "second.down", "a.up", "second.up"}));
}

TEST_F(Touches, PressedObjectGoneOrSwitchedOffBeforeTheUpHearsNothing) {
    auto& a = target("a");
    auto& b = target("b", {2, 0, 0});
    w.pointerDown(px({0, 0}));
    w.step();
    Destroy(a);
    w.step();
    w.pointerUp(px({0, 0}));
    w.step();
    w.pointerDown(px({2, 0}));
    w.step();
    // Switched off after the down but before the up is handled, b loses its up just as the
    // destroyed a did.
    b.setActive(false);
    w.pointerUp(px({2, 0}));
    w.step();
    EXPECT_EQ(j, (Journal{"a.down", "b.down"}));
}

TEST_F(Touches, ScaledAndMovedCollidersAreHitWhereTheyAre) {
    auto& a = target("a");
    a.transform().setLocalScale({3, 1, 1});
    // Scaled by 3, the collider reaches x = 1.5. Once moved up to y = 2 it starts at y = 1.5, so
    // the same tap misses.
    w.tap(px({1.4f, 0}));
    EXPECT_EQ(j, (Journal{"a.down", "a.up"}));
    a.transform().setPosition({0, 2, 0});
    j.clear();
    w.tap(px({1.4f, 0}));
    EXPECT_TRUE(j.empty());
}

TEST_F(Touches, WithoutACameraTheWorldIsNotTouched) {
    target("a");
    cam->setEnabled(false);
    // The middle of the screen is world (0, 0) through the fixture's camera, right on a, so the
    // disabled camera is what keeps the tap from landing.
    w.tap({400, 300});
    EXPECT_TRUE(j.empty());
}

TEST_F(Touches, PointerIsReadThroughTheMovedCamera) {
    target("a", {5, 0, 0});
    cam->transform().setPosition({5, 0, -10});
    // The same pixel now means world (5, 0). Read through the unmoved camera it would fall well
    // short of a, which starts at x = 4.5.
    w.tap({400, 300});
    EXPECT_EQ(j, (Journal{"a.down", "a.up"}));
}
