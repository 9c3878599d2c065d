// The street's gameplay loop: start order, weather, the freeze stack, the
// walk controls, the interactive-point flow, additive scenes and the task board.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/core/RefCheck.h"
#include "engine/core/Time.h"

#include <cmath>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/frame/Core.h"
#include "game/frame/MainManager.h"
#include "game/frame/Scenes.h"
#include "game/story/events/EventManager.h"
#include "game/story/points/InteractivePointBase.h"
#include "game/story/progress/StoryData.h"
#include "game/story/street/Story_AmbientSfx.h"
#include "game/story/additive/Story_BlackLoading.h"
#include "game/story/additive/Story_CustomScene.h"
#include "game/story/street/Story_Camera.h"
#include "game/story/street/Story_CharacterBody.h"
#include "game/story/street/Story_Env.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/Story_Input.h"
#include "game/story/Story_Pause.h"
#include "game/story/Story_TaskBoard.h"

namespace {

using namespace game;

// Records what the street asks of a point instead of doing it: jobs keeps the index of each
// DoYourJob call in order, and markerOpen the last marker state. It never reports a job as
// finished, so a test that needs the end calls ActiveZoneJobIsDone itself.
class FakePoint final : public InteractivePointBase {
public:
    void DoYourJob(int index) override { jobs.push_back(index); }
    [[nodiscard]] bool HasMarker() const override { return true; }
    void SetMarkerOpen(bool open) override { markerOpen = open; }
    std::vector<int> jobs;
    bool markerOpen = false;
};

// Filled by position in the tests, as in build({4.0f, true, k.customX, 3, k.checkpoint}), so a
// field put in the middle or moved silently changes what those calls mean.
struct StreetOptions {
    float spawnX = 0.0f;
    // Goes with customX to the third checkpoint alone; with checkpoint at 0 or 1 the pair has no
    // effect on the spawn.
    bool customSpawn = false;
    float customX = 0.0f;
    uint64_t seed = 3;
    int checkpoint = 0; // the saved checkpoint
};

// Builds a whole street in a headless world, with the frame faked by an inactive Core object. A
// test may call build several times; each call replaces the world and points the raw pointers at
// the new street, so references taken from an earlier build must not be used afterwards.
class GamePlay : public ::testing::Test {
protected:
    void build(StreetOptions o = {}) {
        // The assignment below would construct the new world before letting the old one go, so the
        // old one is dropped first.
        w.reset(); // one world at a time: a world owns the global store while it lives
        w = std::make_unique<eng::testing::HeadlessWorld>(1.0f / 60.0f, o.seed);
        Scenes::Reset();
        w->engine().registerScene("Extra", [](eng::Scene&) {});
        auto& core = w->create("Core");
        // Nothing here ever activates this object: the street needs the two Instance pointers to
        // be set, and they are set by hand. Without them it would ask for the Core scene instead
        // of starting, as the last test shows.
        core.setActive(false);
        Core::Instance = &core.addComponent<Core>();
        MainManager::Instance = &core.addComponent<MainManager>();
        // Mixers are looked up by name outside the world, so a later build may find the one made
        // earlier. The group and its exposed volume are then not added a second time.
        mixer = eng::Audio::findMixer("StoryTestMixer");
        if (mixer == nullptr) {
            mixer = &eng::Audio::createMixer("StoryTestMixer");
            mixer->addGroup("Environment");
            mixer->exposeVolume("Environment", "Environment");
        }

        auto& root = w->create("Street");
        root.setActive(false); // authored first, as the builder does
        manager = &root.addComponent<GameEvents::EventManager>();
        story = &root.addComponent<StoryData>();
        story->SaveName = "T";
        StoryData::Episode ep;
        ep.Name = "E";
        // The first two checkpoints share a task and the third has another, so going from 0 to 1
        // leaves the task board alone and going from 1 to 2 changes it. The custom spawn sits on
        // the third.
        ep.CheckPoints = {{"0 : a", "a", "find the key"}, {"1 : b", "b", "find the key"}, {"2 : c", "c", "open the door", o.customSpawn, o.customX}};
        ep.Data = std::make_shared<CheckPointData>();
        story->Episodes = {ep};
        // Has to come before the street is activated, because the character's place is chosen at
        // the start from the checkpoint that is current then.
        story->SetCurrentCheckPoint(o.checkpoint);
        env = &root.addComponent<Story_Env>();
        // The spawn is held within these limits: a custom x of 99 ends up at 30.
        env->LeftLimit = -10.0f;
        env->RightLimit = 30.0f;

        auto& bodyObj = root.createChild("Body");
        body = &bodyObj.addComponent<Story_CharacterBody>();
        body->StepValue = 3.0f;
        move = &root.addComponent<Story_CharacterMove>();
        move->MyDriver = body;

        auto& camObj = root.createChild("Camera");
        auto& cam = camObj.addComponent<eng::Camera>();
        cam.setAspect(16.0f / 9.0f);
        camera = &camObj.addComponent<Story_Camera>();
        camera->MyCamera = cam;
        camera->Profiles = {{{0, 2, 0}, 4.0f}};

        auto& inputObj = root.createChild("Controls");
        input = &inputObj.addComponent<Story_Input>();
        input->LeftButton = inputObj.createChild("Left").addComponent<eng::Button>();
        input->RightButton = inputObj.createChild("Right").addComponent<eng::Button>();
        auto& pauseObj = root.createChild("Pause");
        pause = &pauseObj.addComponent<Story_Pause>();
        pause->PageObj = &pauseObj.createChild("Page");
        auto& loadingObj = root.createChild("Loading");
        loading = &loadingObj.addComponent<Story_BlackLoading>();
        loading->PageObj = &loadingObj.createChild("Page");
        loading->_text = loadingObj.createChild("Text").addComponent<eng::Text>();
        // Shorter than the 0.3 s the additive scene tests step at a time, so each of those waits
        // covers one whole fade.
        loading->FadeSeconds = 0.2f;

        auto& boardObj = root.createChild("TaskBoard");
        board = &boardObj.addComponent<Story_TaskBoard>();
        board->_gradiantObj = &boardObj.createChild("Backdrop");
        board->_taskText = &boardObj.createChild("Text").addComponent<eng::Text>();
        (void)boardObj.createChild("Board"); // what the dance moves
        auto& boardAnim = boardObj.addComponent<eng::Animator>();
        (void)boardAnim.setController("anim/story/TaskBoard");
        board->_baseAnimator = boardAnim;

        rightWind = &root.createChild("RightWind");
        leftWind = &root.createChild("LeftWind");
        rain = &root.createChild("Rain");
        gameplay = &root.addComponent<Story_GamePlay>();
        gameplay->MyScene = SceneEnum::Story_City;
        gameplay->MyCharacter = move;
        gameplay->MyCamera = camera;
        gameplay->_input = input;
        gameplay->_pause = pause;
        gameplay->BlackLoading = loading;
        // The height matters to the camera check: -2 here plus the profile's offset of 2 puts the
        // camera at 0.
        gameplay->DefaultSpawnPos = {o.spawnX, -2, 0};
        gameplay->_rightWind = rightWind;
        gameplay->_leftWind = leftWind;
        gameplay->_rainObj = rain;
        gameplay->EnvironmentAudioMixer = mixer;
        // Wired whole, as the street's builder must: what a test leaves out it leaves out on purpose, later.
        for (const eng::MissingRef& m : eng::RefCheck::subtree(root, "Street")) ADD_FAILURE() << m.describe();
        // Activation comes after the last reference is wired, and the one step after it runs the
        // start. When build returns the street is therefore already placed and running, and a test
        // can check it without stepping.
        root.setActive(true);
        w->step();
    }
    // The world goes first, then the statics that outlive it. Left set, they would carry this
    // test's frame and conversation hooks into the next test, and the one that needs the frame to
    // be absent would fail.
    void TearDown() override {
        if (w) w.reset();
        Core::Instance = nullptr;
        MainManager::Instance = nullptr;
        Conversation::ConversationSystem::StoryGameplay.reset();
    }
    // Reads the exposed parameter back from the mixer. The value begins at 0, which none of the
    // tests expects, so a read that wrote nothing shows up as a mismatch.
    float env_dB() const {
        float v = 0;
        (void)mixer->GetFloat("Environment", v);
        return v;
    }
    // Taken from the body, which is the object the mover drives, and not from the street's root
    // that carries the mover.
    float x() const { return body->transform().position().x; }
    // Stands at the spawn's height of -2. With the default spawn at 0, px is also the distance the
    // character has to cover.
    FakePoint& point(float px) {
        auto& g = w->create("Point");
        g.transform().setPosition({px, -2, 0});
        return g.addComponent<FakePoint>();
    }

    // Owns the objects behind the raw pointers below, except the mixer, which comes from
    // eng::Audio. They are good until the next build or TearDown.
    std::unique_ptr<eng::testing::HeadlessWorld> w;
    eng::AudioMixer* mixer = nullptr;
    GameEvents::EventManager* manager = nullptr;
    StoryData* story = nullptr;
    Story_Env* env = nullptr;
    Story_CharacterBody* body = nullptr;
    Story_CharacterMove* move = nullptr;
    Story_Camera* camera = nullptr;
    Story_Input* input = nullptr;
    Story_Pause* pause = nullptr;
    Story_BlackLoading* loading = nullptr;
    Story_TaskBoard* board = nullptr;
    eng::GameObject* rightWind = nullptr;
    eng::GameObject* leftWind = nullptr;
    eng::GameObject* rain = nullptr;
    Story_GamePlay* gameplay = nullptr;
};

TEST_F(GamePlay, StartPlacesTheCharacterAndTheCameraAndOpensTheStreet) {
    build({4.0f});
    EXPECT_FLOAT_EQ(x(), 4.0f);
    EXPECT_EQ(gameplay->CurrentChracterState, Story_GamePlay::CharacterState::Free);
    EXPECT_EQ(camera->GetTarget(), &body->gameObject());
    EXPECT_FLOAT_EQ(camera->transform().position().y, 0.0f) << "-2 plus the profile's offset of 2, at once";
    EXPECT_FLOAT_EQ(env_dB(), -8.0f);
    EXPECT_FALSE(pause->IsShown());
    EXPECT_FALSE(loading->PageObj->activeSelf());
    EXPECT_TRUE(Conversation::ConversationSystem::StoryGameplay.FreezeCharacter.installed()) << "the conversation's freeze is installed";
    // Called through the hook, not on gameplay, to show that the installed function reaches this
    // very street and that its counterpart undoes it.
    Conversation::ConversationSystem::StoryGameplay.FreezeCharacter.call();
    EXPECT_FALSE(gameplay->CanMove());
    Conversation::ConversationSystem::StoryGameplay.UnFreeze.call();
    EXPECT_TRUE(gameplay->CanMove());
}

// The default spawn is 4 in each case. Checkpoint 0 has no custom spawn, so 12.5 is ignored and x
// is 4; checkpoint 2 uses its 12.5; checkpoint 2 with 99 is brought back to the right limit of 30
// and leaves a line in the log.
TEST_F(GamePlay, TheCheckpointsSpawnXWinsAndASpawnOffTheStreetIsBroughtOnIt) {
    struct Case {
        int checkpoint;
        float customX;
        float expected;
        bool logged;
    };
    for (const Case& k : std::vector<Case>{{0, 12.5f, 4.0f, false}, {2, 12.5f, 12.5f, false}, {2, 99.0f, 30.0f, true}}) {
        SCOPED_TRACE(k.customX);
        // Opened before build because the line about the spawn is written during the start, inside
        // that call.
        eng::Log::Capture cap;
        build({4.0f, true, k.customX, 3, k.checkpoint});
        EXPECT_FLOAT_EQ(x(), k.expected);
        EXPECT_EQ(cap.contains("lies outside the street"), k.logged);
    }
}

// Twelve seeds give twelve separate streets. Rain and wind are tied together: no wind means no
// rain, and either wind brings rain, its own wind object and the slant that goes with it.
TEST_F(GamePlay, TheWeatherIsDrawnOnceFromTheSeededSource) {
    std::set<int> winds;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        build({0.0f, false, 0.0f, seed});
        winds.insert(static_cast<int>(gameplay->CurrentTypeWind));
        const auto wind = gameplay->CurrentTypeWind;
        EXPECT_EQ(gameplay->IsRaining, wind != Story_WindType::None);
        EXPECT_EQ(rain->activeSelf(), gameplay->IsRaining);
        EXPECT_EQ(rightWind->activeSelf(), wind == Story_WindType::Right);
        EXPECT_EQ(leftWind->activeSelf(), wind == Story_WindType::Left);
        if (wind == Story_WindType::Right) {
            // The angle is expected with its sign, -10 and not 350, and the left wind mirrors it
            // with 10.
            EXPECT_FLOAT_EQ(rain->transform().localEulerAngles().z, -10.0f);
        } else if (wind == Story_WindType::Left) {
            EXPECT_FLOAT_EQ(rain->transform().localEulerAngles().z, 10.0f);
        }
        EXPECT_EQ(move->isWind, gameplay->IsRaining);
        w->step(30);
        EXPECT_EQ(gameplay->CurrentTypeWind, wind) << "it does not change while the scene runs";
    }
    // The set keeps one entry for each kind drawn, so three entries mean that none, right and left
    // each came up at least once in the twelve seeds. A change to how random numbers are drawn can
    // upset this without the weather being wrong.
    EXPECT_EQ(winds.size(), 3u) << "all three kinds of day come up";
}

// Each freeze puts the state it finds on a stack and each unfreeze takes one back. The first
// freeze saves Free and the second saves Freeze, so the first unfreeze returns to Freeze with the
// controls still hidden, and the second returns to Free and shows them.
TEST_F(GamePlay, NestedFreezesRestoreFreeOnlyWithTheOutermostUnfreeze) {
    build();
    gameplay->FreezeCharacter();
    gameplay->FreezeCharacter();
    gameplay->UnFreeze();
    EXPECT_EQ(gameplay->CurrentChracterState, Story_GamePlay::CharacterState::Freeze);
    EXPECT_TRUE(input->IsHide);
    gameplay->UnFreeze();
    EXPECT_EQ(gameplay->CurrentChracterState, Story_GamePlay::CharacterState::Free);
    EXPECT_FALSE(input->IsHide);
    // Hidden directly, without a freeze, so the stack is empty when UnFreeze is called.
    input->Hide();
    gameplay->UnFreeze(); // an empty stack only shows the controls
    EXPECT_FALSE(input->IsHide);
    EXPECT_EQ(gameplay->CurrentChracterState, Story_GamePlay::CharacterState::Free);
}

// Goes through the arrow handlers first, which take effect at once, and then through the keyboard,
// which needs a step before the mover sees it.
TEST_F(GamePlay, TheControlsWalkOnlyWhileFreeAndShown) {
    build();
    input->OnClickRight_Down();
    input->OnClickLeft_Down();
    EXPECT_TRUE(move->goRight);
    EXPECT_FALSE(move->goLeft) << "a second arrow while one is held is ignored";
    // Letting go of the arrow that was ignored must not stop the walk of the one still held.
    input->OnClickLeft_Up();
    EXPECT_TRUE(move->goRight);
    input->OnClickRight_Up();
    EXPECT_FALSE(move->goRight);
    gameplay->FreezeCharacter();
    // The freeze has hidden the controls too. Showing them again leaves the frozen state as the
    // one thing that can refuse the press.
    input->Show(); // shown but frozen
    input->OnClickLeft_Down();
    EXPECT_FALSE(move->goLeft);
    gameplay->UnFreeze();
    w->keyDown("Left");
    w->step();
    EXPECT_TRUE(move->goLeft);
    w->keyUp("Left");
    w->step();
    EXPECT_FALSE(move->goLeft);
}

// The release of a held arrow cannot reach hidden arrows: freezing and
// pausing stop the walk, so it does not go on by itself afterwards.
TEST_F(GamePlay, AFreezeOrAPauseWhileAnArrowIsHeldStopsTheWalk) {
    build();
    // The first round freezes, the second pauses, both on the same street, so the second also
    // shows that walking works again after the first.
    for (int round = 0; round < 2; ++round) {
        w->keyDown("Right");
        w->step(10);
        ASSERT_TRUE(move->goRight);
        if (round == 0) gameplay->FreezeCharacter();
        else gameplay->Pause();
        // Let go while the controls are hidden, which is the moment the release could get lost and
        // leave goRight set.
        w->keyUp("Right");
        w->step();
        if (round == 0) gameplay->UnFreeze();
        else gameplay->UnPause();
        // Measured after the unfreeze or unpause. During a pause the clock stands still, so a walk
        // that was still on would not show until time runs again.
        const float stopped = x();
        w->step(30);
        EXPECT_FLOAT_EQ(x(), stopped) << round;
    }
}

// A pause differs from a freeze: the character's state stays Free and CanMove stays true, and it
// is the time scale of 0 that holds the street.
TEST_F(GamePlay, PauseShowsThePageAndHidesTheControlsWithoutFreezing) {
    build();
    gameplay->Pause();
    EXPECT_TRUE(pause->IsShown());
    EXPECT_TRUE(input->IsHide);
    EXPECT_TRUE(gameplay->CanMove());
    EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "the street stands still";
    pause->OnContinueClick();
    EXPECT_FALSE(pause->IsShown());
    EXPECT_FALSE(input->IsHide);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    // Paused a second time so that the street is left with the clock stopped. The time scale is
    // global to the engine, and a 0 that stayed behind would stop whatever scene comes next.
    gameplay->Pause();
    eng::Log::Capture cap;
    pause->OnMenuClick();
    EXPECT_TRUE(cap.contains("LOAD: Menu"));
    // Plays the part of the scene change: the street goes away while its pause page was the last
    // thing used.
    eng::Destroy(gameplay->gameObject());
    w->step();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "the menu's clock runs";
}

// The distance has to be greater than 0.2 for a walk. At 0.2 the job runs within SetCurrentZone
// itself; at 0.21 and at 3 the character sets off first and the job waits for the arrival. From
// there on the three cases are the same: selected, marker open, frozen until the job is reported
// done.
TEST_F(GamePlay, ATouchedPointWithForceToWalkNearWalksThereFirstBeyondTwoTenths) {
    struct Case {
        float dx;
        bool walks;
    };
    for (const Case& k : std::vector<Case>{{0.2f, false}, {0.21f, true}, {3.0f, true}}) {
        SCOPED_TRACE(k.dx);
        build();
        FakePoint& p = point(k.dx);
        p.ForceToWalkNear = true;
        // False means the point was touched; true, as used in the next test, means the character
        // walked into it, and then the street is not frozen.
        gameplay->SetCurrentZone(p, false);
        if (!k.walks) {
            EXPECT_EQ(p.jobs, std::vector<int>{0});
            EXPECT_FALSE(gameplay->PlayerGoingToPos);
        } else {
            EXPECT_TRUE(p.jobs.empty());
            EXPECT_TRUE(gameplay->PlayerGoingToPos);
            // Long enough for the farthest case, 3 units, to arrive. The job must have run exactly
            // once by then.
            w->stepSeconds(2.0f);
            EXPECT_EQ(p.jobs, std::vector<int>{0});
            EXPECT_NEAR(x(), k.dx, 0.1f);
        }
        EXPECT_TRUE(p.IsSelected);
        EXPECT_TRUE(p.markerOpen);
        EXPECT_FALSE(gameplay->CanMove());
        // Clears the selection, the marker and CurrentPoint, and takes back the freeze. A job that
        // never led here would leave the street frozen.
        gameplay->ActiveZoneJobIsDone(p, 0);
        EXPECT_FALSE(p.IsSelected);
        EXPECT_FALSE(p.markerOpen);
        EXPECT_EQ(gameplay->CurrentPoint.get(), nullptr);
        EXPECT_TRUE(gameplay->CanMove());
    }
}

TEST_F(GamePlay, AWalkInPointRunsItsJobWithoutFreezingAndAnInactiveOneRunsNothing) {
    build();
    FakePoint& p = point(5.0f);
    move->OnClickRight_Down();
    gameplay->SetCurrentZone(p, true);
    EXPECT_EQ(p.jobs, std::vector<int>{0});
    EXPECT_FALSE(move->goRight) << "the character stops";
    EXPECT_TRUE(gameplay->CanMove());
    FakePoint& off = point(6.0f);
    off.gameObject().setActive(false);
    // An inactive point is turned away before its job, and it does not become the current point
    // either.
    gameplay->SetCurrentZone(off, true);
    EXPECT_TRUE(off.jobs.empty());
    EXPECT_EQ(gameplay->CurrentPoint.get(), nullptr);
}

// The order is fixed: the request freezes the street, silences its sound and shows the page at
// once; the scene is there after the fade; the end report starts the way back; and the caller's
// function runs after the page has gone.
TEST_F(GamePlay, AnAdditiveSceneRunsBehindTheLoadingPageAndGivesTheStreetBack) {
    build();
    int ended = 0;
    gameplay->PlayAdditive("Extra", "", "back", [&] { ++ended; });
    EXPECT_FALSE(gameplay->CanMove());
    EXPECT_FLOAT_EQ(env_dB(), -80.0f);
    EXPECT_TRUE(loading->PageObj->activeSelf());
    w->stepSeconds(0.3f);
    EXPECT_NE(w->engine().findScene("Extra"), nullptr);
    EXPECT_EQ(gameplay->AdditiveEndText(), "back");
    gameplay->AdditiveSceneEnded(true);
    EXPECT_EQ(ended, 0) << "not before the page is hidden";
    w->stepSeconds(0.3f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(loading->PageObj->activeSelf());
    EXPECT_TRUE(gameplay->CanMove());
    EXPECT_FLOAT_EQ(env_dB(), -8.0f);
    // The first report has used up the request, so there is nothing left to end and the caller's
    // function is not run twice.
    gameplay->AdditiveSceneEnded(true);
    EXPECT_EQ(ended, 1) << "a second end report does nothing";
}

// A refused request must leave no trace. Had it pushed a freeze, the single end report would take
// back one of two and the street would stay frozen; had it replaced the function, the first caller
// would never hear of its end.
TEST_F(GamePlay, ASecondSceneOnTopIsRefusedAndTheFirstsEndStillFreesTheStreet) {
    build();
    int first = 0, second = 0;
    EXPECT_TRUE(gameplay->PlayAdditive("Extra", "", "", [&] { ++first; }));
    eng::Log::Capture log;
    // No step lies between the two requests, so the first scene is still on its way behind the
    // page. It counts as on top from the request, not from the moment it is loaded.
    EXPECT_FALSE(gameplay->PlayAdditive("Extra", "", "", [&] { ++second; }));
    EXPECT_TRUE(log.contains("the scene 'Extra' is asked for while 'Extra' is on top; refused"));
    w->stepSeconds(0.3f);
    gameplay->AdditiveSceneEnded(true);
    w->stepSeconds(0.3f);
    EXPECT_EQ(first, 1) << "the first request keeps its end";
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(gameplay->lastCharacterState.empty()) << "no freeze left on the stack";
    EXPECT_TRUE(gameplay->CanMove());
    EXPECT_TRUE(gameplay->PlayAdditive("Extra", "", "")) << "free again for the next one";
}

TEST_F(GamePlay, ACustomScenePlaysTheSoundItNamesAndTheStreetsComesBackAfterIt) {
    build();
    using T = Story_AmbientSfx::OtherType;
    auto& host = w->create("Ambience");
    auto& ambience = host.addComponent<Story_AmbientSfx>();
    // The order here is the order in the lists compared below: street, then KhoneDaei, then
    // AmlakMerila. Each plays at 0.4 when it is the chosen one and at 0 otherwise.
    for (T type : {T::Street, T::KhoneDaei, T::AmlakMerila}) {
        ambience.Others.push_back({host.createChild("Source").addComponent<eng::AudioSource>(), type, 0.4f});
    }
    w->stepSeconds(1.2f); // the street's own, from the start
    auto volumes = [&] { // in hundredths: a fade's end is a sum of steps
        std::vector<float> v;
        // A volume of 0.39999 becomes 40 and then 0.4, so the lists can be compared exactly.
        for (const Story_AmbientSfx::OA& o : ambience.Others) v.push_back(std::round(o.Source->volume() * 100.0f) / 100.0f);
        return v;
    };
    ASSERT_EQ(volumes(), (std::vector<float>{0.4f, 0.0f, 0.0f}));
    w->engine().registerScene("Memory", [](eng::Scene& s) {
        auto& scene = s.createRoot("Memory").addComponent<Story_CustomScene>();
        scene.AmbientType = T::KhoneDaei;
        Story_CustomScene::Job j;
        j.StartEvent = "Go";
        // Forty empty entries take about 4 s to pass, well beyond the 1.5 s stepped before the
        // volumes are read, so the scene is still running then.
        j.Datas.assign(40, nullptr); // passed over 0.1 s apart: on show for a while
        scene.Jobs = {j};
    });
    // The job waits for this event, so it is added before the scene is loaded and the job can
    // begin straight away.
    manager->AddEvent("Go", false);
    const eng::Log::Capture quiet; // the stand-in conversations are passed over, each with a line
    ASSERT_TRUE(gameplay->PlayAdditive("Memory", "", ""));
    w->stepSeconds(1.5f);
    ASSERT_NE(w->engine().findScene("Memory"), nullptr);
    EXPECT_EQ(volumes(), (std::vector<float>{0.0f, 0.4f, 0.0f})) << "the place the scene is told in";
    EXPECT_FLOAT_EQ(env_dB(), -8.0f) << "heard, though the street lowers its sound under other scenes";
    gameplay->AdditiveSceneEnded(true);
    w->stepSeconds(1.5f);
    EXPECT_EQ(volumes(), (std::vector<float>{0.4f, 0.0f, 0.0f})) << "the street's own again";
}

// The input is held to 0..1 and laid evenly over -80 to -8 dB: 0.5 gives -80 + 0.5 * 72 = -44,
// while -1 counts as 0 and 2 counts as 1.
TEST_F(GamePlay, EnvironmentVolumeIsClampedBetweenSilenceAndItsMaximum) {
    build();
    struct Case {
        float f, dB;
    };
    for (const Case& k : std::vector<Case>{{0, -80}, {1, -8}, {0.5f, -44}, {-1, -80}, {2, -8}}) {
        gameplay->SetEnvironmentVolume(k.f);
        EXPECT_FLOAT_EQ(env_dB(), k.dB) << k.f;
    }
}

TEST_F(GamePlay, TheTaskBoardChangesOnlyWhenTheTaskDoes) {
    build();
    w->stepSeconds(2.0f); // the board's dance changes the text half-way
    EXPECT_EQ(board->ShownText(), "find the key");
    EXPECT_TRUE(board->_gradiantObj->activeSelf());
    // Taken as a starting value because the street's opening has its own dance. The count rises as
    // soon as a new task is reached, but the text follows later in the dance, hence the wait
    // before it is read.
    const int dances = board->DanceCount();
    story->ReachCheckPoint(false); // checkpoint 1: the same task
    EXPECT_EQ(board->DanceCount(), dances);
    story->ReachCheckPoint(false); // checkpoint 2: a new task
    EXPECT_EQ(board->DanceCount(), dances + 1);
    w->stepSeconds(2.0f);
    EXPECT_EQ(board->ShownText(), "open the door");
}

// Does without build, so no Core or MainManager is set and w stays empty, which leaves this world
// the only one alive. The street is expected to ask for the Core scene in its first step and set
// up nothing else.
TEST_F(GamePlay, WithoutTheFrameTheStreetWaitsForIt) {
    eng::testing::HeadlessWorld other;
    Scenes::Reset();
    other.engine().registerScene("Core", [](eng::Scene&) {});
    auto& g = other.create("Street");
    auto& body2 = g.createChild("Body").addComponent<Story_CharacterBody>();
    auto& move2 = g.addComponent<Story_CharacterMove>();
    move2.MyDriver = body2;
    auto& gp = g.addComponent<Story_GamePlay>();
    gp.MyScene = SceneEnum::Story_City;
    gp.MyCharacter = move2;
    gp.DefaultSpawnPos = {7, 0, 0};
    // Turns false once the body is destroyed, so it can still be asked after the street is gone,
    // when body2 must no longer be touched.
    eng::Ref<Story_CharacterBody> bodyRef(body2);
    // Becomes 1 if the street announces its rain. Staying at 0 shows that the start stopped before
    // the weather was drawn.
    float placedAt = 0.0f;
    auto probe = gp.OnChangeRain.subscribe([&](bool) { placedAt = 1.0f; });
    eng::Log::Capture cap;
    other.step();
    EXPECT_TRUE(cap.contains("start: Story_City"));
    EXPECT_TRUE(cap.contains("LOAD: Core"));
    EXPECT_FLOAT_EQ(placedAt, 0.0f) << "no weather, no character: nothing is set up before the frame exists";
    EXPECT_FALSE(bodyRef) << "the street gave way to the frame's scene";
}

} // namespace
