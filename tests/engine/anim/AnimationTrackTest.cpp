// Tracks: what the animator writes into transforms and graphics.
#include "AnimTestUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Graphic.h"
#include "engine/testing/HeadlessWorld.h"

using animtest::controller;
using animtest::count;
using animtest::Recorder;
using eng::AnimationKey;
using eng::AnimationProperty;
using eng::AnimationTrack;
using eng::Animator;
using eng::AnimatorController;
using eng::Graphic;
using eng::testing::HeadlessWorld;

namespace {

// Follows one full show and hide in steps of 0.05 s. The step that sees the changed bool enters
// the new state at its time 0, so the graphic is already visible but alpha is still 0. Five steps
// later 0.25 s have passed and alpha is 0.5; ten steps make 0.5 s and alpha 1.
TEST(AnimationTracks, FadeShowDrivesAlphaAndVisibilityOfTheGraphic) {
    std::vector<std::string> calls;
    HeadlessWorld world(0.05f);
    auto& panel = world.create("Panel");
    auto& g = panel.addComponent<Graphic>();
    panel.addComponent<Recorder>(&calls, std::vector<std::string>{"OnShown", "OnHidden"});
    auto& anim = panel.addComponent<Animator>();
    ASSERT_TRUE(anim.setController("anim/FadeShow"));
    world.step();
    EXPECT_FLOAT_EQ(g.alpha(), 0.0f);
    EXPECT_FALSE(g.visible());

    anim.SetBool("Show", true);
    world.step();
    EXPECT_TRUE(g.visible());
    EXPECT_FLOAT_EQ(g.alpha(), 0.0f);
    world.step(5);
    EXPECT_NEAR(g.alpha(), 0.5f, 1e-4);
    world.step(5);
    EXPECT_FLOAT_EQ(g.alpha(), 1.0f);
    EXPECT_EQ(count(calls, "OnShown"), 1u);

    anim.SetBool("Show", false);
    // One step to change state plus five of fading, 0.25 s, hence half alpha. The graphic stays
    // visible until the fade has finished.
    world.step(6);
    EXPECT_TRUE(g.visible());
    EXPECT_NEAR(g.alpha(), 0.5f, 1e-4);
    world.step(5);
    EXPECT_FLOAT_EQ(g.alpha(), 0.0f);
    EXPECT_FALSE(g.visible());
    EXPECT_EQ(count(calls, "OnHidden"), 1u);
}

// The tracks are applied on top of the pose the child had before playing. The rest position and
// the scale of 2 are chosen so that writing track values as absolute ones would give different
// numbers.
TEST(AnimationTracks, SplashMovesScalesAndFadesItsChildRelativeToTheRestPose) {
    std::vector<std::string> calls;
    HeadlessWorld world(0.25f);
    auto& root = world.create("Splash");
    auto& logo = root.createChild("Logo");
    logo.transform().setLocalPosition({3.0f, 4.0f, 0.0f});
    logo.transform().setLocalScale({2.0f, 2.0f, 1.0f});
    auto& g = logo.addComponent<Graphic>();
    root.addComponent<Recorder>(&calls, std::vector<std::string>{"PlayAudio", "OnEnd"});
    auto& anim = root.addComponent<Animator>();
    ASSERT_TRUE(anim.setController("anim/Splash"));

    world.step(); // 0.25 s: halfway through the rise
    EXPECT_EQ(count(calls, "PlayAudio"), 1u);
    EXPECT_NEAR(logo.transform().localPosition().x, 3.0f, 1e-5);
    // The rest height 4 plus an offset of -0.25. The scale below works by factor: 0.9 turns 2 into
    // 1.8 in x and 1 into 0.9 in z.
    EXPECT_NEAR(logo.transform().localPosition().y, 3.75f, 1e-5);
    EXPECT_NEAR(logo.transform().localScale().x, 1.8f, 1e-5);
    EXPECT_NEAR(logo.transform().localScale().z, 0.9f, 1e-5);
    EXPECT_NEAR(g.alpha(), 0.5f, 1e-5);

    // Seven steps of 0.25 s in total: the movement has settled back on the rest pose while alpha
    // is already halfway down, and the closing event is still one step away.
    world.step(6); // 1.75 s
    EXPECT_NEAR(logo.transform().localPosition().y, 4.0f, 1e-5);
    EXPECT_NEAR(logo.transform().localScale().x, 2.0f, 1e-5);
    EXPECT_NEAR(g.alpha(), 0.5f, 1e-5);
    EXPECT_EQ(count(calls, "OnEnd"), 0u);
    world.step(); // 2 s: the end
    EXPECT_NEAR(g.alpha(), 0.0f, 1e-5);
    EXPECT_EQ(count(calls, "OnEnd"), 1u);
    // Another second past the end must not fire either event again: the state stops there and does
    // not loop.
    world.step(4);
    EXPECT_EQ(count(calls, "OnEnd"), 1u);
    EXPECT_EQ(count(calls, "PlayAudio"), 1u);
}

// Fills a track for controllers built in code. An empty target means the animator's own object;
// otherwise it is the path of a child.
AnimationTrack track(std::string target, AnimationProperty p, std::vector<AnimationKey> keys) {
    AnimationTrack t;
    t.target = std::move(target);
    t.property = p;
    t.keys = std::move(keys);
    return t;
}

TEST(AnimationTracks, CodeBuiltControllerRotatesTintsAndSwitchesAChildWithoutAGraphic) {
    AnimatorController c;
    c.source = "spin (test)";
    eng::AnimatorState s;
    s.name = "Spin";
    s.length = 1.0f;
    s.tracks.push_back(track("", AnimationProperty::Rotation, {{0.0f, {0}}, {1.0f, {90}}}));
    s.tracks.push_back(track("", AnimationProperty::Color, {{0.0f, {1, 0, 0}}, {1.0f, {0, 0, 1}}}));
    s.tracks.push_back(track("Marker", AnimationProperty::Shown, {{0.0f, {1}}, {0.5f, {0}}}));
    // The state is moved into the controller here, so its tracks must be complete before this
    // line.
    c.states.push_back(std::move(s));
    auto ctrl = AnimatorController::make(std::move(c));
    ASSERT_NE(ctrl, nullptr);

    HeadlessWorld world(0.25f);
    auto& root = world.create("Wheel");
    root.transform().setLocalEulerAngles({0.0f, 0.0f, 10.0f});
    auto& g = root.addComponent<Graphic>();
    // An alpha that is neither 0 nor 1, so a colour track that touched it would be noticed.
    g.setAlpha(0.3f);
    auto& marker = root.createChild("Marker");
    root.addComponent<Animator>(ctrl);

    world.step();
    EXPECT_TRUE(marker.activeSelf());
    world.step(); // 0.5 s
    // Halfway between 0 and 90 degrees is 45, added to the 10 degrees the wheel had at rest.
    EXPECT_NEAR(root.transform().localEulerAngles().z, 55.0f, 1e-4);
    EXPECT_NEAR(g.color().r, 0.5f, 1e-5);
    EXPECT_NEAR(g.color().b, 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(g.alpha(), 0.3f); // three-component colour keys leave alpha alone
    // The key at 0.5 s applies from exactly that time. At 0.25 s, halfway between the values 1 and
    // 0, the marker was still fully on.
    EXPECT_FALSE(marker.activeSelf()); // a step, not a blend
}

// The bad track comes first in the list, so giving up at the first error would leave the second
// one unplayed. That one has a single key, whose value 0.25 holds for the whole state.
TEST(AnimationTracks, MissingTargetIsReportedAndTheOtherTracksStillPlay) {
    eng::Log::Capture log;
    const char* json = R"({ "states": [ { "name": "S", "length": 1, "tracks": [
        { "target": "Nope/Child", "property": "alpha", "keys": [ { "time": 0, "value": 0 } ] },
        { "property": "alpha", "keys": [ { "time": 0, "value": 0.25 } ] } ] } ] })";
    HeadlessWorld world(0.1f);
    auto& go = world.create("Box");
    auto& g = go.addComponent<Graphic>();
    go.addComponent<Animator>(controller(json));
    world.step(2);
    EXPECT_TRUE(log.contains("inline.json: track target 'Nope/Child' is not a child of 'Box'"));
    EXPECT_FLOAT_EQ(g.alpha(), 0.25f);
}

TEST(AnimationTracks, SampleInterpolatesLinearlyAndHoldsOutsideTheKeys) {
    // Two keys share the time 0.6, which makes a jump. Up to it the blend aims at 1, so 0.4 gives
    // 0.5; at 0.6 itself the later key wins with 0.5; from there the blend runs to 0, so 0.8 gives
    // 0.25. Before 0.2 the first value holds, and after 1.0 the last.
    const AnimationTrack t = track("", AnimationProperty::Alpha, {{0.2f, {0.0f}}, {0.6f, {1.0f}}, {0.6f, {0.5f}}, {1.0f, {0.0f}}});
    struct Case {
        float time, expected;
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.2f, 0.0f}, {0.4f, 0.5f}, {0.6f, 0.5f}, {0.8f, 0.25f}, {1.0f, 0.0f}, {5.0f, 0.0f}};
    for (const auto& c : cases) EXPECT_NEAR(t.sample(c.time)[0], c.expected, 1e-5) << "at " << c.time;
}

} // namespace
