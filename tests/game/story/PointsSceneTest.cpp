// The test episode's points on the street as the game builds it: touched
// with the pointer, walked to, talked through, paid for, with the task board
// following the checkpoints.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Content.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/economy/CoinSystem.h"
#include "game/frame/Core.h"
#include "game/frame/Scenes.h"
#include "game/story/EventManager.h"
#include "game/story/InteractivePoint.h"
#include "game/story/StoryData.h"
#include "game/story/Story_CharacterMove.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/Story_IPVisual.h"
#include "game/story/Story_ItemArrow.h"
#include "game/story/Story_ShopPage.h"
#include "game/story/Story_TaskBoard.h"
#include "game/ui/BlackPage.h"

namespace {

using namespace game;
using eng::testing::HeadlessWorld;

// Waits up to 1200 frames, 20 s at 60 a second, until the street has started and the black page is
// both clear and inactive. A tap made earlier could land on the page instead of a marker.
void openStreet(HeadlessWorld& w) {
    Scenes::Reset();
    content::registerAllScenes(w.engine());
    w.engine().loadScene("Story_City");
    ASSERT_TRUE(w.stepUntil([] {
        return Story_GamePlay::Instance && Story_GamePlay::Instance->hasStarted() && Core::Instance &&
               !Core::Instance->BlackPageRefrence->IsBlack() && !Core::Instance->BlackPageRefrence->BlackObject->activeSelf();
    }, 60 * 20));
}

bool w_scene(const char* name) { return eng::Engine::current().findScene(name) != nullptr; }

// Found by its path below the gameplay's object, so renaming or moving a level of the street's
// tree breaks these tests even if the point itself still works.
InteractivePoint& pointNamed(const std::string& name) {
    eng::GameObject* g = Story_GamePlay::Instance->gameObject().findChild("World/Street/Points/Point_" + name);
    EXPECT_NE(g, nullptr) << name;
    return *g->getComponent<InteractivePoint>();
}

// Taps the point's marker where the player sees it.
void tapMarker(HeadlessWorld& w, InteractivePoint& p) {
    // The step before the tap lets the marker settle, since its place on screen is read just once
    // and the tap goes to that spot.
    ASSERT_TRUE(p.HasMarker()) << p.Where;
    w.step();
    w.tap(p.Visual->MyRect->screenRect().center());
}

// Touches through the conversation on show until it has ended.
void talkThrough(HeadlessWorld& w, eng::Vec2 centre) {
    // Waits for the conversation to start before touching anything, so it can be called while the
    // character is still walking to the point. It then taps every 0.6 s, at most 60 times, and
    // leaves half a second for what follows the end. The centre passed in must fit the window's
    // size, as {640, 360} does for 1280 by 720.
    auto* cs = Conversation::ConversationSystem::Instance.get();
    ASSERT_NE(cs, nullptr);
    ASSERT_TRUE(w.stepUntil([&] { return cs->InConversation(); }, 60 * 20)) << "the conversation never started";
    for (int i = 0; i < 60 && cs->InConversation(); ++i) {
        w.stepSeconds(0.6f);
        w.tap(centre);
    }
    ASSERT_TRUE(w.stepUntil([&] { return !cs->InConversation(); }, 60 * 20));
    w.stepSeconds(0.5f);
}

// Reads the expected text from the episode's own data, so rewording a task does not break the
// test.
std::string taskOf(int checkpoint) {
    return StoryData::Instance->Episodes[0].CheckPoints[static_cast<std::size_t>(checkpoint)].InGameTask;
}

// Follows two points in a row. The shutter's conversation adds an event but the checkpoint is
// first checked after the bakery door, whose conversation takes it from 0 to 1 and changes the
// board.
TEST(PointsScene, TouchingAPointWalksNearTalksAnnouncesAndReachesTheNextTask) {
    HeadlessWorld w(1.0f / 60.0f, 5, 1280, 720);
    openStreet(w);
    auto* events = GameEvents::EventManager::Instance.get();
    ASSERT_EQ(StoryData::Instance->CurrentCheckPoint(), 0);

    InteractivePoint& shutter = pointNamed("Shutter");
    tapMarker(w, shutter);
    talkThrough(w, {640, 360});
    EXPECT_TRUE(events->IsExistEvent("Shop_Shutter_Open"));
    EXPECT_FALSE(shutter.gameObject().activeSelf()) << "the point hides once its end event holds";

    // The bakery's door is far off screen: an arrow points at its marker.
    InteractivePoint& door = pointNamed("BakeryDoor");
    ASSERT_TRUE(door.gameObject().activeInHierarchy());
    w.step(2);
    ASSERT_TRUE(door.HasMarker());
    ASSERT_TRUE(door.Visual->_arrow) << "an edge arrow for the off-screen point";
    EXPECT_GT(door.Visual->_arrow->_myRect->anchoredPosition().x, 0) << "on the left edge: the bakery lies left";

    tapMarker(w, door);
    // The walk is waited out separately because the place where the character stops has to be read
    // before the talk goes on.
    ASSERT_TRUE(w.stepUntil([] { return !Story_GamePlay::Instance->PlayerGoingToPos; }, 60 * 30));
    const float x = Story_GamePlay::Instance->MyCharacter->X();
    // He comes from the right, so he is expected at the door's x plus the size of NearPos.x,
    // whichever sign it was written with, give or take 0.25.
    EXPECT_NEAR(x, door.GetPos().x + std::fabs(door.NearPos.x), 0.25f) << "stopped near, on its own side";
    talkThrough(w, {640, 360});
    EXPECT_TRUE(events->IsExistEvent("Greeted_Baker"));
    EXPECT_EQ(StoryData::Instance->CurrentCheckPoint(), 1);
    // Time for the task board to finish its change, since the new text does not show at once.
    w.stepSeconds(2.0f);
    EXPECT_EQ(Story_GamePlay::Instance->gameObject().findChild("HUD/TaskBoard")->getComponent<Story_TaskBoard>()->ShownText(), taskOf(1));
    EXPECT_TRUE(Story_GamePlay::Instance->CanMove());
}

// The events and the checkpoint are set by hand so the story stands where the bread is on offer.
// Then the same Buy button is tried twice: with 10 coins it takes nothing and opens the coin shop,
// with 100 it takes the price of 30.
TEST(PointsScene, TheBakerSellsTheBreadOnlyForCoinsThePlayerHas) {
    HeadlessWorld w(1.0f / 60.0f, 5, 960, 720);
    openStreet(w);
    GameEvents::EventManager::Instance->AddEvent("Shop_Shutter_Open", false);
    GameEvents::EventManager::Instance->AddEvent("Greeted_Baker", false);
    StoryData::Instance->ReachCheckPoint(false);
    w.step(2);
    int shops = 0;
    auto& shopOwner = w.create("CurrencyShop");
    // The street has already put its own function in this hook, so it is taken out before the
    // counting one goes in.
    CoinSystem::OpenCurrencyShop.reset(); // a counting stand-in instead of the shop on the persistent root
    CoinSystem::OpenCurrencyShop.install(shopOwner, [&](int) { ++shops; });

    InteractivePoint& bread = pointNamed("Bread");
    Story_ShopPage* page = Story_GamePlay::Instance->ShopPage.get();
    eng::GameObject* buy = page->PageObj->findChild("Panel/Buy");
    ASSERT_NE(buy, nullptr);
    CoinSystem::SetCoin(10);
    tapMarker(w, bread);
    ASSERT_TRUE(w.stepUntil([&] { return page->IsAsking(); }, 60 * 30)) << "the purchase page opens after the walk";
    w.step(2);
    w.tap(eng::RectTransform::of(*buy).screenRect().center());
    // Being short of coins does not close the page, so the player can buy after getting more.
    EXPECT_TRUE(page->IsAsking());
    EXPECT_EQ(CoinSystem::Coin(), 10);
    EXPECT_EQ(shops, 1);

    CoinSystem::SetCoin(100);
    // Kept for both taps, because the first one may close the page and the button's place could no
    // longer be relied on. The second tap must not pay again: 100 - 30 is 70, a double charge
    // would leave 40.
    const eng::Vec2 at = eng::RectTransform::of(*buy).screenRect().center();
    w.tap(at);
    w.tap(at);
    EXPECT_EQ(CoinSystem::Coin(), 70) << "thirty coins, once";
    talkThrough(w, {480, 360});
    EXPECT_TRUE(GameEvents::EventManager::Instance->IsExistEvent("Bread_Bought"));
    EXPECT_EQ(StoryData::Instance->CurrentCheckPoint(), 2);
    EXPECT_TRUE(pointNamed("ShopDoor").gameObject().activeSelf()) << "the way to work opens";
    // The hook is static and its function refers to the local shops, so it must not stay installed
    // after the test returns.
    CoinSystem::OpenCurrencyShop.reset();
}

// The bench leads to a scene of its own on top of the street, and the street has to stay loaded
// and frozen beneath it until that scene ends.
TEST(PointsScene, TheBenchTellsAMemoryOnTopOfTheStreetAndGivesItBack) {
    HeadlessWorld w(1.0f / 60.0f, 5, 1560, 720);
    openStreet(w);
    GameEvents::EventManager::Instance->AddEvent("Shop_Shutter_Open", false);
    w.step(2);
    InteractivePoint& bench = pointNamed("Bench");
    ASSERT_TRUE(bench.gameObject().activeSelf());
    tapMarker(w, bench);
    // The wait covers the walk to the bench as well as the loading, up to 1800 frames in all.
    ASSERT_TRUE(w.stepUntil([] { return w_scene("Story_E00_BenchMemory"); }, 60 * 30)) << "the memory is loaded on top";
    EXPECT_FALSE(Story_GamePlay::Instance->CanMove()) << "the street waits frozen";
    // Two conversations, one after the other: touched through until the scene asks to end.
    for (int i = 0; i < 4 && !GameEvents::EventManager::Instance->IsExistEvent("Bench_Memory_Told"); ++i) talkThrough(w, {780, 360});
    // Both have to hold together: the scene may already be gone while the street is still frozen,
    // and the checks below need it given back.
    ASSERT_TRUE(w.stepUntil([] { return !w_scene("Story_E00_BenchMemory") && Story_GamePlay::Instance->CanMove(); }, 60 * 10));
    EXPECT_TRUE(GameEvents::EventManager::Instance->IsExistEvent("Bench_Memory_Told"));
    w.step(2);
    EXPECT_FALSE(bench.gameObject().activeSelf()) << "told once";
}

} // namespace
