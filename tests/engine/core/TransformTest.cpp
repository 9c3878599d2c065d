// World placements are cached between changes: every way a placement can
// change (an ancestor moved, turned or scaled, a new parent, a prefab put
// under a parent) must show in the world position read right after.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

using eng::GameObject;
using eng::Vec3;

void expectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST(TransformCache, EveryChangeShowsInTheWorldPlacementReadAfterIt) {
    eng::testing::HeadlessWorld w;
    struct Case {
        const char* name;
        std::function<void(GameObject& root, GameObject& mid, GameObject& leaf, GameObject& other)> change;
        Vec3 leaf; // the leaf's world position after the change
    };
    // root at (10,0,1), mid at (1,0,1) under it, leaf at (1,0,1) under mid; other at (0,5,0).
    const Case cases[] = {
        {"nothing", [](auto&, auto&, auto&, auto&) {}, {12, 0, 3}},
        {"the root moves", [](GameObject& r, auto&, auto&, auto&) { r.transform().setLocalPosition({20, 0, 1}); }, {22, 0, 3}},
        {"the root is translated", [](GameObject& r, auto&, auto&, auto&) { r.transform().translate({0, 2, 0}); }, {12, 2, 3}},
        {"the middle turns", [](auto&, GameObject& m, auto&, auto&) { m.transform().setLocalEulerAngles({0, 0, 90}); }, {11, 1, 3}},
        {"the root doubles", [](GameObject& r, auto&, auto&, auto&) { r.transform().setLocalScale({2, 2, 1}); }, {14, 0, 3}},
        {"the middle is placed in the world", [](auto&, GameObject& m, auto&, auto&) { m.transform().setPosition({0, 0, 0}); }, {1, 0, 1}},
        {"the middle turns in the world", [](auto&, GameObject& m, auto&, auto&) { m.transform().setRotationZ(180); }, {10, 0, 3}},
        {"the leaf moves to another parent, placed anew",
         [](auto&, auto&, GameObject& l, GameObject& o) {
             l.setParent(&o, false);
         },
         {1, 5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& root = w.create("Root");
        root.transform().setLocalPosition({10, 0, 1});
        GameObject& mid = root.createChild("Mid");
        mid.transform().setLocalPosition({1, 0, 1});
        GameObject& leaf = mid.createChild("Leaf");
        leaf.transform().setLocalPosition({1, 0, 1});
        GameObject& other = w.create("Other");
        other.transform().setLocalPosition({0, 5, 0});
        expectNear(leaf.transform().position(), {12, 0, 3}); // read once: the cache is filled
        c.change(root, mid, leaf, other);
        expectNear(leaf.transform().position(), c.leaf);
        eng::Destroy(root);
        eng::Destroy(other);
        w.step();
    }
}

TEST(TransformCache, APrefabPutUnderAParentIsPlacedUnderIt) {
    eng::testing::HeadlessWorld w;
    GameObject& parent = w.create("Parent");
    parent.transform().setLocalPosition({5, 5, 0});
    GameObject& made = eng::Engine::current().instantiate(
        [](GameObject& g) {
            g.createChild("Child").transform().setLocalPosition({1, 0, 0});
            // The builder reads placements while the prefab is still a root of its own.
            (void)g.findChild("Child")->transform().position();
        },
        &parent, "Made");
    expectNear(made.findChild("Child")->transform().position(), {6, 5, 0});
}

} // namespace
