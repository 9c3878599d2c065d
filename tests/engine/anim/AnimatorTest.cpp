// The state machine: parameters, transitions, Play, events and clocks.
#include <functional>

#include "AnimTestUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"

using animtest::controller;
using animtest::count;
using animtest::Recorder;
using eng::Animator;
using eng::testing::HeadlessWorld;

namespace {

// A ↔ B on two triggers; both loop so only transitions move them.
const char* kTriggers = R"({
  "parameters": [ { "name": "Go", "type": "trigger" }, { "name": "Back", "type": "trigger" } ],
  "states": [ { "name": "A", "length": 1, "loop": true }, { "name": "B", "length": 1, "loop": true } ],
  "transitions": [
    { "from": "A", "to": "B", "conditions": [ { "parameter": "Go" } ] },
    { "from": "B", "to": "A", "conditions": [ { "parameter": "Back" } ] }
  ]
})";

// Drives an Animator through a HeadlessWorld by hand-counted steps of mostly 0.1 s and checks the
// state, time, event calls and log lines that result. Many tests build a Fixture, which puts a
// Recorder and then an Animator on one object. The controller JSON goes in, triggers or Play
// change the machine between steps, and each world.step() advances it and runs its events. The
// Recorder gets the address of calls and writes to it in later steps, so that vector must stay in
// place while the world runs. Tests that need another component order, frame length or build phase
// set up their own world.
struct Fixture {
    std::vector<std::string> calls; // outlives the world
    HeadlessWorld world{0.1f};
    Animator* anim = nullptr;

    // The Recorder is added before the Animator, so its action names exist by the time the
    // controller's events are matched to them. The anim pointer is only usable while the world
    // lives.
    explicit Fixture(const std::string& json, std::vector<std::string> actions = {}) {
        auto& go = world.create("Actor");
        go.addComponent<Recorder>(&calls, std::move(actions));
        anim = &go.addComponent<Animator>(controller(json));
    }
};

TEST(AnimatorTriggers, FiringTransitionConsumesTheTrigger) {
    Fixture f(kTriggers);
    // The first step puts the machine in A, the first state listed, since the JSON names no
    // starting state.
    f.world.step();
    EXPECT_EQ(f.anim->currentStateName(), "A");
    f.anim->SetTrigger("Go");
    f.world.step();
    EXPECT_TRUE(f.anim->isInState("B"));
    EXPECT_FALSE(f.anim->isTriggerSet("Go"));
}

// A trigger is cleared by the transition that uses it, not by the end of a frame. Back therefore
// survives five frames in A, then the frame that takes A to B, and is used up one frame later.
TEST(AnimatorTriggers, UnusedTriggerStaysPendingUntilATransitionUsesIt) {
    Fixture f(kTriggers);
    f.world.step();
    f.anim->SetTrigger("Back"); // nothing leaves A on Back
    f.world.step(5);
    EXPECT_TRUE(f.anim->isInState("A"));
    EXPECT_TRUE(f.anim->isTriggerSet("Back"));
    f.anim->SetTrigger("Go");
    f.world.step();
    EXPECT_TRUE(f.anim->isInState("B")); // one transition per frame
    f.world.step();
    EXPECT_TRUE(f.anim->isInState("A")); // the pending Back fires now
    EXPECT_FALSE(f.anim->isTriggerSet("Back"));
}

// Three steps give a leftover Back time to show itself: with it still pending, the machine would
// go to B on the first step and return to A on the second.
TEST(AnimatorTriggers, ResetTriggerCancelsAPendingOne) {
    Fixture f(kTriggers);
    f.world.step();
    f.anim->SetTrigger("Back");
    f.anim->ResetTrigger("Back");
    f.anim->SetTrigger("Go");
    f.world.step(3);
    EXPECT_TRUE(f.anim->isInState("B"));
}

// The transitions out of Idle cover each comparison, and the defaults are chosen so that none of
// them holds at first: Speed 1.0 lies between 0.5 and 2.0, Mood equals 7, and Count and Flag start
// at 0 and false. The target states have no way out, so the state's name stays as evidence.
TEST(AnimatorConditions, BoolIntAndFloatTests) {
    const char* json = R"({
      "parameters": [ { "name": "Flag", "type": "bool" }, { "name": "Count", "type": "int" },
                      { "name": "Speed", "type": "float", "default": 1.0 }, { "name": "Mood", "type": "int", "default": 7 } ],
      "states": [ { "name": "Idle", "length": 1, "loop": true }, { "name": "BoolOn", "length": 1 }, { "name": "IntBig", "length": 1 },
                  { "name": "IntThree", "length": 1 }, { "name": "IntNegative", "length": 1 }, { "name": "Fast", "length": 1 },
                  { "name": "Slow", "length": 1 }, { "name": "MoodChanged", "length": 1 } ],
      "transitions": [
        { "from": "Idle", "to": "BoolOn", "conditions": [ { "parameter": "Flag", "equals": true } ] },
        { "from": "Idle", "to": "IntBig", "conditions": [ { "parameter": "Count", "greater": 3 } ] },
        { "from": "Idle", "to": "IntThree", "conditions": [ { "parameter": "Count", "equals": 3 } ] },
        { "from": "Idle", "to": "IntNegative", "conditions": [ { "parameter": "Count", "less": 0 } ] },
        { "from": "Idle", "to": "Fast", "conditions": [ { "parameter": "Speed", "greater": 2.0 } ] },
        { "from": "Idle", "to": "Slow", "conditions": [ { "parameter": "Speed", "less": 0.5 } ] },
        { "from": "Idle", "to": "MoodChanged", "conditions": [ { "parameter": "Mood", "notEquals": 7 } ] }
      ]
    })";
    struct Case {
        const char* name;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    // Bounds are strict. Count 3 fails "greater than 3" and falls through to the equality test,
    // while Speed 2.0, which a float holds exactly, matches nothing and leaves the machine in
    // Idle.
    const Case cases[] = {
        {"defaults", [](Animator&) {}, "Idle"},
        {"bool true", [](Animator& a) { a.SetBool("Flag", true); }, "BoolOn"},
        {"int above", [](Animator& a) { a.SetInteger("Count", 4); }, "IntBig"},
        {"int equal to the bound is not greater", [](Animator& a) { a.SetInteger("Count", 3); }, "IntThree"},
        {"int below", [](Animator& a) { a.SetInteger("Count", -1); }, "IntNegative"},
        {"float above", [](Animator& a) { a.SetFloat("Speed", 2.5f); }, "Fast"},
        {"float on the bound is not greater", [](Animator& a) { a.SetFloat("Speed", 2.0f); }, "Idle"},
        {"float below", [](Animator& a) { a.SetFloat("Speed", 0.25f); }, "Slow"},
        {"int differs from its default", [](Animator& a) { a.SetInteger("Mood", 1); }, "MoodChanged"},
        {"bool set then cleared", [](Animator& a) { a.SetBool("Flag", true); a.SetBool("Flag", false); }, "Idle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Fixture for each case keeps one case's parameters and final state from reaching
        // the next.
        Fixture f(json);
        // This step runs on the defaults alone, so the change under test is made to a machine
        // already settled in Idle.
        f.world.step();
        c.set(*f.anim);
        f.world.step();
        EXPECT_EQ(f.anim->currentStateName(), c.expected);
    }
}

// The callback runs while the object is still being built, so starting the Animator must not reset
// parameters to their defaults. One step is enough to enter A and go on to B.
TEST(AnimatorConditions, ParametersSetWhileBuildingAPrefabAreKept) {
    HeadlessWorld world(0.1f);
    Animator* anim = nullptr;
    world.instantiate([&anim](eng::GameObject& g) {
        anim = &g.addComponent<Animator>(controller(kTriggers));
        anim->SetTrigger("Go"); // before the object is live
    });
    world.step();
    EXPECT_TRUE(anim->isInState("B"));
}

TEST(AnimatorConditions, WrongParameterNameOrTypeWarnsOnceAndIsIgnored) {
    eng::Log::Capture log;
    Fixture f(kTriggers);
    // Three wrong calls must give one log line, and none of them may fire the trigger, or the step
    // below would leave A.
    for (int i = 0; i < 3; ++i) f.anim->SetBool("Go", true); // Go is a trigger
    f.anim->SetTrigger("Nope");
    f.world.step();
    EXPECT_TRUE(f.anim->isInState("A"));
    EXPECT_EQ(log.count("SetBool(\"Go\"): the parameter is a trigger"), 1u);
    EXPECT_EQ(log.count("SetTrigger(\"Nope\"): no such parameter"), 1u);
    EXPECT_FALSE(f.anim->GetBool("Nope"));
}

// A transition with both an exit time and a condition needs both. Hit is set from the start but
// stays pending, unused, until Attack has played half its length.
TEST(AnimatorExitTime, TransitionWaitsForTheNormalizedTime) {
    const char* json = R"({
      "parameters": [ { "name": "Hit", "type": "trigger" } ],
      "states": [ { "name": "Idle", "length": 1, "loop": true }, { "name": "Attack", "length": 1 }, { "name": "Hurt", "length": 1 } ],
      "transitions": [
        { "from": "Attack", "to": "Hurt", "exitTime": 0.5, "conditions": [ { "parameter": "Hit" } ] },
        { "from": "Attack", "to": "Idle", "exitTime": 1.0 },
        { "from": "Hurt", "to": "Idle", "exitTime": 1.0 }
      ]
    })";
    Fixture f(json);
    f.world.step();
    // Play starts Attack at time 0, so every 0.1 s step adds 0.1 of its 1 s length.
    f.anim->Play("Attack");
    f.anim->SetTrigger("Hit");
    f.world.step(4); // 0.4 of the state
    EXPECT_TRUE(f.anim->isInState("Attack"));
    EXPECT_TRUE(f.anim->isTriggerSet("Hit"));
    f.world.step(); // reaches 0.5
    EXPECT_TRUE(f.anim->isInState("Hurt"));

    // Without conditions the exit time alone moves on.
    f.world.step(9);
    // Hurt counts from 0 when it is entered: nine steps reach 0.9, and the tenth reaches the exit
    // time of 1.0.
    EXPECT_TRUE(f.anim->isInState("Hurt"));
    f.world.step();
    EXPECT_TRUE(f.anim->isInState("Idle"));
}

// Both states last 1 s, so normalized time equals seconds here. Play without a time leaves a state
// that is already playing alone, while an explicit 0 rewinds it. Neither waits for the next step.
TEST(AnimatorPlay, SwitchesAtOnceAndRestartsOnlyWhenAskedTo) {
    eng::Log::Capture log;
    Fixture f(kTriggers);
    f.world.step();
    f.anim->Play("B");
    EXPECT_TRUE(f.anim->isInState("B"));
    EXPECT_FLOAT_EQ(f.anim->normalizedTime(), 0.0f);
    f.world.step(3);
    EXPECT_NEAR(f.anim->normalizedTime(), 0.3f, 1e-5);
    f.anim->Play("B"); // already there: keeps its time
    EXPECT_NEAR(f.anim->normalizedTime(), 0.3f, 1e-5);
    f.anim->Play("B", 0.0f);
    EXPECT_FLOAT_EQ(f.anim->normalizedTime(), 0.0f);

    // An unknown name leaves the current state running and logs the controller, the call and the
    // object, so the faulty call can be found.
    f.anim->Play("Nowhere");
    EXPECT_TRUE(f.anim->isInState("B"));
    EXPECT_TRUE(log.contains("inline.json: Play(\"Nowhere\") on 'Actor': there is no such state"));
}

// Event times are seconds, not fractions of the length. Tick comes at 0.2 s of a 0.5 s loop, and
// End lies exactly on the last instant of Once. There are no transitions, so only Play can reach
// Once.
const char* kEvents = R"({
  "states": [
    { "name": "Loop", "length": 0.5, "loop": true,
      "events": [ { "time": 0, "call": "Begin" }, { "time": 0.2, "call": "Tick" } ] },
    { "name": "Once", "length": 0.5,
      "events": [ { "time": 0.5, "call": "End" } ] }
  ]
})";

// Tick falls at 0.2, 0.7, 1.2 and 1.7 s. Begin falls at 0, 0.5, 1.0, 1.5 and 2.0 s, which is why
// it has one call more.
TEST(AnimatorEvents, FireOncePerLoop) {
    Fixture f(kEvents, {"Begin", "Tick", "End"});
    f.world.step(20); // 2 s = 4 loops; the 5th begins on the last frame
    EXPECT_EQ(count(f.calls, "Tick"), 4u);
    EXPECT_EQ(count(f.calls, "Begin"), 5u);
    EXPECT_EQ(count(f.calls, "End"), 0u);
}

TEST(AnimatorEvents, EventAtTheEndOfANonLoopingStateFiresOnceWhenReached) {
    Fixture f(kEvents, {"Begin", "Tick", "End"});
    f.world.step();
    f.anim->Play("Once");
    // The first step already ran Begin in Loop; clearing the record leaves only calls made by
    // Once.
    f.calls.clear();
    f.world.step(4);
    EXPECT_EQ(count(f.calls, "End"), 0u);
    f.world.step(); // 0.5 s in
    EXPECT_EQ(count(f.calls, "End"), 1u);
    // Three more seconds at the finished end must not call End again, although the state's time
    // stays at or past the event.
    f.world.step(30);
    EXPECT_EQ(count(f.calls, "End"), 1u);
    EXPECT_GE(f.anim->normalizedTime(), 1.0f);
}

// The frame spans 2000 loops, so replaying each one would call Tick about 2000 times. The test
// accepts at most 17, and at least one so that dropping the events altogether does not pass.
TEST(AnimatorEvents, HugeFrameFiresEachLoopAtMostABoundedNumberOfTimes) {
    std::vector<std::string> calls;
    HeadlessWorld world(1000.0f); // one frame of 1000 s over a 0.5 s loop
    auto& go = world.create("Actor");
    go.addComponent<Recorder>(&calls, std::vector<std::string>{"Begin", "Tick"});
    go.addComponent<Animator>(controller(kEvents));
    world.step();
    EXPECT_GT(count(calls, "Tick"), 0u);
    EXPECT_LE(count(calls, "Tick"), 17u);
}

// Jump and Late are due in the same frame, in list order. Jump switches to B, so the Animator has
// to notice the change before it goes on to Late.
TEST(AnimatorEvents, ActionThatChangesStateStopsTheOldStatesRemainingEvents) {
    const char* json = R"({
      "states": [
        { "name": "A", "length": 1, "events": [ { "time": 0.5, "call": "Jump" }, { "time": 0.5, "call": "Late" } ] },
        { "name": "B", "length": 1, "loop": true }
      ]
    })";
    std::vector<std::string> calls;
    HeadlessWorld world(0.1f);
    auto& go = world.create("Actor");
    // Late is bound to a real action, so its count of 0 can only mean that the event was skipped,
    // not that its name was missing.
    go.addComponent<Recorder>(&calls, std::vector<std::string>{"Late"});
    auto& anim = go.addComponent<Animator>(controller(json));
    // The second Recorder comes after the Animator because its action needs a reference to it.
    auto& jumper = go.addComponent<Recorder>(&calls, std::vector<std::string>{});
    jumper.bindAction("Jump", [&anim, &calls] {
        calls.emplace_back("Jump");
        anim.Play("B");
    });
    world.step(10);
    EXPECT_TRUE(anim.isInState("B"));
    EXPECT_EQ(count(calls, "Jump"), 1u);
    EXPECT_EQ(count(calls, "Late"), 0u);
}

// Die destroys the Animator's own object from inside the Animator's event loop. The five steps
// span more than two loops, so anything that still ran afterwards would be exercised.
TEST(AnimatorEvents, ActionThatDestroysTheObjectIsSafe) {
    const char* json = R"({ "states": [ { "name": "A", "length": 0.2, "loop": true, "events": [ { "time": 0.1, "call": "Die" } ] } ] })";
    HeadlessWorld world(0.1f);
    auto& go = world.create("Actor");
    auto& dier = go.addComponent<Recorder>(nullptr, std::vector<std::string>{});
    dier.bindAction("Die", [&go] { eng::Destroy(go); });
    // The Ref can be asked whether its component still exists, which a plain pointer could not
    // answer after the destruction.
    eng::Ref<Animator> anim = &go.addComponent<Animator>(controller(json));
    world.step(5);
    EXPECT_FALSE(anim.alive());
}

// OnEdn is a deliberate misspelling. It comes due on every loop, yet 20 steps must log it once,
// and it must not hold back OnEnd, which runs at 0.1, 0.6, 1.1 and 1.6 s.
TEST(AnimatorEvents, UnknownActionIsReportedOnceWhenBoundAndNeverCrashes) {
    eng::Log::Capture log;
    const char* json = R"({
      "states": [ { "name": "Splash", "length": 0.5, "loop": true,
                    "events": [ { "time": 0.1, "call": "OnEnd" }, { "time": 0.2, "call": "OnEdn" } ] } ]
    })";
    Fixture f(json, {"OnEnd"});
    f.world.step(20);
    EXPECT_EQ(log.count("inline.json: state 'Splash': event 'OnEdn'"), 1u);
    EXPECT_TRUE(log.contains("no component on 'Actor' has an operation of that name"));
    EXPECT_EQ(count(f.calls, "OnEnd"), 4u); // the known event still fires every loop
}

// The Animator is added first, so it cannot look up action names at that moment: the Recorder that
// binds them does not exist yet. The lookup has to wait until the whole object is built.
TEST(AnimatorEvents, ActionsBoundInAwakeOfComponentsAddedAfterTheAnimatorAreFound) {
    eng::Log::Capture log;
    std::vector<std::string> calls;
    HeadlessWorld world(0.1f);
    world.instantiate([&calls](eng::GameObject& g) {
        g.addComponent<Animator>(controller(kEvents));
        g.addComponent<Recorder>(&calls, std::vector<std::string>{"Begin", "Tick", "End"});
    });
    world.step(5);
    EXPECT_EQ(count(calls, "Tick"), 1u);
    EXPECT_FALSE(log.contains("no component"));
}

// Both Animators reach 0.1 together. Five frames at scale 0 then add nothing to a and 0.5 to b.
TEST(AnimatorClock, UnscaledModeRunsWhileTheGameIsPaused) {
    HeadlessWorld world(0.1f);
    auto& a = world.create("A").addComponent<Animator>(controller(kTriggers));
    auto& b = world.create("B").addComponent<Animator>(controller(kTriggers));
    b.setUpdateMode(eng::AnimatorUpdateMode::UnscaledTime);
    world.step(); // both at 0.1
    eng::Time::setTimeScale(0.0f);
    world.step(5);
    // The time scale is set through a static call and is not tied to this world, so it is put back
    // to 1 here.
    eng::Time::setTimeScale(1.0f);
    EXPECT_NEAR(a.normalizedTime(), 0.1f, 1e-5);
    EXPECT_NEAR(b.normalizedTime(), 0.6f, 1e-5);
}

// Disabling the object throws away the current state unless the keep flag is set, so the same
// steps end in A or in B.
TEST(AnimatorLifecycle, ReEnablingStartsOverUnlessAskedToKeepItsState) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keep" : "reset");
        Fixture f(kTriggers);
        f.anim->setKeepStateOnDisable(keep);
        f.world.step();
        f.anim->SetTrigger("Go");
        f.world.step();
        // An assertion that stops the test is used because a machine that never left A would pass
        // the reset case for the wrong reason.
        ASSERT_TRUE(f.anim->isInState("B"));
        f.anim->gameObject().setActive(false);
        f.world.step();
        f.anim->gameObject().setActive(true);
        f.world.step();
        EXPECT_EQ(f.anim->currentStateName(), keep ? "B" : "A");
    }
}

// An Animator without a usable controller accepts steps, SetTrigger and Play as no-ops and reports
// an empty state name. A failed setController returns false and logs the asset it could not read.
TEST(AnimatorLifecycle, NoControllerOrABadOneDoesNothing) {
    eng::Log::Capture log;
    HeadlessWorld world(0.1f);
    auto& a = world.create("Empty").addComponent<Animator>();
    auto& b = world.create("Bad").addComponent<Animator>();
    EXPECT_FALSE(b.setController("anim/DoesNotExist"));
    world.step(3);
    a.SetTrigger("Go");
    a.Play("X");
    EXPECT_EQ(a.currentStateName(), "");
    EXPECT_EQ(b.currentStateName(), "");
    EXPECT_TRUE(log.contains("DoesNotExist.json: missing or unreadable asset"));
}

} // namespace
