/*
 * Checks how scenes are loaded, replaced, added and torn down, using tiny scenes whose root
 * objects can be looked up by name. A load is requested first and takes effect in a later step, so
 * the cases alternate requests with steps and look for the roots afterwards. They also cover
 * objects that outlive a load, a load requested during another load, a refused name and the
 * destroy hooks run at engine shutdown.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"

using namespace eng;
using eng::testing::HeadlessWorld;

namespace {
// The static reference outlives each world and is overwritten by each awake. It does not keep its
// object alive: once the object is destroyed it reads null, which the persistence case relies on.
struct Singleton final : Component {
    static inline Ref<Singleton> Instance;
    void awake() override { Instance = this; }
};
struct Marker final : Component {};

void registerScenes(Engine& e) {
    e.registerScene("One", [](Scene& s) { s.createRoot("OneRoot").addComponent<Marker>(); });
    e.registerScene("Two", [](Scene& s) { s.createRoot("TwoRoot").addComponent<Marker>(); });
    e.registerScene("Extra", [](Scene& s) { s.createRoot("ExtraRoot").addComponent<Marker>(); });
    e.registerScene("Keeper", [](Scene& s) {
        auto& k = s.createRoot("Keeper");
        k.addComponent<Singleton>();
        k.createChild("Child");
    });
}
} // namespace

TEST(Scenes, SingleLoadReplacesAndTakesEffectAtEndOfFrame) {
    HeadlessWorld w;
    registerScenes(w.engine());
    w.engine().loadScene("One");
    // The request alone creates nothing; the scene is built in the step that follows.
    EXPECT_EQ(GameObject::Find("OneRoot"), nullptr);
    w.step();
    ASSERT_NE(GameObject::Find("OneRoot"), nullptr);
    EXPECT_EQ(w.engine().activeScene()->name(), "One");
    // Holds a tracked reference, since a raw pointer could not be asked whether its object is gone
    // after the next load.
    Ref<GameObject> one(GameObject::Find("OneRoot"));
    w.engine().loadScene("Two");
    w.step();
    EXPECT_FALSE(one.alive());
    EXPECT_NE(GameObject::Find("TwoRoot"), nullptr);
    EXPECT_EQ(w.engine().scenes().size(), 2u) << "persistent + Two";
}

TEST(Scenes, AdditiveLoadKeepsTheOthersAndItsRootCanBeDestroyed) {
    HeadlessWorld w;
    registerScenes(w.engine());
    w.engine().loadScene("One");
    w.step();
    w.engine().loadScene("Extra", LoadSceneMode::Additive);
    w.step();
    EXPECT_NE(GameObject::Find("OneRoot"), nullptr);
    GameObject* extra = GameObject::Find("ExtraRoot");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(w.engine().activeScene()->name(), "One") << "an additive load does not change the active scene";
    Destroy(*extra);
    w.step();
    EXPECT_EQ(GameObject::Find("ExtraRoot"), nullptr);
    EXPECT_NE(GameObject::Find("OneRoot"), nullptr);
    // Only OneRoot's marker is left, so the component search no longer sees the destroyed one.
    EXPECT_EQ(w.engine().findObjectsOfType<Marker>().size(), 1u);
}

TEST(Scenes, PersistentObjectsSurviveLoadsAndInstanceReadsNullAfterDestroy) {
    HeadlessWorld w;
    registerScenes(w.engine());
    w.engine().loadScene("Keeper");
    w.step();
    ASSERT_TRUE(Singleton::Instance.alive());
    DontDestroyOnLoad(*GameObject::Find("Child")); // moves its whole root
    w.engine().loadScene("One");
    w.step();
    // Loading "One" replaced the Keeper scene, yet the singleton lives on: it sits on the root
    // that moved along with Child.
    ASSERT_TRUE(Singleton::Instance.alive());
    EXPECT_TRUE(Singleton::Instance->gameObject().scene()->isPersistent());
    Destroy(Singleton::Instance->gameObject());
    w.step();
    EXPECT_FALSE(Singleton::Instance.alive());
    EXPECT_EQ(Singleton::Instance.get(), nullptr);
}

TEST(Scenes, UnknownSceneIsRefusedWithAClearLine) {
    HeadlessWorld w;
    Log::Capture cap;
    EXPECT_FALSE(w.engine().loadScene("Nowhere"));
    EXPECT_TRUE(cap.contains("Nowhere"));
    w.step();
}

TEST(Scenes, LoadRequestedWhileLoadingWaitsForNextFrame) {
    HeadlessWorld w;
    registerScenes(w.engine());
    struct Redirect final : Component {
        // Awake runs while "Hop" is still being loaded, so this request arrives in the middle of a
        // load. Hop therefore survives the first step and is replaced by "Two" in the second.
        void awake() override { Engine::current().loadScene("Two"); }
    };
    w.engine().registerScene("Hop", [](Scene& s) { s.createRoot("Hop").addComponent<Redirect>(); });
    w.engine().loadScene("Hop");
    w.step();
    EXPECT_NE(GameObject::Find("Hop"), nullptr);
    w.step();
    EXPECT_EQ(GameObject::Find("Hop"), nullptr);
    EXPECT_NE(GameObject::Find("TwoRoot"), nullptr);
}

TEST(Scenes, EngineTeardownRunsDestroyHooksOfEveryScene) {
    int destroyed = 0;
    struct Counter final : Component {
        int* n = nullptr;
        // Writes through the pointer during teardown, so each counter needs its pointer set before
        // the world ends, and the target must outlive the world. That is why the count is declared
        // outside the inner block.
        void onDestroy() override { ++*n; }
    };
    {
        HeadlessWorld w;
        w.create("a").addComponent<Counter>().n = &destroyed;
        auto& p = w.create("p");
        p.addComponent<Counter>().n = &destroyed;
        // Puts p in the persistent scene, so the count of two also covers objects that ordinary
        // loads leave alone.
        DontDestroyOnLoad(p);
    }
    EXPECT_EQ(destroyed, 2);
}
