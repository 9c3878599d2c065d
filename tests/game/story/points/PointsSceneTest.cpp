// The first episode's points on the street as the game builds it from its
// data: touched with the pointer, walked to, talked through, paid for, asked,
// with the task board following the checkpoints.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/Content.h"
#include "scenes/ui/UiKit.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/dialogue/MultiQuestionSystem.h"
#include "game/dialogue/UI_MultiQuestion_Button.h"
#include "engine/ui/Button.h"
#include "game/economy/CoinSystem.h"
#include "game/frame/Core.h"
#include "game/frame/Scenes.h"
#include "game/frame/MainManager.h"
#include "game/frame/Story_Database.h"
#include "game/story/additive/E01_EndCinematic.h"
#include "game/story/events/EventManager.h"
#include "game/ui/MessageBox.h"
#include "game/story/points/InteractivePoint.h"
#include "game/story/progress/StoryData.h"
#include "game/story/street/Story_CharacterMove.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/points/Story_IPVisual.h"
#include "game/story/points/Story_ItemArrow.h"
#include "game/story/points/Story_ShopPage.h"
#include "game/story/Story_TaskBoard.h"
#include "game/ui/BlackPage.h"

namespace {

using namespace game;
using eng::testing::HeadlessWorld;

// Loads the real street from the registered scenes and returns once it can be played. A test that
// needs saved progress has to write the prefs before this call.
void openStreet(HeadlessWorld& w) {
    Scenes::Reset();
    content::registerAllScenes(w.engine());
    w.engine().loadScene("Story_City");
    ASSERT_TRUE(w.stepUntil([] {
        // The instances are tested first, as they may not be there until the scene is up. The
        // black page must have faded and its object be off, so that the cover is gone before the
        // first tap.
        return Story_GamePlay::Instance && Story_GamePlay::Instance->hasStarted() && Core::Instance &&
               !Core::Instance->BlackPageRefrence->IsBlack() && !Core::Instance->BlackPageRefrence->BlackObject->activeSelf();
    }, 60 * 20));
}

// A plain function, so the lambdas without captures below can call it. It is true only while a
// scene of that name is loaded.
bool w_scene(const char* name) { return eng::Engine::current().findScene(name) != nullptr; }

// Points stand in the street or on the person they belong to.
InteractivePoint& pointNamed(const std::string& name) {
    // The true takes in inactive points too. The tests need that, as they look up points such as
    // ShopDoor to check that they are switched off.
    for (InteractivePoint* p : eng::Engine::current().findObjectsOfType<InteractivePoint>(true))
        if (p->gameObject().name() == "Point_" + name) return *p;
    // The function returns a reference and has nothing to give back here, so after noting the name
    // it ends the whole test program, not just one test.
    ADD_FAILURE() << "no point " << name;
    std::abort();
}

// Starts the street at checkpoint `c` with the events a play-through would hold there.
void resumeAt(HeadlessWorld& w, int c, std::initializer_list<const char*> events) {
    // The events go in before the checkpoints move, so the points see the full history once the
    // story has arrived.
    for (const char* e : events) GameEvents::EventManager::Instance->AddEvent(e, false);
    // Counts on from where the story is now: from 1 to 2 is a single call, and a story already at
    // or past the wanted checkpoint is left alone.
    for (int i = StoryData::Instance->CurrentCheckPoint(); i < c; ++i) StoryData::Instance->ReachCheckPoint(false);
    w.step(2);
}

// Taps the point's marker where the player sees it.
void tapMarker(HeadlessWorld& w, InteractivePoint& p) {
    // A point that is switched off, or that found the pool empty, has no marker, and the lines
    // below would have nothing to tap.
    ASSERT_TRUE(p.HasMarker()) << p.Where;
    w.step();
    // The place is read after a frame has run, so the tap goes where the marker is now and passes
    // through the same pointer input as a player's touch.
    w.tap(p.Visual->MyRect->screenRect().center());
}

// Touches through the conversation on show until it has ended.
void talkThrough(HeadlessWorld& w, eng::Vec2 centre) {
    auto* cs = Conversation::ConversationSystem::Instance.get();
    ASSERT_NE(cs, nullptr);
    // Up to twenty seconds, since the character may have to walk to the point before anyone
    // speaks.
    ASSERT_TRUE(w.stepUntil([&] { return cs->InConversation(); }, 60 * 20)) << "the conversation never started";
    // The limit of 200 touches, 0.6 seconds apart, is about two minutes of play. A conversation
    // that never ends then fails at the wait below instead of looping on.
    for (int i = 0; i < 200 && cs->InConversation(); ++i) {
        w.stepSeconds(0.6f);
        w.tap(centre);
    }
    ASSERT_TRUE(w.stepUntil([&] { return !cs->InConversation(); }, 60 * 20));
    // Half a second more for what follows a conversation, such as the next job of the point,
    // before the caller looks.
    w.stepSeconds(0.5f);
}

// The expected text is read from the first episode's own data, so a change of wording there does
// not break the test.
std::string taskOf(int checkpoint) {
    return StoryData::Instance->Episodes[0].CheckPoints[static_cast<std::size_t>(checkpoint)].InGameTask;
}

// Follows the story through its first three tasks: a tap starts a walk, the walk a conversation,
// and the end of the conversation sets an event that hides the point and moves the checkpoint on.
// The bakery then shows the same chain for a point that starts off screen.
TEST(PointsScene, TouchingAPointWalksNearTalksAnnouncesAndReachesTheNextTask) {
    HeadlessWorld w(1.0f / 60.0f, 5, 1280, 720);
    openStreet(w);
    auto* events = GameEvents::EventManager::Instance.get();
    ASSERT_EQ(StoryData::Instance->CurrentCheckPoint(), 0);
    EXPECT_FALSE(pointNamed("ShopDoor").gameObject().activeSelf()) << "the way to work waits for the day's errands";

    InteractivePoint& shutter = pointNamed("Shutter");
    tapMarker(w, shutter);
    talkThrough(w, {640, 360});
    EXPECT_TRUE(events->IsExistEvent("E01_01_Shutter_End"));
    EXPECT_FALSE(shutter.gameObject().activeSelf()) << "the point hides once its end event holds";
    EXPECT_EQ(StoryData::Instance->CurrentCheckPoint(), 1);
    // Time for the task board to change over to the new text before it is compared.
    w.stepSeconds(2.0f);
    EXPECT_EQ(Story_GamePlay::Instance->gameObject().findChild("HUD/TaskBoard")->getComponent<Story_TaskBoard>()->ShownText(), taskOf(1));
    EXPECT_TRUE(pointNamed("Ahmadi").gameObject().activeInHierarchy()) << "the neighbour is next";

    // The bakery is far off screen: an arrow points at its marker.
    resumeAt(w, 2, {"E01_02_Ahmadi_End"});
    InteractivePoint& bakery = pointNamed("Bakery");
    ASSERT_TRUE(bakery.gameObject().activeInHierarchy());
    w.step(2);
    ASSERT_TRUE(bakery.HasMarker());
    ASSERT_TRUE(bakery.Visual->_arrow) << "an edge arrow for the off-screen point";
    // The position is measured from the arrow's anchor. At the left edge a positive x means
    // inwards, so the arrow is on the screen and not beyond it.
    EXPECT_GT(bakery.Visual->_arrow->_myRect->anchoredPosition().x, 0) << "on the left edge: the bakery lies left";

    tapMarker(w, bakery);
    ASSERT_TRUE(w.stepUntil([] { return !Story_GamePlay::Instance->PlayerGoingToPos; }, 60 * 30));
    const float x = Story_GamePlay::Instance->MyCharacter->X();
    // The player comes from the right, so he stops at the point's x plus the size of NearPos.x.
    // The quarter unit allows for the last step of the walk.
    EXPECT_NEAR(x, bakery.GetPos().x + std::fabs(bakery.NearPos.x), 0.25f) << "stopped near, on its own side";
    talkThrough(w, {640, 360});
    EXPECT_TRUE(events->IsExistEvent("E01_03_Baker_End"));
    // The purchase is the next job of the same point, so the page opens without another tap.
    EXPECT_TRUE(Story_GamePlay::Instance->ShopPage->IsAsking()) << "the greeting leads to the bread";
}

// The bread costs 30 coins. The test goes through too few coins, enough coins with a double tap,
// and a reload between the payment and the end of the point, and the bread may be charged once in
// all of it.
TEST(PointsScene, TheBakerSellsTheBreadOnceForCoinsThePlayerHas) {
    HeadlessWorld w(1.0f / 60.0f, 5, 960, 720);
    openStreet(w);
    resumeAt(w, 2, {"E01_01_Shutter_End", "E01_02_Ahmadi_End"});
    int shops = 0;
    auto& shopOwner = w.create("CurrencyShop");
    CoinSystem::OpenCurrencyShop.reset(); // a counting stand-in instead of the shop on the persistent root
    CoinSystem::OpenCurrencyShop.install(shopOwner, [&](int) { ++shops; });

    InteractivePoint& bakery = pointNamed("Bakery");
    Story_ShopPage* page = Story_GamePlay::Instance->ShopPage.get();
    eng::GameObject* buy = page->PageObj->findChild("Panel/Buy");
    ASSERT_NE(buy, nullptr);
    // Ten coins against a price of thirty: the page must open all the same and show that the coins
    // are short.
    CoinSystem::SetCoin(10);
    tapMarker(w, bakery);
    talkThrough(w, {480, 360});
    ASSERT_TRUE(w.stepUntil([&] { return page->IsAsking(); }, 60 * 30)) << "the purchase page opens after the greeting";
    w.step(2);
    // Short: told before any tap, the price greyed; the tap offers the shop and takes nothing.
    eng::Text* shortLine = page->_textShort.get();
    ASSERT_NE(shortLine, nullptr);
    EXPECT_TRUE(page->ShowsShortOfCoins());
    EXPECT_TRUE(shortLine->gameObject().activeInHierarchy());
    // The colour is kept for a comparison later on, so the test does not fix which grey the page
    // uses.
    const eng::Color greyed = page->_textPrice->color();
    EXPECT_EQ(shops, 0) << "nothing opens before the player asks";
    w.tap(eng::RectTransform::of(*buy).screenRect().center());
    EXPECT_TRUE(page->IsAsking());
    EXPECT_EQ(CoinSystem::Coin(), 10);
    // The tap was answered with the shop: the page is still open and the ten coins are untouched.
    EXPECT_EQ(shops, 1);

    // Coins come in while the page is up (bought in the shop): the price lights again.
    CoinSystem::SetCoin(100);
    // One frame is enough for the open page to notice the new balance; it is neither closed nor
    // opened again.
    w.step(1);
    EXPECT_FALSE(page->ShowsShortOfCoins());
    EXPECT_FALSE(shortLine->gameObject().activeInHierarchy());
    const eng::Color lit = page->_textPrice->color();
    // The differences of the three channels are added up, so a clear change in any one of them is
    // enough.
    EXPECT_GT(std::fabs(lit.r - greyed.r) + std::fabs(lit.g - greyed.g) + std::fabs(lit.b - greyed.b), 0.05f)
        << "no longer greyed";
    // Read once before the first tap, because that tap may change the page. Both taps then land on
    // the same spot, like a quick double touch.
    const eng::Vec2 at = eng::RectTransform::of(*buy).screenRect().center();
    w.tap(at);
    w.tap(at);
    // From 100 coins one payment leaves 70; a second would have left 40.
    EXPECT_EQ(CoinSystem::Coin(), 70) << "thirty coins, once";
    // The game stops during the baker's thanks: the street restarts the checkpoint.
    ASSERT_TRUE(w.stepUntil([] { return Conversation::ConversationSystem::Instance->InConversation(); }, 60 * 10));
    // The street is loaded again after the coins have gone but before the point has finished, so
    // the payment has to be remembered without the checkpoint having moved.
    w.engine().loadScene("Story_City");
    ASSERT_TRUE(w.stepUntil([] { return Story_GamePlay::Instance && Story_GamePlay::Instance->hasStarted(); }, 60 * 10));
    w.step(2);
    // Still 2: paying alone does not move the story, which waits for the point to end.
    ASSERT_EQ(StoryData::Instance->CurrentCheckPoint(), 2);
    // The conversation screen outlives the street here (a real stop ends it):
    // its thanks are touched through first, or the point would be refused.
    if (Conversation::ConversationSystem::Instance->InConversation()) talkThrough(w, {480, 360});
    tapMarker(w, pointNamed("Bakery"));
    // At most three conversations, stopping as soon as the purchase is announced, so the test does
    // not fix how many are played on the second visit.
    for (int i = 0; i < 3 && !GameEvents::EventManager::Instance->IsExistEvent("Buy_Bread"); ++i) talkThrough(w, {480, 360});
    EXPECT_FALSE(Story_GamePlay::Instance->ShopPage->IsAsking()) << "paid for already: not asked again";
    EXPECT_EQ(CoinSystem::Coin(), 70) << "not charged twice";
    EXPECT_TRUE(GameEvents::EventManager::Instance->IsExistEvent("Buy_Bread"));
    EXPECT_EQ(StoryData::Instance->CurrentCheckPoint(), 3);
    EXPECT_TRUE(pointNamed("AhmadiBread").gameObject().activeInHierarchy()) << "the bread goes to the neighbour";
    // The handler counts into a local variable of this test and the hook is static, so it has to
    // go before the function returns.
    CoinSystem::OpenCurrencyShop.reset();
}

// Each round taps one topic and talks it through, until the question closes by itself. Only then
// may its event be set and the checkpoint go from 4 to 5.
TEST(PointsScene, TheTeachersQuestionPlaysEveryTopicAndReachesTheNextTask) {
    HeadlessWorld w(1.0f / 60.0f, 5, 1280, 720);
    openStreet(w);
    resumeAt(w, 4, {"E01_01_Shutter_End", "E01_02_Ahmadi_End", "Buy_Bread", "E01_05_Ahmadi_Bread_End"});
    InteractivePoint& rezaei = pointNamed("Rezaei");
    tapMarker(w, rezaei);
    auto* q = MultiQuestion::MultiQuestionSystem::Instance.get();
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(w.stepUntil([&] { return q->IsOpen(); }, 60 * 30)) << "the question opens once he is reached";
    // At most six rounds, so a question that keeps offering topics fails at the wait after the
    // loop.
    for (int topic = 0; topic < 6 && q->IsOpen(); ++topic) {
        // Waits for a topic that can be tapped or for the question to close. Without the second
        // way out, the round after the last topic would wait in vain and fail.
        ASSERT_TRUE(w.stepUntil([&] {
            for (const auto& b : q->Buttons())
                if (b && b->MyButton && b->MyButton->isInteractable() && b->gameObject().activeInHierarchy()) return true;
            return !q->IsOpen();
        }, 60 * 10));
        for (const auto& b : q->Buttons()) {
            // A topic has to be both interactable and visible; a button that is merely in the list
            // may be neither.
            if (b && b->MyButton && b->MyButton->isInteractable() && b->gameObject().activeInHierarchy()) {
                w.step(20);
                w.tap(eng::RectTransform::of(b->MyButton->gameObject()).screenRect().center());
                // One topic a round: the tap may change what the buttons offer, so the list is
                // read afresh next time.
                break;
            }
        }
        // The talk may already be running or may need a moment to begin. If none starts within
        // three seconds, the round ends without one and the loop looks at the question again.
        if (Conversation::ConversationSystem::Instance->InConversation() ||
            w.stepUntil([] { return Conversation::ConversationSystem::Instance->InConversation(); }, 60 * 3))
            talkThrough(w, {900, 360});
    }
    ASSERT_TRUE(w.stepUntil([&] { return !q->IsOpen(); }, 60 * 10));
    EXPECT_TRUE(GameEvents::EventManager::Instance->IsExistEvent("E01_Rezaei_Asked"));
    EXPECT_EQ(StoryData::Instance->CurrentCheckPoint(), 5);
    EXPECT_TRUE(Story_GamePlay::Instance->CanMove());
}

// The memory is a second scene loaded over the street, which stays loaded and frozen underneath.
// Camera, view, player position, backdrop and wallet are noted on the way in and have to be the
// same again on the way out.
TEST(PointsScene, TheBenchTellsAMemoryOnTopOfTheStreetAndGivesItBack) {
    HeadlessWorld w(1.0f / 60.0f, 5, 1560, 720);
    openStreet(w);
    resumeAt(w, 10, {"E01_10_Maryam_Photos_End"});
    // The teacher walks over to the bench, where he tells it.
    eng::GameObject* teacher = Story_GamePlay::Instance->gameObject().findChild("World/Street/Cast/Rezaei");
    ASSERT_NE(teacher, nullptr);
    // Four seconds for the teacher's walk. His place is checked first, since the point is tapped
    // where he should be sitting.
    w.stepSeconds(4.0f);
    EXPECT_NEAR(teacher->transform().position().x, 5.1f, 0.05f);
    InteractivePoint& bench = pointNamed("Bench");
    ASSERT_TRUE(bench.gameObject().activeSelf());
    tapMarker(w, bench);
    ASSERT_TRUE(w.stepUntil([] { return !Story_GamePlay::Instance->PlayerGoingToPos; }, 60 * 30));
    // Taken before the memory loads, while the main camera is still the street's, to tell the two
    // apart later.
    eng::Camera* street = eng::Camera::main();
    ASSERT_NE(street, nullptr);
    eng::Image* dim = Conversation::ConversationSystem::Instance->Backdrop.get();
    ASSERT_NE(dim, nullptr);
    // The backdrop belongs to the conversation system that both scenes use. The memory changes its
    // alpha, so the street's value is kept to check that it is put back.
    const float dimmed = dim->color().a;
    ASSERT_TRUE(w.stepUntil([] { return w_scene("Story_E01_Memory"); }, 60 * 30)) << "the memory is loaded on top";
    EXPECT_FALSE(Story_GamePlay::Instance->CanMove()) << "the street waits frozen";
    ASSERT_TRUE(w.stepUntil([] { return Conversation::ConversationSystem::Instance->InConversation(); }, 60 * 10));
    EXPECT_FALSE(CoinSystem::Instance->IsVisible()) << "the wallet is put away under the memory";
    // Noted after the walk is over and the street is frozen, so any later difference was caused by
    // the memory.
    const eng::Vec3 streetView = street->gameObject().transform().position();
    const float playerX = Story_GamePlay::Instance->MyCharacter->X();

    // The street of thirty years ago, through its own camera: the grandfather at the
    // shop and the teacher young (his avatar is bald, with glasses).
    eng::Camera* memory = eng::Camera::main();
    ASSERT_NE(memory, nullptr);
    EXPECT_NE(memory, street) << "the street's camera steps aside";
    eng::Scene* memoryScene = eng::Engine::current().findScene("Story_E01_Memory");
    // A scene may have several roots and findChild searches below one object, so each root is
    // tried in turn. A null result means that no root has the path, which the check for the
    // glasses relies on.
    auto inMemory = [&](const std::string& name) -> eng::GameObject* {
        for (std::size_t i = 0; i < memoryScene->rootCount(); ++i)
            if (eng::GameObject* g = memoryScene->root(i).findChild(name)) return g;
        return nullptr;
    };
    EXPECT_NE(inMemory("World/Grandfather"), nullptr);
    eng::GameObject* young = inMemory("World/YoungTeacher");
    ASSERT_NE(young, nullptr);
    EXPECT_NE(young->findChild("Figure/Body/Hair"), nullptr) << "dark hair where today he is bald";
    EXPECT_EQ(young->findChild("Figure/Body/Glasses"), nullptr) << "no glasses yet";
    EXPECT_EQ(memory->gameObject().scene(), memoryScene);
    EXPECT_LT(dim->color().a, dimmed) << "the old street is seen, hardly dimmed, under the talk";

    // Keys do not walk the player off while the memory is told.
    w.keyDown("Left");
    // A full second with the key held down, long enough for even a slow step to show in the exact
    // comparison of x.
    w.stepSeconds(1.0f);
    w.keyUp("Left");
    EXPECT_FLOAT_EQ(Story_GamePlay::Instance->MyCharacter->X(), playerX);

    // Two conversations, one after the other: touched through until the scene asks to end.
    for (int i = 0; i < 4 && !GameEvents::EventManager::Instance->IsExistEvent("E01_Memory_Told"); ++i) talkThrough(w, {780, 360});
    // Both are needed: the memory has to be unloaded and the street released, and the checks below
    // read the state after the two.
    ASSERT_TRUE(w.stepUntil([] { return !w_scene("Story_E01_Memory") && Story_GamePlay::Instance->CanMove(); }, 60 * 10));
    EXPECT_TRUE(GameEvents::EventManager::Instance->IsExistEvent("E01_Memory_Told"));
    EXPECT_EQ(eng::Camera::main(), street) << "back to today's street";
    EXPECT_EQ(street->gameObject().transform().position(), streetView) << "where it was";
    EXPECT_FLOAT_EQ(Story_GamePlay::Instance->MyCharacter->X(), playerX);
    EXPECT_FLOAT_EQ(dim->color().a, dimmed) << "the street's conversations dim as before";
    EXPECT_EQ(StoryData::Instance->CurrentCheckPoint(), 11);
    EXPECT_TRUE(CoinSystem::Instance->IsVisible()) << "and back with the street";
    // Two frames for the bench to see that its event is now held and to switch itself off.
    w.step(2);
    EXPECT_FALSE(bench.gameObject().activeSelf()) << "told once";
}

// Covers the two ends of the day: the return from the shop's round, which the street notes when it
// loads, and the closing of the shop, which pays, marks the episode done, plays the films and
// leads into the next episode.
TEST(PointsScene, TheDaysEndPaysPlaysTheClosingFilmsAndComesBackToTheStreet) {
    HeadlessWorld w(1.0f / 60.0f, 5, 1280, 720);
    openStreet(w);
    resumeAt(w, 6, {"E01_07_Farid_Work_End"});
    MainManager::SetIsShowIntro(true); // the opening film was seen on the way here
    // Back from the round that the shop's door started.
    MainManager::Instance->MarketGamePlayed = true;
    // The flag is read as the street starts, so the scene is loaded again. That start turns it
    // into the event and into one checkpoint, from 6 to 7.
    w.engine().loadScene("Story_City");
    ASSERT_TRUE(w.stepUntil([] { return Story_GamePlay::Instance && Story_GamePlay::Instance->hasStarted(); }, 60 * 10));
    w.step(2);
    EXPECT_TRUE(GameEvents::EventManager::Instance->IsExistEvent("E01_FirstDay_Done"));
    EXPECT_EQ(StoryData::Instance->CurrentCheckPoint(), 7);
    // The flag is cleared once used, or each later load of the street would count the same round
    // again.
    EXPECT_FALSE(MainManager::Instance->MarketGamePlayed) << "noted once";

    resumeAt(w, 11, {"E01_Memory_Told"});
    // Read just before the shop is closed, so the 500 is measured against what the player has at
    // that moment.
    const int coins = CoinSystem::Coin();
    InteractivePoint& close = pointNamed("CloseShop");
    tapMarker(w, close);
    talkThrough(w, {640, 360});
    ASSERT_TRUE(w.stepUntil([] { return eng::Engine::current().findScene("Story_E01_EndCinematic") != nullptr; }, 60 * 10));
    // Paid by the time the film scene is loaded, so cutting the films short does not cost the
    // player the reward.
    EXPECT_EQ(CoinSystem::Coin(), coins + 500);
    ASSERT_NE(Story_Database::Instance.get(), nullptr);
    EXPECT_TRUE(Story_Database::Instance->Episodes[0].Done()) << "done before the films, which may be cut short";
    // Two films of five seconds, then the closing message.
    ASSERT_TRUE(w.stepUntil([] { return MessageBox::Instance && MessageBox::Instance->IsShowing(); }, 60 * 12));
    // The episode's own closing lines, and the story goes on with the next episode.
    const std::shared_ptr<const StoryData::Episode> ended = StoryData::EpisodeEnded();
    ASSERT_NE(ended, nullptr);
    ASSERT_EQ(ended->EndLines.size(), 2u);
    // The expected line goes through the same fa() conversion as the text on show; the raw line
    // from the data could differ from it.
    EXPECT_EQ(MessageBox::Instance->UpLineText->text(), content::ui::fa(ended->EndLines[0]));
    EXPECT_TRUE(StoryData::IsEpisodeDone("City", ended->Name));
    w.step(30);
    MessageBox::Instance->OnOkClick();
    ASSERT_TRUE(w.stepUntil([] { return Story_GamePlay::Instance && Story_GamePlay::Instance->hasStarted(); }, 60 * 10));
    // The street comes back in the second episode, at its first checkpoint, and the story is not
    // at its end because there is an episode left to play.
    EXPECT_EQ(StoryData::Instance->CurrentEpisode(), 1);
    EXPECT_EQ(StoryData::Instance->CurrentCheckPoint(), 0);
    EXPECT_FALSE(StoryData::Instance->IsEnd());
}

// Amir's talk is one no task asks for: a game resumed past it still offers it
// to a player who never had it, and not to one who did.
TEST(PointsScene, ATalkTheStoryDoesNotNeedStaysOnOfferAfterAResumeUntilThePlayerHasHadIt) {
    struct Case {
        const char* name;
        bool had;
    };
    // Each case has a world of its own, gone at the end of the round, so the street is loaded from
    // the start both times.
    for (const Case& c : {Case{"never talked to him", false}, Case{"talked to him before the stop", true}}) {
        SCOPED_TRACE(c.name);
        HeadlessWorld w(1.0f / 60.0f, 5, 1280, 720);
        // Written before the street opens, because the progress is read while it loads. The talk
        // is therefore tested as after a real resume, not with events added by hand.
        w.prefs().setInt("-City_Story_CurrentEpisode", 0);
        w.prefs().setInt("-City_Story_CurrentCheckPoint", 9);
        // The key holds the end event in lower case, e01_13_amir_end, yet the check below finds it
        // as E01_13_Amir_End. Only talks the player has had leave such an entry.
        if (c.had) w.prefs().setInt("-City_Story_Had_e01_13_amir_end", 1);
        openStreet(w);
        ASSERT_EQ(StoryData::Instance->CurrentCheckPoint(), 9);
        EXPECT_EQ(GameEvents::EventManager::Instance->IsExistEvent("E01_13_Amir_End"), c.had);
        // The point is on offer exactly when its end event is not held: without the saved entry it
        // stands in the street, with it the point is switched off.
        EXPECT_EQ(pointNamed("Amir").gameObject().activeSelf(), !c.had);
    }
}

} // namespace
