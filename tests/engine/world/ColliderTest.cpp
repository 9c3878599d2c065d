/*
 * Checks box colliders in a headless world by placing objects and asking their colliders for
 * bounds, point hits and overlaps. A table of boxes drives the first test, so a new placement is a
 * new row, while the others build their own objects. The tests move objects and ask again without
 * stepping the world, so a collider has to answer from the transform as it stands at the moment of
 * the call.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"

using namespace eng;
using eng::testing::HeadlessWorld;

namespace {

struct BoxCase {
    const char* name;
    Vec2 size, offset;
    Vec3 position, scale;
    float degrees;
    Vec3 parentScale;
    // World rectangle as lowest x, lowest y, width and height. The offset box shows the sum:
    // position 3 plus offset 1 puts the centre at x = 4, and a width of 2 gives 3 to 5.
    Rect bounds;
    Vec2 inside, outside;
};

const BoxCase kBoxes[] = {
    {"unit box", {1, 1}, {0, 0}, {0, 0, 0}, {1, 1, 1}, 0, {1, 1, 1}, {-0.5f, -0.5f, 1, 1}, {0.49f, 0.49f}, {0.51f, 0}},
    {"sized and offset", {2, 1}, {1, 0.5f}, {3, 0, 0}, {1, 1, 1}, 0, {1, 1, 1}, {3, 0, 2, 1}, {4.9f, 0.9f}, {2.9f, 0.5f}},
    {"scaled by its transform", {1, 1}, {0, 0}, {0, 0, 0}, {4, 2, 1}, 0, {1, 1, 1}, {-2, -1, 4, 2}, {1.9f, 0.9f}, {0, 1.1f}},
    {"offset is scaled too", {1, 1}, {1, 0}, {0, 0, 0}, {2, 2, 1}, 0, {1, 1, 1}, {1, -1, 2, 2}, {2.9f, 0}, {0.9f, 0}},
    {"scaled by a parent", {1, 1}, {0, 0}, {1, 0, 0}, {1, 1, 1}, 0, {3, 3, 1}, {-0.5f, -1.5f, 3, 3}, {2.4f, 1.4f}, {2.6f, 0}},
    {"negative scale", {2, 1}, {0, 0}, {0, 0, 0}, {-1, 1, 1}, 0, {1, 1, 1}, {-1, -0.5f, 2, 1}, {0.9f, 0.4f}, {1.1f, 0}},
    // A 2x2 box turned 45 degrees: a diamond reaching 1.414 along the axes.
    {"turned", {2, 2}, {0, 0}, {0, 0, 0}, {1, 1, 1}, 45, {1, 1, 1}, {-1.41421f, -1.41421f, 2.82843f, 2.82843f}, {1.3f, 0},
     {0.8f, 0.8f}},
};

} // namespace

TEST(BoxCollider, FollowsOffsetSizeAndTheTransform) {
    HeadlessWorld w;
    for (const auto& c : kBoxes) {
        SCOPED_TRACE(c.name);
        auto& parent = w.create("Parent");
        parent.transform().setLocalScale(c.parentScale);
        auto& g = parent.createChild("Box");
        // This is a world position, so the parent must be scaled before it is set. Under the
        // parent scaled by 3 the centre stays at x = 1 and the bounds start at -0.5; scaling the
        // parent afterwards would carry the box to x = 3.
        g.transform().setPosition(c.position);
        g.transform().setLocalScale(c.scale);
        g.transform().setLocalEulerAngles({0, 0, c.degrees});
        auto& box = g.addComponent<BoxCollider2D>(c.size, c.offset);
        const Rect b = box.bounds();
        EXPECT_NEAR(b.x, c.bounds.x, 1e-4f);
        EXPECT_NEAR(b.y, c.bounds.y, 1e-4f);
        EXPECT_NEAR(b.w, c.bounds.w, 1e-4f);
        EXPECT_NEAR(b.h, c.bounds.h, 1e-4f);
        EXPECT_TRUE(box.overlapPoint(c.inside));
        EXPECT_FALSE(box.overlapPoint(c.outside));
        Destroy(parent);
        w.step();
    }
}

TEST(BoxCollider, OverlapUsesTheTurnedShapeNotItsBounds) {
    HeadlessWorld w;
    // The turned box holds the points with |x| + |y| up to 1.414. The small box at (1.2, 1.2) has
    // its nearest corner at (1.1, 1.1), a sum of 2.2, so it misses although the bounds reach 1.414
    // on both axes.
    auto& diamond = w.create("Diamond").addComponent<BoxCollider2D>(Vec2{2, 2});
    diamond.transform().setLocalEulerAngles({0, 0, 45});
    auto& small = w.create("Small").addComponent<BoxCollider2D>(Vec2{0.2f, 0.2f});
    small.transform().setPosition({1.2f, 1.2f, 0}); // inside the bounds, outside the diamond
    EXPECT_FALSE(diamond.overlaps(small));
    small.transform().setPosition({0.6f, 0.6f, 0});
    EXPECT_TRUE(diamond.overlaps(small));
    small.transform().setPosition({1.5f, 0, 0}); // just over the right corner
    EXPECT_TRUE(diamond.overlaps(small));
}

TEST(BoxCollider, ScaledToNothingTouchesNothing) {
    HeadlessWorld w;
    auto& a = w.create("A").addComponent<BoxCollider2D>(Vec2{1, 1});
    auto& flat = w.create("Flat").addComponent<BoxCollider2D>(Vec2{1, 1});
    // A zero y scale flattens the box to a line through the origin. That line still runs through
    // a, so the checks need a rule for empty boxes, in both directions of overlaps.
    flat.transform().setLocalScale({1, 0, 1});
    EXPECT_FALSE(flat.overlapPoint({0, 0}));
    EXPECT_FALSE(flat.overlaps(a));
    EXPECT_FALSE(a.overlaps(flat));
}

TEST(BoxCollider, FitsItsSpriteAndReadsTheObjectsTag) {
    HeadlessWorld w;
    auto& g = w.create("Shelf");
    g.setTag("Player");
    auto& s = g.addComponent<SpriteRenderer>(SpriteShape::Rectangle, Vec2{2, 3});
    // With the pivot in the lower-left corner the sprite's centre lies half its size away from the
    // object, which is the offset (1, 1.5) that fitTo has to find.
    s.setPivot({0, 0});
    auto& box = g.addComponent<BoxCollider2D>();
    box.fitTo(s);
    EXPECT_EQ(box.size(), (Vec2{2, 3}));
    EXPECT_EQ(box.offset(), (Vec2{1, 1.5f}));
    EXPECT_TRUE(box.compareTag("Player"));
    EXPECT_EQ(box.tag(), "Player");
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    auto& body = g.addComponent<Rigidbody2D>();
    EXPECT_EQ(box.attachedRigidbody(), &body);
    auto& child = g.createChild("Hand").addComponent<BoxCollider2D>();
    EXPECT_EQ(child.attachedRigidbody(), &body) << "a parent's body carries its children's colliders";
    body.setEnabled(false);
    EXPECT_EQ(child.attachedRigidbody(), nullptr);
}
