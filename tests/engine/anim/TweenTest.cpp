// Tweens: timing, loops, clocks, handles and ownership.
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Graphic.h"
#include "engine/testing/HeadlessWorld.h"

using eng::Ease;
using eng::Tween;
using eng::TweenHandle;
using eng::Vec3;
using eng::testing::HeadlessWorld;

namespace {

// Starts tweens through the static Tween calls, advances them with world.step() and checks the
// values, callbacks and handles frame by frame. A tween changes nothing until a step runs, so the
// chained settings such as the ease, delay or loops are in place before its first value. Counters
// used by callbacks are mostly declared before the world, so that they outlive the tweens that
// refer to them. The time scale and the active count are reached statically, not through one
// world. Owner is an empty component that gives tweens of plain floats a lifetime to follow.
class Owner final : public eng::Component {};

// The move takes ten frames: x is 1 after five, the tween is still active after nine, and the
// tenth sets exactly 2 and runs the callback. Ten further frames must not run it again.
TEST(Tween, CompletionCallbackRunsOnceAtTheEnd) {
    int done = 0;
    HeadlessWorld world(0.1f);
    auto& box = world.create("Box");
    TweenHandle h = Tween::moveLocal(box, {2.0f, 0.0f, 0.0f}, 1.0f).onComplete([&done] { ++done; });
    world.step(5);
    EXPECT_NEAR(box.transform().localPosition().x, 1.0f, 1e-5);
    world.step(4);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(h.isActive());
    world.step();
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(box.transform().localPosition().x, 2.0f);
    EXPECT_FALSE(h.isActive());
    world.step(10);
    EXPECT_EQ(done, 1);
}

// Starts a tween from update(), as game code does, on the first frame.
class TweenInUpdate final : public eng::Component {
public:
    // The counter belongs to the test and must outlive this component.
    explicit TweenInUpdate(int* done) : m_done(done) {}
    void update() override {
        // update() runs every frame, so without this flag a new tween would start each time.
        if (m_started) return;
        m_started = true;
        // The callback reaches the counter through this, so the component has to exist when the
        // tween ends.
        Tween::moveLocal(gameObject(), {1.0f, 0.0f, 0.0f}, 0.5f).onComplete([this] { ++*m_done; });
    }

private:
    int* m_done;
    bool m_started = false;
};

// The frame that creates the tween does not count towards its 0.5 s, so it ends on the fifth step
// after that one. If it did count, the tween would be done after the four steps below.
TEST(Tween, MadeDuringAFrameRunsItsWholeDurationAfterIt) {
    int done = 0;
    HeadlessWorld world(0.1f);
    world.create("Box").addComponent<TweenInUpdate>(&done);
    world.step(); // made in this frame's update
    world.step(4);
    EXPECT_EQ(done, 0);
    world.step();
    EXPECT_EQ(done, 1);
}

// The parent stands at x = 10. Reaching world x = 1 puts a at local x = -9, while local x = 1 puts
// b at world x = 11.
TEST(Tween, MoveIsInWorldSpaceAndMoveLocalInTheParents) {
    HeadlessWorld world(0.1f);
    auto& parent = world.create("Parent");
    parent.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
    auto& a = parent.createChild("A");
    auto& b = parent.createChild("B");
    Tween::move(a, {1.0f, 1.0f, 0.0f}, 0.5f);
    Tween::moveLocal(b, {1.0f, 1.0f, 0.0f}, 0.5f);
    world.step(5);
    EXPECT_NEAR(a.transform().position().x, 1.0f, 1e-5);
    EXPECT_NEAR(a.transform().localPosition().x, -9.0f, 1e-5);
    EXPECT_NEAR(b.transform().position().x, 11.0f, 1e-5);
}

// All four tweens are checked halfway through their 1 s: 0 to 90 degrees gives 45, scale 1 to 3
// gives 2, and the alpha and green channel go from 1 to 0.5. Scale z starts and ends at 1, so it
// must not move.
TEST(Tween, RotateScaleFadeAndColor) {
    HeadlessWorld world(0.1f);
    auto& box = world.create("Box");
    auto& g = box.addComponent<eng::Graphic>();
    // The colour tween also changes alpha, so it gets a Graphic of its own and does not compete
    // with the fade.
    auto& tint = world.create("Tint").addComponent<eng::Graphic>();
    Tween::rotateZ(box, 90.0f, 1.0f);
    Tween::scale(box, {3.0f, 3.0f, 1.0f}, 1.0f);
    Tween::fade(g, 0.0f, 1.0f);
    Tween::color(tint, eng::Color(0.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    world.step(5);
    EXPECT_NEAR(box.transform().localEulerAngles().z, 45.0f, 1e-4);
    EXPECT_NEAR(box.transform().localScale().x, 2.0f, 1e-5);
    EXPECT_NEAR(box.transform().localScale().z, 1.0f, 1e-5);
    EXPECT_NEAR(g.alpha(), 0.5f, 1e-5);
    EXPECT_NEAR(tint.color().g, 0.5f, 1e-5);
    EXPECT_NEAR(tint.alpha(), 0.5f, 1e-5);
}

// Only the progress is clamped, not the result: an input of 2 counts as 1, yet the Back eases may
// leave the range from 0 to 1 on the way.
TEST(Tween, EasesStartAtZeroAndEndAtOne) {
    const Ease all[] = {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                        Ease::OutCubic, Ease::InOutCubic, Ease::InBack, Ease::OutBack, Ease::InOutSine};
    for (Ease e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(eng::applyEase(e, 0.0f), 0.0f, 1e-5);
        EXPECT_NEAR(eng::applyEase(e, 1.0f), 1.0f, 1e-5);
        EXPECT_NEAR(eng::applyEase(e, 2.0f), 1.0f, 1e-5); // progress is clamped
    }
    EXPECT_NEAR(eng::applyEase(Ease::InOutQuad, 0.5f), 0.5f, 1e-5);
    EXPECT_LT(eng::applyEase(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(eng::applyEase(Ease::OutQuad, 0.5f), 0.5f);
    EXPECT_GT(eng::applyEase(Ease::OutBack, 0.8f), 1.0f); // overshoots
    EXPECT_LT(eng::applyEase(Ease::InBack, 0.2f), 0.0f);
}

// At 0.8 of the way OutBack is past its target, so x exceeds 1. The last frame must still land
// exactly on 1.
TEST(Tween, EaseShapesTheValues) {
    HeadlessWorld world(0.1f);
    auto& box = world.create("Box");
    Tween::moveLocal(box, {1.0f, 0.0f, 0.0f}, 1.0f).setEase(Ease::OutBack);
    world.step(8);
    EXPECT_GT(box.transform().localPosition().x, 1.0f);
    world.step(2);
    EXPECT_FLOAT_EQ(box.transform().localPosition().x, 1.0f);
}

TEST(Tween, PingPongForeverNeverCompletes) {
    bool done = false;
    // A step of 0.125 s is exact in binary, so four steps are exactly one 0.5 s play and the long
    // run gathers no rounding error.
    HeadlessWorld world(0.125f);
    auto& box = world.create("Box");
    // Without a count, setPingPong repeats without end: scale is 2 after four steps, back to 1
    // after eight and 1.5 after ten. The 400 further steps are another 100 plays.
    TweenHandle h = Tween::scale(box, {2.0f, 2.0f, 2.0f}, 0.5f).setPingPong().onComplete([&done] { done = true; });
    world.step(4);
    EXPECT_NEAR(box.transform().localScale().x, 2.0f, 1e-5);
    world.step(4);
    EXPECT_NEAR(box.transform().localScale().x, 1.0f, 1e-5);
    world.step(2);
    EXPECT_NEAR(box.transform().localScale().x, 1.5f, 1e-5);
    world.step(400);
    EXPECT_TRUE(h.isActive());
    EXPECT_FALSE(done);
}

// Two frames make one play. A restarting tween shows 0 at the end of a play, because that instant
// already belongs to the next one; only the last play shows 1. Two ping-pong plays finish back at
// 0.
TEST(Tween, CountedLoopsCompleteAfterTheLastPlay) {
    struct Case {
        const char* name;
        int plays;
        eng::TweenLoop loop;
        std::vector<float> values; // one per 0.25 s frame, the last at completion
    };
    const Case cases[] = {
        {"ping-pong there and back", 2, eng::TweenLoop::PingPong, {0.5f, 1.0f, 0.5f, 0.0f}},
        {"restart three times", 3, eng::TweenLoop::Restart, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> seen;
        int done = 0;
        HeadlessWorld world(0.25f);
        auto& owner = world.create("Owner").addComponent<Owner>();
        Tween::tweenFloat(owner, 0.0f, 1.0f, 0.5f, [&seen](float v) { seen.push_back(v); })
            .setLoops(c.plays, c.loop)
            .onComplete([&done] { ++done; });
        // This stops one frame short of completion. The five steps after it complete the tween and
        // then check that the setter gets no further values.
        world.step(static_cast<int>(c.values.size()) - 1);
        EXPECT_EQ(done, 0);
        world.step(5);
        EXPECT_EQ(done, 1);
        // The sizes must match before the loop, since it uses the index of seen to read c.values.
        ASSERT_EQ(seen.size(), c.values.size());
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.values[i], 1e-5) << "frame " << i + 1;
    }
}

// Both tweens last five frames. At scale 0 only the one that ignores the time scale finishes, and
// the other still needs all of its five frames once the scale is back at 1.
TEST(Tween, GameClockStopsAtTimeScaleZeroAndRealTimeDoesNot) {
    int gameDone = 0;
    int realDone = 0;
    HeadlessWorld world(0.1f);
    auto& a = world.create("A");
    auto& b = world.create("B");
    Tween::moveLocal(a, {1.0f, 0.0f, 0.0f}, 0.5f).onComplete([&gameDone] { ++gameDone; });
    Tween::moveLocal(b, {1.0f, 0.0f, 0.0f}, 0.5f).setIgnoreTimeScale().onComplete([&realDone] { ++realDone; });
    eng::Time::setTimeScale(0.0f);
    world.step(10);
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, 0.0f);
    EXPECT_EQ(gameDone, 0);
    EXPECT_EQ(realDone, 1);
    eng::Time::setTimeScale(1.0f);
    world.step(5);
    EXPECT_EQ(gameDone, 1);
}

// A paused tween still counts as active and keeps its elapsed time. It stops at 0.3, so after
// resuming six frames reach 0.9 and the seventh ends it.
TEST(Tween, PauseHoldsAndResumeGoesOnFromThere) {
    HeadlessWorld world(0.1f);
    auto& box = world.create("Box");
    TweenHandle h = Tween::moveLocal(box, {1.0f, 0.0f, 0.0f}, 1.0f);
    world.step(3);
    h.pause();
    world.step(10);
    EXPECT_TRUE(h.isActive());
    EXPECT_TRUE(h.isPaused());
    EXPECT_NEAR(box.transform().localPosition().x, 0.3f, 1e-5);
    h.resume();
    world.step(6);
    EXPECT_TRUE(h.isActive());
    world.step();
    EXPECT_FALSE(h.isActive());
    EXPECT_FLOAT_EQ(box.transform().localPosition().x, 1.0f);
}

// The delay takes two frames. The object is moved to x = 1 during it, so halfway between 1 and 5
// is 3; a start value read when the tween was made would give 2.5.
TEST(Tween, DelayedTweenReadsItsStartValueWhenItStarts) {
    HeadlessWorld world(0.25f);
    auto& box = world.create("Box");
    Tween::moveLocal(box, {5.0f, 0.0f, 0.0f}, 0.5f).setDelay(0.5f);
    world.step();
    EXPECT_FLOAT_EQ(box.transform().localPosition().x, 0.0f);
    box.transform().setLocalPosition({1.0f, 0.0f, 0.0f}); // moved by something else while waiting
    world.step();
    EXPECT_FLOAT_EQ(box.transform().localPosition().x, 1.0f);
    world.step();
    EXPECT_NEAR(box.transform().localPosition().x, 3.0f, 1e-5);
    world.step();
    EXPECT_FLOAT_EQ(box.transform().localPosition().x, 5.0f);
}

// The second tween is made while the first is running its callback, so starting one at that point
// must work. Both aim for x = 1, which leaves only y to change in the second half.
TEST(Tween, ChainedFromACompletionCallback) {
    HeadlessWorld world(0.1f);
    auto& box = world.create("Box");
    bool second = false;
    Tween::moveLocal(box, {1.0f, 0.0f, 0.0f}, 0.5f).onComplete([&box, &second] {
        Tween::moveLocal(box, {1.0f, 2.0f, 0.0f}, 0.5f).onComplete([&second] { second = true; });
    });
    world.step(5);
    EXPECT_FLOAT_EQ(box.transform().localPosition().x, 1.0f);
    world.step(5);
    EXPECT_TRUE(second);
    EXPECT_FLOAT_EQ(box.transform().localPosition().y, 2.0f);
}

// Only the component is destroyed, not its object. The setter may refer to that component, so it
// must not run again, and being cancelled does not count as completing.
TEST(TweenOwnership, DestroyedOwnerCancelsWithoutCallbacks) {
    int setterCalls = 0;
    bool done = false;
    HeadlessWorld world(0.1f);
    auto& owner = world.create("Owner").addComponent<Owner>();
    TweenHandle h = Tween::tweenFloat(owner, 0.0f, 1.0f, 1.0f, [&setterCalls](float) { ++setterCalls; }).onComplete([&done] { done = true; });
    world.step(3);
    const int before = setterCalls;
    eng::Destroy(owner);
    world.step(20);
    EXPECT_EQ(setterCalls, before);
    EXPECT_FALSE(done);
    EXPECT_FALSE(h.isActive());
}

// A tween ends with its target, with the target's parent, which takes the child along, or with a
// component named through setOwner. That extra owner adds to the target's hold on the tween and
// does not replace it.
TEST(TweenOwnership, DestroyedTargetOrItsParentOrAnExtraOwnerCancels) {
    struct Case {
        const char* name;
        int destroy; // 0 the target, 1 its parent, 2 the extra owner's object
    };
    for (const Case c : {Case{"target", 0}, Case{"parent", 1}, Case{"extra owner", 2}}) {
        SCOPED_TRACE(c.name);
        bool done = false;
        HeadlessWorld world(0.1f);
        auto& parent = world.create("Parent");
        auto& target = parent.createChild("Target");
        auto& other = world.create("Other");
        auto& owner = other.addComponent<Owner>();
        TweenHandle h = Tween::moveLocal(target, {1.0f, 0.0f, 0.0f}, 0.5f).setOwner(owner).onComplete([&done] { done = true; });
        world.step(2);
        eng::Destroy(c.destroy == 0 ? target : c.destroy == 1 ? parent : other);
        world.step(10);
        EXPECT_FALSE(done);
        EXPECT_FALSE(h.isActive());
        // The count shows that the tween itself is gone, not only that its handle reports it as
        // inactive.
        EXPECT_EQ(Tween::activeCount(), 0u);
    }
}

// kill() ends one tween through its handle, so the scale tween still runs on box until cancel()
// ends what is left there. Neither counts as completion.
TEST(TweenOwnership, KillAndCancelNeverCallTheCallback) {
    int done = 0;
    HeadlessWorld world(0.1f);
    auto& box = world.create("Box");
    TweenHandle a = Tween::moveLocal(box, {1.0f, 0.0f, 0.0f}, 0.5f).onComplete([&done] { ++done; });
    Tween::scale(box, {2.0f, 2.0f, 1.0f}, 0.5f).onComplete([&done] { ++done; });
    world.step(2);
    a.kill();
    EXPECT_FALSE(a.isActive());
    EXPECT_TRUE(Tween::isTweening(box));
    Tween::cancel(box);
    EXPECT_FALSE(Tween::isTweening(box));
    world.step(10);
    EXPECT_EQ(done, 0);
    a.pause(); // a dead handle is harmless
    a.kill();
}

// The setter gets 0.1, 0.2 and 0.3; the third value passes 0.25, so it kills its own tween while
// that tween is being updated. Starting 100 more at that moment checks that the running update
// copes with a list that changes under it.
TEST(TweenOwnership, SetterThatKillsItselfAndStartsAnotherTweenIsSafe) {
    std::vector<float> seen;
    TweenHandle h;
    HeadlessWorld world(0.1f);
    auto& owner = world.create("Owner").addComponent<Owner>();
    h = Tween::tweenFloat(owner, 0.0f, 1.0f, 1.0f, [&](float v) {
        seen.push_back(v);
        if (v > 0.25f) {
            h.kill();
            for (int i = 0; i < 100; ++i) Tween::tweenFloat(owner, 0.0f, 1.0f, 0.2f, [](float) {});
        }
    });
    // The 100 tweens last only 0.2 s, so they are finished well before these ten steps end and the
    // active count is back at 0.
    world.step(10);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(Tween::activeCount(), 0u);
}

} // namespace
