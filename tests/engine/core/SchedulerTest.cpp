// The scheduler's bookkeeping under churn: order of due time through cancels
// and requeues, routines stepped in start order while the pass edits the list,
// a routine that ends itself, and many objects torn down in one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/testing/HeadlessWorld.h"

using namespace eng;
using eng::testing::HeadlessWorld;

namespace {

struct Host final : Component {};

struct Fired {
    double due;
    int index;
};

struct Journaling final : Component {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    GameObject* destroyOnDestroy = nullptr;
    void onDestroy() override {
        journal->push_back(name);
        if (destroyOnDestroy != nullptr) Destroy(*destroyOnDestroy);
    }
};

} // namespace

// Many calls on a few owners with random delays on both clocks; most are
// cancelled (one by one, and all of one owner by destroying it), enough that
// the queues are rebuilt. What is left fires once, in order of due time.
TEST(Scheduler, CallsFireInOrderOfDueTimeThroughCancelsAndRebuilds) {
    HeadlessWorld w(0.05f);
    Random::seed(7);
    Time::setTimeScale(0.5f); // the two clocks drift apart
    std::vector<Host*> hosts;
    for (int i = 0; i < 4; ++i) hosts.push_back(&w.create("H" + std::to_string(i)).addComponent<Host>());
    std::vector<Fired> fired;
    std::vector<bool> cancelled;
    std::vector<TimerId> ids;
    std::vector<double> due;
    for (int i = 0; i < 300; ++i) {
        Host& h = *hosts[static_cast<std::size_t>(i % 4)];
        // The last owner is destroyed at the end of the first frame: its calls are all later.
        const float delay = Random::Range(i % 4 == 3 ? 0.5f : 0.0f, 3.0f);
        const bool realtime = i % 3 == 0;
        due.push_back((realtime ? Time::realtimeAsDouble() : Time::timeAsDouble()) + delay);
        ids.push_back(h.invoke([&fired, &due, i] { fired.push_back({due[static_cast<std::size_t>(i)], i}); }, delay, realtime));
        cancelled.push_back(false);
    }
    for (int i = 0; i < 300; ++i) {
        if (i % 4 != 3 && Random::Range(0, 4) != 0) {
            hosts[static_cast<std::size_t>(i % 4)]->cancelInvoke(ids[static_cast<std::size_t>(i)]);
            cancelled[static_cast<std::size_t>(i)] = true;
        }
    }
    Destroy(*hosts[3]);
    for (int i = 3; i < 300; i += 4) cancelled[static_cast<std::size_t>(i)] = true;
    w.step(200);

    std::vector<int> expected;
    for (int i = 0; i < 300; ++i) {
        if (!cancelled[static_cast<std::size_t>(i)]) expected.push_back(i);
    }
    std::vector<int> got;
    for (const auto& f : fired) got.push_back(f.index);
    std::vector<int> sortedGot = got;
    std::sort(sortedGot.begin(), sortedGot.end());
    EXPECT_EQ(sortedGot, expected) << "each call not cancelled fires exactly once";
    // Within a frame the calls of both clocks run in order of due time; the
    // real clock runs ahead, so check per clock across frames.
    for (int clock = 0; clock < 2; ++clock) {
        double last = -1.0;
        for (const auto& f : fired) {
            if ((f.index % 3 == 0) != (clock == 1)) continue;
            EXPECT_LE(last, f.due) << "call " << f.index;
            last = f.due;
        }
    }
    EXPECT_FALSE(hosts[0]->isInvoking());
}

TEST(Scheduler, RoutinesStepInStartOrderWhileThePassStopsAndStartsOthers) {
    HeadlessWorld w;
    auto& h = w.create("H").addComponent<Host>();
    std::vector<std::string> log;
    RoutineId second = 0;
    auto tick = [&log](std::string name) -> Routine {
        for (;;) {
            co_await NextFrame{};
            log.push_back(name);
        }
    };
    auto first = [&]() -> Routine {
        co_await NextFrame{};
        log.push_back("first");
        h.stopCoroutine(second);           // later in the list: not stepped this pass
        h.startCoroutine(tick("started")); // joins from the next pass on
        for (;;) co_await NextFrame{};
    };
    h.startCoroutine(first());
    second = h.startCoroutine(tick("second"));
    h.startCoroutine(tick("third"));
    w.step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    log.clear();
    w.step();
    EXPECT_EQ(log, (std::vector<std::string>{"third", "started"}));
    EXPECT_EQ(w.engine().routineCount(), 3u);
}

// A routine that deactivates its own object is stopped while it runs: it goes
// on to its next wait and is never resumed (its frame is not freed under it).
TEST(Scheduler, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    HeadlessWorld w;
    auto& g = w.create("G");
    auto& h = g.addComponent<Host>();
    std::vector<std::string> log;
    auto self = [&]() -> Routine {
        co_await NextFrame{};
        g.setActive(false);
        log.push_back("after deactivating");
        co_await NextFrame{};
        log.push_back("resumed");
    };
    h.startCoroutine(self());
    w.step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after deactivating"}));
    EXPECT_EQ(w.engine().routineCount(), 0u);
}

// Siblings torn down together, a child whose parent goes in the same frame,
// and a destroy hook that destroys another sibling: every hook runs once, the
// survivors keep their order.
TEST(Scheduler, ManyObjectsTornDownInOneFrame) {
    std::vector<std::string> journal;
    HeadlessWorld w;
    auto& parent = w.create("P");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 6; ++i) {
        auto& k = parent.createChild("K" + std::to_string(i));
        auto& j = k.addComponent<Journaling>();
        j.journal = &journal;
        j.name = k.name();
        kids.push_back(&k);
    }
    auto& grandchild = kids[2]->createChild("G");
    auto& gj = grandchild.addComponent<Journaling>();
    gj.journal = &journal;
    gj.name = "G";
    kids[1]->getComponent<Journaling>()->destroyOnDestroy = kids[4];
    w.step();
    Destroy(grandchild); // before its parent in the list
    Destroy(*kids[1]);
    Destroy(*kids[2]);
    Destroy(*kids[3]);
    w.step();
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (std::vector<std::string>{"G", "K1", "K2", "K3", "K4"}));
    ASSERT_EQ(parent.childCount(), 2u);
    EXPECT_EQ(parent.child(0).name(), "K0");
    EXPECT_EQ(parent.child(1).name(), "K5");
}
