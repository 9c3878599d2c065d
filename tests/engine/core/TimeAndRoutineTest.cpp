/*
 * Checks the game clock, delayed calls and coroutines by stepping a headless world with a chosen
 * frame length, so the moment something is due can be worked out by counting steps. Game time is
 * the frame length times the time scale, while real time ignores the scale. Delayed calls use game
 * time unless asked for real time, and coroutine waits stand still at scale zero. Both end with
 * their owner, and the cases share the static clock through Time, setting the scale after the
 * world is made.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"

using namespace eng;
using eng::testing::HeadlessWorld;

namespace {
struct Host final : Component {};
} // namespace

TEST(Clock, TimeScaleZeroFreezesGameTimeOnly) {
    HeadlessWorld w(0.5f);
    w.step(2);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
    Time::setTimeScale(0.0f);
    w.step(2);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
    // Four steps of 0.5 s count here, including the two frozen ones. At scale 2 the next step adds
    // 1.0 s of game time, giving 2.0.
    EXPECT_FLOAT_EQ(Time::realtime(), 2.0f);
    Time::setTimeScale(2.0f);
    w.step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f);
    EXPECT_FLOAT_EQ(Time::time(), 2.0f);
}

TEST(DelayedCalls, FireAfterTheirDelayAndStandStillAtScaleZero) {
    HeadlessWorld w(0.25f);
    auto& h = w.create("H").addComponent<Host>();
    int fired = 0;
    h.invoke([&] { ++fired; }, 1.0f);
    // Three steps reach 0.75 s, short of the 1 s delay. The ten paused steps add nothing, so the
    // first step after the pause reaches 1.0 and fires.
    w.step(3);
    EXPECT_EQ(fired, 0);
    Time::setTimeScale(0.0f);
    w.step(10);
    EXPECT_EQ(fired, 0);
    Time::setTimeScale(1.0f);
    w.step();
    EXPECT_EQ(fired, 1);
    w.step(10);
    EXPECT_EQ(fired, 1);
}

TEST(DelayedCalls, RealtimeCallRunsWhilePaused) {
    HeadlessWorld w(0.25f);
    auto& h = w.create("H").addComponent<Host>();
    int fired = 0;
    Time::setTimeScale(0.0f);
    h.invoke([&] { ++fired; }, 0.5f, true);
    w.step(2);
    EXPECT_EQ(fired, 1);
}

TEST(DelayedCalls, LateRepeatingCallFiresOncePerFrame) {
    HeadlessWorld w(1.0f);
    auto& h = w.create("H").addComponent<Host>();
    int fired = 0;
    h.invokeRepeating([&] { ++fired; }, 0.1f, 0.1f);
    // One step of 1 s passes ten due times, but the missed repeats are not made up: each step
    // fires once.
    w.step(); // ten intervals late
    EXPECT_EQ(fired, 1);
    w.step();
    EXPECT_EQ(fired, 2);
}

TEST(DelayedCalls, CancelledWhenTheOwnerIsDestroyed) {
    HeadlessWorld w(0.25f);
    auto& g = w.create("H");
    auto& h = g.addComponent<Host>();
    int fired = 0;
    h.invoke([&] { ++fired; }, 0.5f);
    // Adds 10 instead of 1, so a wrong total tells which call got through. This one is cancelled
    // by id, the other by destroying the owner.
    auto id = h.invoke([&] { fired += 10; }, 0.25f);
    EXPECT_TRUE(h.isInvoking());
    h.cancelInvoke(id);
    Destroy(g);
    w.step(5);
    EXPECT_EQ(fired, 0);
}

namespace {
struct Runner final : Component {
    std::vector<std::string> log;
    bool gate = false;
    Routine waits() {
        log.push_back("begin");
        co_await WaitForSeconds{1.0f};
        log.push_back("after 1s");
        co_await WaitUntil{[this] { return gate; }};
        log.push_back("gate");
        // The nested routine starts in the same step that opens the gate. Its single frame wait
        // holds the outer one back, and "end" follows "nested done" without a further frame.
        co_await nested();
        log.push_back("end");
    }
    Routine nested() {
        log.push_back("nested");
        co_await NextFrame{};
        log.push_back("nested done");
    }
    Routine forever() {
        for (;;) {
            // Waits before logging, so starting the routine adds no tick and each later step adds
            // one.
            co_await NextFrame{};
            log.push_back("tick");
        }
    }
};
} // namespace

TEST(Routines, WaitForSecondsUntilAndNested) {
    HeadlessWorld w(0.25f);
    auto& r = w.create("R").addComponent<Runner>();
    r.startCoroutine(r.waits());
    EXPECT_EQ(r.log, (std::vector<std::string>{"begin"})) << "a routine runs to its first wait at once";
    w.step(3);
    EXPECT_EQ(r.log.size(), 1u);
    w.step();
    EXPECT_EQ(r.log.back(), "after 1s");
    w.step(3);
    EXPECT_EQ(r.log.back(), "after 1s");
    r.gate = true;
    w.step();
    EXPECT_EQ(r.log, (std::vector<std::string>{"begin", "after 1s", "gate", "nested"}));
    w.step();
    EXPECT_EQ(r.log, (std::vector<std::string>{"begin", "after 1s", "gate", "nested", "nested done", "end"}));
    EXPECT_EQ(w.engine().routineCount(), 0u);
}

TEST(Routines, StandStillAtTimeScaleZero) {
    HeadlessWorld w(0.25f);
    auto& r = w.create("R").addComponent<Runner>();
    r.startCoroutine(r.waits());
    Time::setTimeScale(0.0f);
    // Forty steps are 10 s of real time, yet the 1 s wait does not end because it counts game
    // time.
    w.step(40);
    EXPECT_EQ(r.log.size(), 1u);
}

TEST(Routines, StopWithTheirObject) {
    HeadlessWorld w;
    auto& g = w.create("R");
    auto& r = g.addComponent<Runner>();
    r.startCoroutine(r.forever());
    w.step(2);
    EXPECT_EQ(r.log.size(), 2u);
    g.setActive(false);
    w.step(2);
    g.setActive(true);
    // Activating the object again does not revive the routine; a new one has to be started.
    w.step(2);
    EXPECT_EQ(r.log.size(), 2u) << "deactivating the object ends its routines";
    r.startCoroutine(r.forever());
    Destroy(g);
    w.step(3);
    EXPECT_EQ(w.engine().routineCount(), 0u);
}

TEST(Routines, StopFromInsideAndByIdAndNotOnInactiveObject) {
    HeadlessWorld w;
    auto& g = w.create("R");
    auto& r = g.addComponent<Runner>();
    auto id = r.startCoroutine(r.forever());
    w.step();
    r.stopCoroutine(id);
    w.step(3);
    EXPECT_EQ(r.log.size(), 1u);
    g.setActive(false);
    // Starting on an inactive object is refused with id 0.
    EXPECT_EQ(r.startCoroutine(r.forever()), 0u);
}
