// The street scene as the game builds it, cold-started through the frame:
// walking it end to end with the real input at three window shapes, and
// saving and resuming its progress.
#include <functional>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scenes/Content.h"
#include "scenes/story/StoryCityScene.h"
#include "scenes/story/StoryDevShortcuts.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "game/dialogue/ConversationData.h"
#include "game/dialogue/ConversationBacklog.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/frame/Core.h"
#include "game/frame/Scenes.h"
#include "game/story/events/EventManager.h"
#include "game/story/progress/StoryData.h"
#include "game/story/street/Story_CharacterMove.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/Story_Pause.h"
#include "game/story/Story_TaskBoard.h"
#include "game/ui/BlackPage.h"
#include "game/ui/MessageBox.h"
#include "engine/core/Log.h"

namespace {

using namespace game;
using eng::testing::HeadlessWorld;

// Opens "Story_City" as a cold start does and waits until the player can walk.
void openStreet(HeadlessWorld& w) {
    Scenes::Reset();
    content::registerAllScenes(w.engine());
    w.engine().loadScene("Story_City");
    const bool ready = w.stepUntil([] {
        return Story_GamePlay::Instance && Story_GamePlay::Instance->hasStarted() && Core::Instance &&
               !Core::Instance->BlackPageRefrence->IsBlack() && !Core::Instance->BlackPageRefrence->BlackObject->activeSelf();
    }, 60 * 20);
    ASSERT_TRUE(ready) << "the street never opened";
}

eng::GameObject& find(const std::string& path) {
    eng::GameObject* g = Story_GamePlay::Instance->gameObject().findChild(path);
    EXPECT_NE(g, nullptr) << path;
    return *g;
}

eng::Vec2 centreOf(const std::string& path) { return eng::RectTransform::of(find(path)).screenRect().center(); }

float characterX() { return Story_GamePlay::Instance->MyCharacter->X(); }

struct Shape {
    int w, h;
};

bool overlap(const eng::Rect& a, const eng::Rect& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

// A shop's sign board (its rim) where the camera shows it.
eng::Rect signOnScreen(const eng::Camera& cam, const std::string& id) {
    const eng::Vec3 c = find("World/Street/Sign_" + id).transform().position();
    const eng::Vec2 p = cam.worldToScreenPoint(c + eng::Vec3{-2.08f, -0.45f, 0});
    const eng::Vec2 q = cam.worldToScreenPoint(c + eng::Vec3{2.08f, 0.45f, 0});
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(q.x - p.x), std::fabs(q.y - p.y)};
}

// No sign board ever hides under a HUD button, nor a button under the task board.
void checkHudClear(const eng::Camera& cam, int frame) {
    const eng::Rect board = eng::RectTransform::of(find("HUD/TaskBoard")).screenRect();
    for (const char* button : {"HUD/PauseButton", "HUD/ShopButton"}) {
        const eng::Rect b = eng::RectTransform::of(find(button)).screenRect();
        ASSERT_FALSE(overlap(b, board)) << button << " under the task board";
        for (const char* sign : {"Tailor", "Bakery", "OurShop", "Fruit", "Tailor2"}) {
            ASSERT_FALSE(overlap(b, signOnScreen(cam, sign))) << button << " over the " << sign << " sign at frame " << frame;
        }
    }
}

class StreetWalk : public ::testing::TestWithParam<Shape> {};

// Held until the character stands still, each way, checking every frame: the
// view stays inside the street and no sign board goes under a HUD button.
TEST_P(StreetWalk, TheCharacterAndTheViewStayInsideTheStreetWithArrowsAndKeys) {
    HeadlessWorld w(1.0f / 60.0f, 5, GetParam().w, GetParam().h);
    openStreet(w);
    eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    auto check = [&](int frame) {
        const float x = characterX();
        ASSERT_GE(x, content::kStreetLeft + content::kCharacterInset) << frame;
        ASSERT_LE(x, content::kStreetRight - content::kCharacterInset) << frame;
        const eng::Rect view = cam->worldRect();
        ASSERT_GE(view.x, content::kStreetLeft - 1e-3f) << frame;
        ASSERT_LE(view.x + view.w, content::kStreetRight + 1e-3f) << frame;
        checkHudClear(*cam, frame);
    };
    auto holdUntilStill = [&](auto&& release) {
        float last = characterX();
        int still = 0;
        for (int frame = 0; frame < 60 * 60 && still < 30; ++frame) {
            w.step();
            check(frame);
            still = std::fabs(characterX() - last) < 1e-6f ? still + 1 : 0;
            last = characterX();
        }
        release();
        w.step(120); // the camera settles
        check(-1);
    };

    // Left with the on-screen arrow.
    const eng::Vec2 left = centreOf("HUD/Controls/Arrows/WalkLeft");
    w.pointerMove(left);
    w.pointerDown(left);
    holdUntilStill([&] { w.pointerUp(left); });
    EXPECT_NEAR(characterX(), content::kStreetLeft + content::kCharacterInset, 0.1f) << "it walked to the left end";
    EXPECT_NEAR(cam->worldRect().x, content::kStreetLeft, 0.01f) << "the view rests on the left end";

    // Right with the arrow key.
    w.keyDown("Right");
    holdUntilStill([&] { w.keyUp("Right"); });
    EXPECT_NEAR(characterX(), content::kStreetRight - content::kCharacterInset, 0.1f);
    EXPECT_NEAR(cam->worldRect().x + cam->worldRect().w, content::kStreetRight, 0.01f);

    // Released: it stands.
    const float stood = characterX();
    w.step(30);
    EXPECT_FLOAT_EQ(characterX(), stood);
}

INSTANTIATE_TEST_SUITE_P(Windows, StreetWalk, ::testing::Values(Shape{960, 720}, Shape{1280, 720}, Shape{1560, 720}),
                         [](const auto& p) { return std::to_string(p.param.w) + "x" + std::to_string(p.param.h); });

TEST(StreetScene, TheStreetIsAtLeastFourScreensWide) {
    HeadlessWorld w;
    openStreet(w);
    const eng::Rect view = eng::Camera::main()->worldRect();
    EXPECT_GE(content::kStreetRight - content::kStreetLeft, 4.0f * view.w);
}

struct World {
    bool shutter, farid, lights;
    bool operator==(const World&) const = default;
};
World worldState() {
    return {find("World/Street/Shutter").activeSelf(), find("World/Street/Cast/Farid").activeSelf(), find("World/Street/ShopLights").activeSelf()};
}

// Plays a checkpoint as recorded, ends the run, starts again: the pair, the
// rebuilt set and what the triggers show are the same as before the end.
TEST(StreetScene, ProgressSurvivesTheEndOfTheRun) {
    std::shared_ptr<eng::MemoryPrefsStore> store;
    struct Expect {
        int checkpoint;
        std::vector<std::string> events;
        World world;
    };
    // As recorded by playing the episode (content/story/E01/CheckPoints.json).
    const std::vector<Expect> expected = {
        {0, {}, {true, true, false}},
        {1, {"E01_01_Shutter_End"}, {false, true, true}},
        {2, {"E01_01_Shutter_End", "E01_02_Ahmadi_End"}, {false, true, true}},
        {3, {"E01_01_Shutter_End", "E01_02_Ahmadi_End", "E01_03_Baker_End", "Buy_Bread"}, {false, true, true}},
    };
    for (std::size_t round = 0; round < expected.size(); ++round) {
        SCOPED_TRACE(round);
        HeadlessWorld w;
        // The same store across runs, as the disk is.
        if (store) eng::PlayerPrefs::setStore(store);
        else store = w.prefsPtr();
        openStreet(w);
        StoryData& story = *StoryData::Instance;
        auto& events = *GameEvents::EventManager::Instance;
        EXPECT_EQ(story.CurrentEpisode(), 0);
        EXPECT_EQ(story.CurrentCheckPoint(), expected[round].checkpoint);
        EXPECT_EQ(events.Events, expected[round].events);
        EXPECT_EQ(worldState(), expected[round].world);
        if (round == 3) {
            EXPECT_FLOAT_EQ(characterX(), -11.5f) << "the bread bought, the character starts by the bakery";
        }
        auto& board = *Story_GamePlay::Instance->gameObject().findChild("HUD/TaskBoard")->getComponent<Story_TaskBoard>();
        EXPECT_EQ(board.nextText, story.Episodes[0].CheckPoints[static_cast<std::size_t>(expected[round].checkpoint)].InGameTask);
        if (round + 1 == expected.size()) break;
        const int dances = board.DanceCount();
        content::story::StoryDevShortcuts::PlayCurrentCheckpoint();
        w.step(90);
        EXPECT_EQ(worldState(), expected[round + 1].world) << "the triggers answer the events at once";
        EXPECT_EQ(events.Events, expected[round + 1].events);
        EXPECT_EQ(board.DanceCount(), dances + 1) << "a new task";
        // The run ends here: the world and its scenes are torn down, the store stays.
    }
}

TEST(StreetScene, ThePauseButtonOpensThePageAndContinueClosesIt) {
    HeadlessWorld w;
    openStreet(w);
    w.tap(centreOf("HUD/PauseButton"));
    auto& pause = *Story_GamePlay::Instance->_pause;
    EXPECT_TRUE(pause.IsShown());
    eng::GameObject* resume = pause.PageObj->findChild("Panel/Continue");
    ASSERT_NE(resume, nullptr);
    w.tap(eng::RectTransform::of(*resume).screenRect().center());
    EXPECT_FALSE(pause.IsShown());

    // Paused in the middle of a line (Escape, or the window losing focus): the page
    // lies over the conversation, and its button takes the touch.
    auto* talk = Conversation::ConversationSystem::Instance.get();
    ASSERT_NE(talk, nullptr);
    talk->PlayConversation(Conversation::ConversationData::Load("story/E01/conversations/E01_01_Shutter"));
    ASSERT_TRUE(w.stepUntil([&] { return talk->InConversation(); }, 60 * 5));
    w.step(30);
    w.pressKey("Escape");
    w.step(2);
    ASSERT_TRUE(pause.IsShown());
    w.tap(eng::RectTransform::of(*resume).screenRect().center());
    EXPECT_FALSE(pause.IsShown());
    EXPECT_TRUE(talk->InConversation()) << "the line goes on";

    // Escape that closes the backlog closes only the backlog.
    w.pressKey("l");
    w.step(2);
    ASSERT_TRUE(talk->Backlog && talk->Backlog->IsOpen());
    w.pressKey("Escape");
    w.step(2);
    EXPECT_FALSE(talk->Backlog->IsOpen());
    EXPECT_FALSE(pause.IsShown()) << "no pause page for the key that closed the backlog";
}

TEST(StreetScene, TheShopButtonAsksFirstAndOpensTheShopOnYes) {
    HeadlessWorld w;
    openStreet(w);
    // Held by something (a conversation, a question): the day waits.
    Story_GamePlay::Instance->FreezeCharacter();
    w.tap(centreOf("HUD/ShopButton"));
    w.step(30);
    ASSERT_TRUE(MessageBox::Instance);
    EXPECT_FALSE(MessageBox::Instance->IsShowing()) << "not asked while the street is held";
    Story_GamePlay::Instance->UnFreeze();
    w.step(2);
    w.tap(centreOf("HUD/ShopButton"));
    ASSERT_TRUE(MessageBox::Instance);
    w.step(30);
    EXPECT_TRUE(MessageBox::Instance->IsShowing());
    eng::Log::Capture cap;
    w.tap(eng::RectTransform::of(*MessageBox::Instance->YesButtonObj).screenRect().center());
    w.step(120);
    EXPECT_TRUE(cap.contains("LOAD: Story_Market"));
}

} // namespace

// What the story says happens is what the street shows: dusk after the memory,
// the shutter pulled down once the shop is closed for the night.
TEST(StreetScene, DuskAndClosingTimeShowOnTheStreetAsTheirEventsCome) {
    HeadlessWorld w;
    openStreet(w);
    const std::function<eng::GameObject*(eng::GameObject&, const std::string&)> below = [&](eng::GameObject& g, const std::string& name) -> eng::GameObject* {
        for (std::size_t i = 0; i < g.childCount(); ++i) {
            if (g.child(i).name() == name) return &g.child(i);
            if (eng::GameObject* d = below(g.child(i), name)) return d;
        }
        return nullptr;
    };
    const std::vector<std::string> names = {"DaySun", "DuskSun", "LampLights", "LitWindows", "ShutterDown", "ShopLights", "Shutter"};
    auto shown = [&] {
        std::vector<bool> on;
        for (const std::string& n : names) {
            eng::GameObject* g = below(Story_GamePlay::Instance->gameObject(), n);
            EXPECT_NE(g, nullptr) << n;
            on.push_back(g != nullptr && g->activeSelf());
        }
        return on;
    };
    struct Step {
        const char* event;
        std::vector<bool> expect; // in the order of `names`
    };
    const Step steps[] = {
        {nullptr, {true, false, false, false, false, false, true}},
        {"E01_01_Shutter_End", {true, false, false, false, false, true, false}},
        {"E01_Memory_Told", {false, true, true, true, false, true, false}},
        {"E01_12_Farid_Night_End", {false, true, true, true, true, false, false}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.event ? s.event : "the morning");
        if (s.event) GameEvents::EventManager::Instance->AddEvent(s.event, false);
        w.step(2);
        EXPECT_EQ(shown(), s.expect);
    }
}
