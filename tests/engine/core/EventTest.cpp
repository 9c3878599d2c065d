/*
 * Pins what happens to event handlers as subscriptions come and go, even in the middle of a raise.
 * A subscription can end by its token, by the death of its owner or by its id, and the tests count
 * or list calls to see who was still reached.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/testing/HeadlessWorld.h"

using namespace eng;

TEST(Events, RaiseWithoutSubscribersIsANoOp) {
    Event<int> e;
    EXPECT_FALSE(e.hasSubscribers());
    e.invoke(3);
}

TEST(Events, RaiiTokenEndsTheSubscription) {
    Event<int> e;
    int sum = 0;
    {
        Subscription s = e.subscribe([&](int v) { sum += v; });
        e.invoke(2);
        EXPECT_TRUE(e.hasSubscribers());
    }
    e.invoke(5);
    EXPECT_EQ(sum, 2);
    EXPECT_FALSE(e.hasSubscribers());
}

TEST(Events, SubscriptionEndsWhenOwnerDies) {
    eng::testing::HeadlessWorld w;
    Event<> e;
    int calls = 0;
    auto& g = w.create("Listener");
    // No token is kept here; the subscription is tied to the owner object instead.
    e.subscribe(g, [&] { ++calls; });
    e.invoke();
    Destroy(g);
    w.step();
    e.invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(e.hasSubscribers());
}

TEST(Events, ChangesDuringARaiseAreSafe) {
    Event<> e;
    std::vector<std::string> log;
    Subscription second;
    Subscription late;
    Subscription first = e.subscribe([&] {
        log.push_back("first");
        second.reset(); // removed before its turn: not called
        late = e.subscribe([&] { log.push_back("late"); });
    });
    second = e.subscribe([&] { log.push_back("second"); });
    e.invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first"})) << "one added during a raise waits for the next";
    log.clear();
    first.reset();
    e.invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

TEST(Events, SelfUnsubscribeAndNestedRaise) {
    Event<int> e;
    std::vector<int> seen;
    SubscriptionId id = 0;
    Subscription keep = e.subscribe([&](int v) { seen.push_back(v); });
    Object owner;
    // The id is captured by reference because it is known only after subscribe() returns. Removal
    // takes effect at once: were the handler still called in the nested raise of 2, it would raise
    // 3 and seen would end in 3.
    id = e.subscribe(owner, [&](int v) {
        e.unsubscribe(id);
        if (v < 3) e.invoke(v + 1);
    });
    e.invoke(1);
    // Outer raise: keep(1), self (removes itself, raises 2: keep(2)).
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(Events, TokenOutlivingTheEventIsHarmless) {
    Subscription s;
    {
        Event<> e;
        s = e.subscribe([] {});
    }
    s.reset();
    EXPECT_FALSE(s.active());
}
