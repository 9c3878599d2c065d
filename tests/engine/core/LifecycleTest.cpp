/*
 * Pins the order in which component hooks run through creation, activation, frames and teardown.
 * Many tests put Probes on objects in a HeadlessWorld and compare the shared journal with a
 * complete expected list, so an extra hook fails just as a missing or misplaced one does. Each
 * step() runs one frame, and pending destruction and scene loads take effect near its end. The
 * last two tests cover sibling order and transform arithmetic instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"

using namespace eng;
using eng::testing::HeadlessWorld;

namespace {

// Records every hook into a shared journal as "<name>.<hook>".
class Probe final : public Component {
public:
    // Keeps a reference to the journal, so the journal must live longer than the probe; the name
    // is the probe's own copy.
    Probe(std::vector<std::string>& journal, std::string name) : m_j(journal), m_name(std::move(name)) {}
    void awake() override { m_j.push_back(m_name + ".awake"); }
    void onEnable() override { m_j.push_back(m_name + ".enable"); }
    void start() override { m_j.push_back(m_name + ".start"); }
    void update() override {
        // Off by default, so that tests about creation and teardown need not list an entry for
        // each frame they step.
        if (logUpdates) m_j.push_back(m_name + ".update");
    }
    void lateUpdate() override {
        if (logUpdates) m_j.push_back(m_name + ".late");
    }
    void onDisable() override { m_j.push_back(m_name + ".disable"); }
    void onDestroy() override { m_j.push_back(m_name + ".destroy"); }
    bool logUpdates = false;

private:
    std::vector<std::string>& m_j;
    std::string m_name;
};

using Journal = std::vector<std::string>;

} // namespace

TEST(Lifecycle, SceneBuildAwakesAllThenEnablesThenStartsNextFrame) {
    Journal j; // outlives the world: teardown hooks write to it
    HeadlessWorld w;
    w.engine().registerScene("S", [&](Scene& s) {
        auto& a = s.createRoot("A");
        a.addComponent<Probe>(j, "a");
        auto& b = a.createChild("B");
        b.addComponent<Probe>(j, "b");
        // Nothing may run while the builder is still making the tree.
        EXPECT_TRUE(j.empty());
    });
    ASSERT_TRUE(w.engine().loadScene("S"));
    EXPECT_TRUE(j.empty()) << "a load waits for the end of the frame";
    w.step();
    // Both awakes come before either enable, parent before child, so onEnable() can rely on every
    // object of the scene being awake. Starts wait for the next frame.
    EXPECT_EQ(j, (Journal{"a.awake", "b.awake", "a.enable", "b.enable"}));
    j.clear();
    w.step();
    EXPECT_EQ(j, (Journal{"a.start", "b.start"}));
}

TEST(Lifecycle, InactiveObjectGetsCreationHooksWhenFirstActivated) {
    Journal j; // outlives the world: teardown hooks write to it
    HeadlessWorld w;
    // Hooks are held back until this builder function returns, so the object can be made inactive
    // before any of them could run.
    auto& g = w.instantiate([&](GameObject& root) {
        root.setActive(false);
        root.addComponent<Probe>(j, "p");
    });
    w.step(3);
    EXPECT_TRUE(j.empty());
    g.setActive(true);
    // Awake and enable run inside setActive() itself, with no frame stepped; only start waits for
    // the next one.
    EXPECT_EQ(j, (Journal{"p.awake", "p.enable"}));
    w.step();
    EXPECT_EQ(j.back(), "p.start");
    j.clear();
    g.setActive(false);
    g.setActive(true);
    EXPECT_EQ(j, (Journal{"p.disable", "p.enable"})) << "awake and start run once only";
}

TEST(Lifecycle, ChildOfInactiveParentFollowsTheParent) {
    Journal j; // outlives the world: teardown hooks write to it
    HeadlessWorld w;
    auto& parent = w.instantiate([&](GameObject& root) {
        root.setActive(false);
        root.createChild("C").addComponent<Probe>(j, "c");
    });
    GameObject& child = parent.child(0);
    // The child's own flag stays true under an inactive parent. Hooks follow the combined state,
    // so activating the parent is enough to wake the child.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(j, (Journal{"c.awake", "c.enable"}));
}

TEST(Lifecycle, DisabledComponentAwakesButDoesNotStartOrUpdate) {
    Journal j; // outlives the world: teardown hooks write to it
    HeadlessWorld w;
    auto& g = w.instantiate([&](GameObject& root) {
        auto& p = root.addComponent<Probe>(j, "p");
        p.logUpdates = true;
        // Disabling it inside the builder comes before its awake. Awake depends on the object
        // being active, while enable, start and the updates also need the component enabled.
        p.setEnabled(false);
    });
    w.step(2);
    EXPECT_EQ(j, (Journal{"p.awake"}));
    g.getComponent<Probe>()->setEnabled(true);
    w.step();
    // Enabling between frames is early enough for the next frame's start phase, so start, update
    // and late update all follow in one step.
    EXPECT_EQ(j, (Journal{"p.awake", "p.enable", "p.start", "p.update", "p.late"}));
}

TEST(Lifecycle, PrefabAwakeSeesTheWholeTree) {
    HeadlessWorld w;
    struct Seeker final : Component {
        bool sawChild = false;
        void awake() override { sawChild = gameObject().findChild("Leaf") != nullptr; }
    };
    auto& g = w.instantiate([](GameObject& root) {
        // Added before the child exists, so a search in awake() succeeds only if awake waits for
        // the builder to finish.
        root.addComponent<Seeker>();
        root.createChild("Leaf");
    });
    EXPECT_TRUE(g.getComponent<Seeker>()->sawChild);
}

TEST(Lifecycle, DestroyIsDeferredAndTearsDownInOrder) {
    Journal j; // outlives the world: teardown hooks write to it
    HeadlessWorld w;
    auto& g = w.instantiate([&](GameObject& root) {
        root.addComponent<Probe>(j, "root");
        root.createChild("kid").addComponent<Probe>(j, "kid");
    });
    w.step();
    Ref<GameObject> ref(g);
    // Taken before the destruction to show that the child's components are freed along with the
    // root.
    Ref<Probe> kidProbe(g.child(0).getComponent<Probe>());
    j.clear();
    Destroy(g);
    EXPECT_TRUE(ref.alive()) << "still there until the end of the frame";
    EXPECT_TRUE(j.empty());
    w.step();
    EXPECT_FALSE(ref.alive());
    EXPECT_FALSE(kidProbe.alive());
    // The whole tree is disabled before anything is destroyed, parent first in both passes, so
    // onDestroy() runs when all of it is already disabled.
    EXPECT_EQ(j, (Journal{"root.disable", "kid.disable", "root.destroy", "kid.destroy"}));
}

TEST(Lifecycle, DestroyComponentLeavesTheObject) {
    Journal j; // outlives the world: teardown hooks write to it
    HeadlessWorld w;
    auto& g = w.create("G");
    auto& p = g.addComponent<Probe>(j, "p");
    Ref<Probe> r(p);
    Destroy(p);
    EXPECT_EQ(g.getComponent<Probe>(), nullptr) << "a component marked for destruction is no longer found";
    w.step();
    EXPECT_FALSE(r.alive());
    EXPECT_EQ(j, (Journal{"p.awake", "p.enable", "p.disable", "p.destroy"}));
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
    HeadlessWorld w(0.1f);
    auto& g = w.create("G");
    Ref<GameObject> r(g);
    Destroy(g, 0.5f);
    // 0.5 s is five frames of 0.1 s. The object must be there after four and gone after six;
    // whether the fifth or the sixth removes it is left open.
    w.step(4);
    EXPECT_TRUE(r.alive());
    w.step(2);
    EXPECT_FALSE(r.alive());
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    Journal j; // outlives the world: teardown hooks write to it
    HeadlessWorld w;
    struct Adder final : Component {
        Journal* j = nullptr;
        bool added = false;
        void update() override {
            if (added) return;
            added = true;
            // Awake and enable have already run when the flag is set, which does no harm because
            // only the two update hooks read it.
            gameObject().addComponent<Probe>(*j, "late").logUpdates = true;
        }
    };
    auto& g = w.create("G");
    g.addComponent<Adder>().j = &j;
    w.step(); // Adder starts and adds the probe in its first update
    // The start phase of this frame is over when update() adds the probe, so its start and first
    // update belong to the next frame.
    EXPECT_EQ(j, (Journal{"late.awake", "late.enable"}));
    w.step();
    EXPECT_EQ(j, (Journal{"late.awake", "late.enable", "late.start", "late.update", "late.late"}));
}

TEST(Lifecycle, FrameOrderIsFixed) {
    Journal j; // outlives the world: teardown hooks write to it
    HeadlessWorld w;
    // The token has to be kept in a variable, since the subscription ends when it is destroyed.
    auto sub = w.engine().onPhase().subscribe([&](FramePhase p) { j.push_back(std::string("phase.") + phaseName(p)); });
    struct Steps final : Component {
        Journal* j = nullptr;
        void start() override {
            j->push_back("start");
            // A delay of one frame's time makes this due in the second frame, the same one in
            // which the routine below resumes, so their order can be compared.
            invoke([this] { j->push_back("invoke"); }, Time::deltaTime());
            startCoroutine(eof());
        }
        void update() override { j->push_back("update"); }
        void lateUpdate() override { j->push_back("late"); }
        void onDestroy() override { j->push_back("destroy"); }
        Routine eof() {
            co_await NextFrame{};
            j->push_back("routine");
            co_await WaitForEndOfFrame{};
            j->push_back("endOfFrame");
        }
    };
    auto& g = w.create("G");
    g.addComponent<Steps>().j = &j;
    w.step(); // start + update in this frame; the routine waits a frame
    j.clear();
    // Marked before the frame begins, yet the object still goes through all of it, up to the
    // destroy phase.
    Destroy(g);
    w.step();
    // Each phase is announced before its work, so "update" follows "phase.Update". Within the
    // routines phase the delayed call runs before the coroutine. There is no "start" entry,
    // because start ran in the frame cleared above.
    const Journal expected{"phase.Input",    "phase.Touch",      "phase.Start",  "phase.Update",
                           "update",         "phase.Routines",   "invoke",       "routine",
                           "phase.Animate",  "phase.Physics",    "phase.LateUpdate", "late",
                           "phase.EndOfFrame", "endOfFrame",     "phase.Destroy", "destroy",
                           "phase.SceneLoad"};
    EXPECT_EQ(j, expected);
}

TEST(Lifecycle, SiblingOrderAndReparenting) {
    HeadlessWorld w;
    auto& p = w.create("P");
    auto& a = p.createChild("a");
    auto& b = p.createChild("b");
    auto& c = p.createChild("c");
    // Moving c to the front gives c, a, b; sending a to the back then gives c, b, a, which leaves
    // b at index 1.
    c.setSiblingIndex(0);
    EXPECT_EQ(p.child(0).name(), "c");
    EXPECT_EQ(p.child(1).name(), "a");
    a.transform().setAsLastSibling();
    EXPECT_EQ(p.child(2).name(), "a");
    EXPECT_EQ(b.siblingIndex(), 1);

    p.transform().setLocalPosition({10, 0, 0});
    p.transform().setLocalScale({2, 2, 1});
    b.transform().setLocalPosition({1, 1, 0});
    // The parent's scale applies to the child's offset before its position is added: x is 10 + 2 *
    // 1 = 12 and y is 0 + 2 * 1 = 2.
    EXPECT_FLOAT_EQ(b.transform().position().x, 12.0f);
    auto& q = w.create("Q");
    // With true the world placement is kept and the local values are recomputed. Q has no scale of
    // its own, so b takes over the factor 2 it used to inherit from P.
    b.setParent(&q, true);
    EXPECT_EQ(p.childCount(), 2u);
    EXPECT_FLOAT_EQ(b.transform().position().x, 12.0f) << "world position stays";
    EXPECT_FLOAT_EQ(b.transform().position().y, 2.0f);
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 2.0f);
}

TEST(Lifecycle, TransformComposesRotationAndScale) {
    HeadlessWorld w;
    auto& p = w.create("P");
    p.transform().setLocalEulerAngles({0, 0, 90});
    auto& c = p.createChild("c");
    c.transform().setLocalPosition({1, 0, 0});
    EXPECT_NEAR(c.transform().position().x, 0.0f, 1e-5);
    EXPECT_NEAR(c.transform().position().y, 1.0f, 1e-5);
    // Setting a world position goes back through the parent's rotation: turning (3, 4) by -90
    // degrees gives the local (4, -3). The child has no rotation of its own, so its rotationZ() of
    // 90 comes from the parent.
    c.transform().setPosition({3, 4, 0});
    EXPECT_NEAR(c.transform().localPosition().x, 4.0f, 1e-5);
    EXPECT_NEAR(c.transform().localPosition().y, -3.0f, 1e-5);
    EXPECT_NEAR(c.transform().rotationZ(), 90.0f, 1e-5);
}
