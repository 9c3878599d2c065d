// Owned callbacks: they reach their owner while it lives and never after
// Destroy() was asked for it, whoever asked and whenever in the frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"

using namespace eng;
using eng::testing::HeadlessWorld;

namespace {

struct Listener final : Component {
    int calls = 0;
    int last = 0;
    void hit() { ++calls; }
    void take(int v) {
        ++calls;
        last = v;
    }
    [[nodiscard]] int twice(int v) const { return 2 * v; }
    [[nodiscard]] std::string name() const { return "listener"; }
};

struct Host final : Component {};

} // namespace

TEST(Bind, ConvertsToStdFunctionAndPassesArgumentsAndResults) {
    HeadlessWorld w;
    auto& l = w.create("L").addComponent<Listener>();
    std::function<void()> a = eng::bind(l, &Listener::hit);
    std::function<void(int)> b = eng::bind(&l, &Listener::take);
    std::function<int(int)> c = eng::bind(Ref<Listener>(l), &Listener::twice);
    std::function<void(int)> d = eng::bindFn(l, [&l](int v) { l.take(v + 1); });
    a();
    b(4);
    EXPECT_EQ(c(5), 10);
    d(6);
    EXPECT_EQ(l.calls, 3);
    EXPECT_EQ(l.last, 7);
}

// Each way the owner can go: the callback is dead from the Destroy() call on,
// not only once the memory is freed at the end of the frame.
TEST(Bind, DoesNothingOnceTheOwnerIsBeingDestroyed) {
    struct Case {
        const char* what;
        std::function<void(HeadlessWorld&, GameObject& parent, GameObject& own, Listener&)> destroy;
    };
    const Case cases[] = {
        {"the component", [](HeadlessWorld&, GameObject&, GameObject&, Listener& l) { Destroy(l); }},
        {"its object", [](HeadlessWorld&, GameObject&, GameObject& o, Listener&) { Destroy(o); }},
        {"an ancestor", [](HeadlessWorld&, GameObject& p, GameObject&, Listener&) { Destroy(p); }},
        {"freed at the end of the frame", [](HeadlessWorld& w, GameObject&, GameObject& o, Listener&) {
             Destroy(o);
             w.step();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessWorld w;
        auto& parent = w.create("P");
        auto& own = w.create("O");
        own.transform().setParent(&parent.transform(), false);
        auto& l = own.addComponent<Listener>();
        int lambdaCalls = 0;
        auto method = eng::bind(l, &Listener::hit);
        auto withResult = eng::bind(l, &Listener::name);
        auto lambda = eng::bindFn(l, [&lambdaCalls] { ++lambdaCalls; });
        ASSERT_TRUE(method.alive());
        const Ref<Listener> ref(l);
        c.destroy(w, parent, own, l);
        EXPECT_FALSE(method.alive());
        method();
        lambda();
        EXPECT_EQ(withResult(), "");
        EXPECT_EQ(lambdaCalls, 0);
        if (ref) {
            EXPECT_EQ(ref->calls, 0);
        }
    }
}

TEST(Bind, NullOwnerNeverRuns) {
    HeadlessWorld w;
    int calls = 0;
    std::function<void()> f = eng::bindFn(static_cast<Listener*>(nullptr), [&calls] { ++calls; });
    std::function<void()> g = eng::bind(Ref<Listener>(), &Listener::hit);
    f();
    g();
    EXPECT_EQ(calls, 0);
}

// Two delayed calls due in the same frame, on another component: the first
// destroys the listener, the second, bound to it, must not reach it.
TEST(Bind, DelayedCallAfterAnotherCallOfTheFrameDestroyedItsOwner) {
    HeadlessWorld w;
    auto& host = w.create("Host").addComponent<Host>();
    auto& l = w.create("L").addComponent<Listener>();
    host.invoke([&l] { Destroy(l.gameObject()); }, 0.1f);
    host.invoke(eng::bind(l, &Listener::hit), 0.1f);
    int after = 0;
    host.invoke(eng::bindFn(l, [&after] { ++after; }), 0.2f);
    w.step(3);
    EXPECT_EQ(l.calls, 0);
    w.stepSeconds(0.5f);
    EXPECT_EQ(after, 0);
}

// A tween's setter destroys the owner of its completion callback on the last
// step; the completion runs after the setter in that step and must not call in.
TEST(Bind, TweenCompletionAfterItsSetterDestroyedTheOwner) {
    HeadlessWorld w;
    auto& driver = w.create("Driver").addComponent<Host>();
    auto& l = w.create("L").addComponent<Listener>();
    int completed = 0;
    Tween::tweenFloat(driver, 0.0f, 1.0f, 0.1f, [&l](float v) {
        if (v >= 1.0f) Destroy(l);
    }).onComplete(eng::bindFn(l, [&l, &completed] {
        ++completed;
        l.hit();
    }));
    // The completion of a second tween, bound to the method, in the same frame.
    Tween::tweenFloat(driver, 0.0f, 1.0f, 0.1f, [](float) {}).onComplete(eng::bind(l, &Listener::hit));
    Ref<Listener> ref(l);
    w.stepSeconds(0.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(ref);
}
