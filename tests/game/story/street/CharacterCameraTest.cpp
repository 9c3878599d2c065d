// The character's walking, the camera's limits and the parallax layers.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/world/Camera.h"
#include "game/story/street/CameraLookAt.h"
#include "game/story/street/Story_Parallax.h"
#include "game/story/street/Story_Camera.h"
#include "game/story/street/Story_CharacterBody.h"
#include "game/story/street/Story_CharacterMove.h"
#include "game/story/street/Story_Env.h"

namespace {

using namespace game;

// A street from -10 to 10, a body with the real pose controller, 3 units a second.
class Street : public ::testing::Test {
protected:
    // Builds the environment, the body and the walker, then runs one frame so that they have
    // started before a test begins. At 3 units a second and 60 frames a second, one step of the
    // world moves the body 0.05, the number the walking tests count with.
    void SetUp() override {
        env = &w.create("Env").addComponent<Story_Env>();
        env->LeftLimit = -10.0f;
        env->RightLimit = 10.0f;
        auto& bodyObj = w.create("Body");
        body = &bodyObj.addComponent<Story_CharacterBody>();
        anim = &bodyObj.addComponent<eng::Animator>();
        ASSERT_TRUE(anim->setController("anim/story/Character"));
        body->MyAnimator = anim;
        body->StepValue = 3.0f;
        auto& moveObj = w.create("Move");
        move = &moveObj.addComponent<Story_CharacterMove>();
        move->MyDriver = body;
        // Called last, because it reads what was set above: it copies the limits from the
        // environment, places the driver and passes StepValue to the animator as WalkSpeed.
        move->Active({0, -2, 0});
        w.step();
    }
    float x() const { return body->transform().position().x; }
    // Moves the body directly, past the walking code and its limits.
    void place(float px) { body->transform().setPosition({px, -2, 0}); }
    // The world holds the objects; the pointers below only refer to them and are valid as long as
    // it lives.
    eng::testing::HeadlessWorld w;
    Story_Env* env = nullptr;
    Story_CharacterBody* body = nullptr;
    eng::Animator* anim = nullptr;
    Story_CharacterMove* move = nullptr;
};

TEST_F(Street, ActiveCopiesTheLimitsPlacesTheBodyAndSetsTheWalkSpeed) {
    EXPECT_FLOAT_EQ(move->limitMinX, -10.0f);
    EXPECT_FLOAT_EQ(move->limitMaxX, 10.0f);
    EXPECT_FLOAT_EQ(anim->GetFloat("WalkSpeed"), 3.0f);
    EXPECT_FLOAT_EQ(body->transform().position().y, -2.0f);
    // The walker keeps copies of the limits, so a new inset counts only after Active is called
    // again: -10 + 1 = -9 and 10 - 1 = 9.
    move->LimitInset = 1.0f;
    move->Active({0, -2, 0});
    EXPECT_FLOAT_EQ(move->limitMinX, -9.0f);
    EXPECT_FLOAT_EQ(move->limitMaxX, 9.0f);
    // An inset of 50 would cross the limits over, 40 on the left and -40 on the right, so both
    // fall back to the centre, (-10 + 10) / 2 = 0.
    move->LimitInset = 50.0f; // wider than the street: it stands in the middle
    move->Active({0, -2, 0});
    EXPECT_FLOAT_EQ(move->limitMinX, 0.0f);
    EXPECT_FLOAT_EQ(move->limitMaxX, 0.0f);
}

TEST_F(Street, WalkingFacesTheWayAndStopsShortOfALimitWithoutTurning) {
    move->OnClickRight_Down();
    w.step();
    EXPECT_NEAR(x(), 0.05f, 1e-4);
    EXPECT_TRUE(anim->GetBool("Walk"));
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 1.0f);
    // Right is released before left is pressed, since a second direction is ignored while the
    // first is held.
    move->OnClickRight_Up();
    move->OnClickLeft_Down();
    w.step();
    EXPECT_FLOAT_EQ(body->transform().localScale().x, -1.0f);
    move->OnClickLeft_Up();
    // 0.01 short of the right limit with a step of 0.05.
    place(9.99f);
    // Facing left before a walk to the right, so that a turn would show as a scale of 1.
    move->SetForward(false);
    move->OnClickRight_Down();
    w.step();
    // 9.99 + 0.05 = 10.04 lies past the limit, so the whole step is refused; the body is not moved
    // up to 10.
    EXPECT_FLOAT_EQ(x(), 9.99f);
    EXPECT_FALSE(anim->GetBool("Walk"));
    EXPECT_FLOAT_EQ(body->transform().localScale().x, -1.0f) << "a blocked body does not turn";
}

TEST_F(Street, ASecondDirectionWhileOneIsHeldIsIgnored) {
    move->OnClickLeft_Down();
    move->OnClickRight_Down();
    EXPECT_TRUE(move->goLeft);
    EXPECT_FALSE(move->goRight);
    move->OnClickLeft_Up();
    EXPECT_FALSE(move->goLeft);
}

TEST_F(Street, WindSetsItsFlagsAndTheFrontFollowsTheWalk) {
    struct Case {
        Story_WindType wind;
        bool isWind, right;
    };
    // The order of the cases matters: None comes after Right, so the side it must leave alone is
    // still right.
    for (const Case& k : std::vector<Case>{{Story_WindType::Left, true, false}, {Story_WindType::Right, true, true}, {Story_WindType::None, false, true}}) {
        move->SetWind(k.wind);
        EXPECT_EQ(move->isWind, k.isWind);
        EXPECT_EQ(move->isWindRight, k.right) << "None leaves the side as it was";
        EXPECT_EQ(anim->GetBool("Wind"), k.isWind);
    }
    // The wind is off by now but its side is still right, and it is that side the walking
    // direction is compared with.
    move->OnClickLeft_Down();
    w.step();
    EXPECT_FALSE(anim->GetBool("FrontIsLeft")) << "walking left against a right wind";
}

TEST_F(Street, MoveToPosArrivesAndCallsBackOnce) {
    int arrived = 0;
    move->MoveToPos(2.0f, [&] { ++arrived; });
    EXPECT_TRUE(move->goRight);
    move->OnClickLeft_Down(); // the buttons do nothing during an auto-walk
    EXPECT_FALSE(move->goLeft);
    // Two units at 3 a second take about 0.67 seconds. The frames left over show that the callback
    // does not fire again, and the tolerance of 0.1 allows two steps.
    w.stepSeconds(1.0f);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(x(), 2.0f, 0.1f);
    EXPECT_FALSE(move->isAutoMove);
    EXPECT_FALSE(move->goRight);
}

TEST_F(Street, MoveToTheCurrentXStepsLeftOnceAndArrives) {
    int arrived = 0;
    move->MoveToPos(x(), [&] { ++arrived; });
    // A target that is not to the right counts as left. The first step to -0.05 is already past
    // it, which ends the walk.
    EXPECT_TRUE(move->goLeft);
    w.step();
    EXPECT_NEAR(x(), -0.05f, 1e-4);
    EXPECT_EQ(arrived, 1);
}

TEST_F(Street, AWalkTowardsATargetBeyondALimitEndsAtTheLimit) {
    int arrived = 0;
    move->MoveToPos(50.0f, [&] { ++arrived; });
    // The limit is 10 units away and takes about 3.3 seconds, while the target at 50 would need
    // over 16. Being stopped by the limit counts as arriving, so whoever waits for the callback is
    // not left hanging.
    w.stepSeconds(5.0f);
    EXPECT_EQ(arrived, 1);
    EXPECT_LE(x(), 10.0f);
    EXPECT_FALSE(move->isAutoMove);
}

TEST_F(Street, ALongFrameThatJumpsOverTheTargetEndsTheWalk) {
    int arrived = 0;
    move->MoveToPos(1.0f, [&] { ++arrived; });
    // The body goes from 0 to 1.5, past the target at 1, without ever being close to it. Arrival
    // therefore has to be judged by passing the target, not by distance.
    w.engine().step(0.5f); // 1.5 units in one frame
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(move->goRight);
}

TEST_F(Street, StopMoveToPosForgetsTheWalkWithoutCallingBack) {
    int arrived = 0;
    move->MoveToPos(5.0f, [&] { ++arrived; });
    w.step();
    move->StopMoveToPos();
    // Long enough to have reached 5 at 3 units a second, so the body can only be short of 1 if the
    // walk was really dropped.
    w.stepSeconds(3.0f);
    EXPECT_EQ(arrived, 0);
    EXPECT_LT(x(), 1.0f);
}

TEST_F(Street, FootstepsPlayOneClipAtATime) {
    auto& src = w.create("Sfx").addComponent<eng::AudioSource>(nullptr);
    move->_sfxSource = src;
    // Each clip lasts 0.3 seconds, about 18 frames, so the five frames stepped below stay within
    // the first one.
    move->FootStetpSfxs = {eng::AudioClip::Create("audio/story/step_0.wav", 0.3), eng::AudioClip::Create("audio/story/step_1.wav", 0.3)};
    move->OnClickRight_Down();
    w.step();
    EXPECT_TRUE(move->footstepPlaying);
    ASSERT_TRUE(src.clip());
    const auto first = src.clip();
    w.step(5);
    EXPECT_EQ(src.clip(), first) << "no new clip while one plays";
    move->OnClickRight_Up();
    w.step();
    EXPECT_FALSE(move->footstepPlaying) << "standing still ends the step";
}

// A camera whose view is 8 wide (size 2, aspect 2) on the street -10..10.
class Cam : public Street {
protected:
    void SetUp() override {
        // The street comes first, because the camera follows the body made there.
        Street::SetUp();
        auto& camObj = w.create("Camera");
        camObj.transform().setPosition({0, 0, -10});
        camera = &camObj.addComponent<eng::Camera>();
        camera->setAspect(2.0f);
        sc = &camObj.addComponent<Story_Camera>();
        sc->MyCamera = camera;
        sc->CharacterPos = body->gameObject();
        // Each profile is an offset from the target and a zoom. Only the first has an offset, 1
        // upwards, which puts the camera at -1 over a body at -2.
        sc->Profiles = {{{0, 1, 0}, 2.0f}, {{0, 0, 0}, 2.0f}, {{0, 0, 0}, 2.0f}};
        sc->FollowSpeed = 5.0f;
        // Init comes after the target and the profiles are set, because it puts the camera in
        // place at once instead of gliding there.
        sc->Init();
        w.step();
    }
    eng::Camera* camera = nullptr;
    Story_Camera* sc = nullptr;
};

TEST_F(Cam, CheckPosKeepsTheViewInsideTheStreet) {
    EXPECT_FLOAT_EQ(sc->width, 8.0f);
    EXPECT_FLOAT_EQ(sc->height, 4.0f);
    struct Case {
        float in, out;
    };
    // Half the view is 4, so the centre may lie from -10 + 4 = -6 to 10 - 4 = 6: 7 comes back as 6
    // and -9.5 as -6.
    for (const Case& k : std::vector<Case>{{0, 0}, {7, 6}, {-9.5f, -6}, {6, 6}}) EXPECT_FLOAT_EQ(sc->CheckPos({k.in, 3, -10}).x, k.out) << k.in;
    EXPECT_FLOAT_EQ(sc->CheckPos({7, 3, -10}).y, 3.0f);
    // No second Init here: CheckPos reads the environment's limits at each call, unlike the walker
    // with its copies.
    env->LeftLimit = -4.0f;
    env->RightLimit = 4.0f;
    EXPECT_FLOAT_EQ(sc->CheckPos({3, 0, 0}).x, 0.0f) << "a street as wide as the view: its centre";
    env->LeftLimit = -1.0f;
    env->RightLimit = 2.0f;
    // The left limit asks for -1 + 4 = 3 and the right one for 2 - 4 = -2. Both cannot hold, and
    // the left one decides.
    EXPECT_FLOAT_EQ(sc->CheckPos({3, 0, 0}).x, 3.0f) << "narrower than the view: the left limit wins";
}

TEST_F(Cam, InitPlacesTheCameraAtOnceAndTheFollowGlides) {
    EXPECT_FLOAT_EQ(sc->transform().position().y, -1.0f) << "target y -2 plus the profile's offset";
    place(5.0f);
    w.step();
    const float after1 = sc->transform().position().x;
    EXPECT_GT(after1, 0.0f);
    EXPECT_LT(after1, 5.0f);
    w.stepSeconds(3.0f);
    EXPECT_NEAR(sc->transform().position().x, 5.0f, 0.01f);
    place(9.9f);
    w.stepSeconds(3.0f);
    EXPECT_NEAR(sc->transform().position().x, 6.0f, 1e-3) << "never beyond the right limit";
}

TEST_F(Cam, AZoomOutNeverUncoversWhatLiesPastALimit) {
    place(9.9f);
    w.stepSeconds(3.0f);
    // Half the view grows from 4 to 8, so the furthest centre shrinks from 6 to 2. The camera must
    // move inwards as fast as the view widens, which is why every frame is checked and not only
    // the last.
    sc->Profiles[0].Zoom = 4.0f; // a view twice as wide
    for (int i = 0; i < 200; ++i) {
        w.step();
        ASSERT_LE(sc->ViewRight(), 10.0f + 1e-4) << "frame " << i;
        ASSERT_GE(sc->ViewLeft(), -10.0f - 1e-4) << "frame " << i;
    }
}

TEST_F(Cam, IsInCameraIncludesTheEdges) {
    const eng::Vec3 c = sc->transform().position();
    EXPECT_TRUE(sc->IsInCamera({c.x + 4.0f, c.y, 0}));
    // A corner of the view: 4 to the left and 2 down are both exactly on the edge.
    EXPECT_TRUE(sc->IsInCamera({c.x - 4.0f, c.y - 2.0f, 0}));
    EXPECT_FALSE(sc->IsInCamera({c.x + 4.01f, c.y, 0}));
    EXPECT_FALSE(sc->IsInCamera({c.x, c.y + 2.01f, 0}));
}

TEST_F(Cam, ProfilesCycleAndTheTargetSwitches) {
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        // Noted before the change, so the list starts with profile 0 and its fourth entry shows
        // the wrap after profile 2.
        seen.push_back(sc->CurrentProfile);
        sc->ChangePorfile();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
    auto& sky = w.create("Sky");
    sc->SkyPos = sky;
    // Switch toggles between the sky object and the character, so a second call leads back.
    sc->Switch();
    EXPECT_EQ(sc->GetTarget(), &sky);
    sc->Switch();
    EXPECT_EQ(sc->GetTarget(), &body->gameObject());
}

TEST(Parallax, ARelativeLayerShiftsAgainstItsTarget) {
    eng::testing::HeadlessWorld w;
    auto& target = w.create("Target");
    auto& layer = w.create("Layer");
    layer.transform().setPosition({1, 0, 0});
    auto& p = layer.addComponent<PerspectiveObj>();
    p.Target = target;
    p.Ratio = 0.5f;
    // This frame lets the layer take the target's position, 0, as its reference before the target
    // moves.
    w.step();
    target.transform().setPosition({2, 0, 0});
    w.step();
    // The target moved 2, so the layer moves the other way by 2 * 0.5, from 1 to 0.
    EXPECT_FLOAT_EQ(layer.transform().position().x, 0.0f);
    // A move of only 0.004 must not shift the layer at all; passing it on would give -0.002.
    target.transform().setPosition({2.004f, 0, 0});
    w.step();
    EXPECT_FLOAT_EQ(layer.transform().position().x, 0.0f) << "inside the dead zone";
}

TEST(Parallax, FixedLayersFollowTheRuleInsideTheirRange) {
    eng::testing::HeadlessWorld w;
    auto& target = w.create("Target");
    auto& parent = w.create("Parent");
    parent.transform().setPosition({100, 0, 0});
    auto& world = w.create("World");
    world.transform().setPosition({3, 1, 0});
    auto& fix = world.addComponent<PerspectiveObj_Fix>();
    fix.Target = target;
    fix.Ratio = 0.5f;
    // Takes the layer's present x as its base and sets the range 10 to either side: 3 - 10 = -7
    // and 3 + 10 = 13.
    fix.SetPosFromEditor();
    EXPECT_FLOAT_EQ(fix.MaxX, 13.0f);
    EXPECT_FLOAT_EQ(fix.MinX, -7.0f);
    auto& local = parent.createChild("Local");
    local.transform().setLocalPosition({2, 0, 0});
    auto& fl = local.addComponent<PerspectiveObj_FixLocal>();
    fl.Target = target;
    fl.Ratio = 1.0f;
    fl.MinX = -1.0f;
    fl.MaxX = 5.0f;
    w.step();
    EXPECT_FLOAT_EQ(world.transform().position().x, 4.5f) << "3 + (3 - 0) * 0.5";
    // 2 + (2 - 0) * 1 = 4, counted in local units; the parent's 100 plays no part.
    EXPECT_FLOAT_EQ(local.transform().localPosition().x, 4.0f);
    target.transform().setPosition({40, 0, 0});
    w.step();
    // The rule alone gives 3 + (3 - 40) * 0.5 = -15.5, which is held at MinX. The local layer
    // would reach -36 and stops at -1 in the same way.
    EXPECT_FLOAT_EQ(world.transform().position().x, -7.0f);
    EXPECT_FLOAT_EQ(world.transform().position().y, 1.0f);
    EXPECT_FLOAT_EQ(local.transform().localPosition().x, -1.0f);
}

TEST(Parallax, CameraLookAtOrbitsInFrontOfTheScene) {
    eng::testing::HeadlessWorld w(0.1f);
    auto& g = w.create("Orbit");
    auto& o = g.addComponent<CameraLookAt>();
    o.radius = 2.0f;
    o.vel = 1.0f;
    w.step(2);
    const eng::Vec3 p = g.transform().position();
    // Only the distance from the origin is checked, so the test does not depend on where the
    // circle starts.
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 2.0f, 1e-4);
    // The test sets no depth, so this value comes from the component.
    EXPECT_FLOAT_EQ(p.z, -10.0f);
}

} // namespace
