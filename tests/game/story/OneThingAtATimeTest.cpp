// One thing at a time on the real street: while a point's job is pending, the
// character walks to a point or something else holds the street, touches that
// would start a second thing are refused, and a job refused is not done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/frame/Core.h"
#include "game/frame/Scenes.h"
#include "game/story/events/EventManager.h"
#include "game/story/points/InteractivePoint.h"
#include "game/story/progress/StoryData.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/points/Story_IPVisual.h"
#include "game/story/companions/Story_Companion.h"
#include "game/story/points/Story_ShopPage.h"
#include "game/ui/BlackPage.h"
#include "game/ui/MessageBox.h"
#include "scenes/Content.h"

namespace {

using namespace game;
using eng::testing::HeadlessWorld;

// The events a play-through holds before each checkpoint.
const std::vector<std::vector<const char*>> kEventsAt = {
    {"E01_01_Shutter_End"}, {"E01_02_Ahmadi_End"}, {"E01_03_Baker_End", "Buy_Bread"}, {"E01_05_Ahmadi_Bread_End"},
    {"E01_Rezaei_Asked"},   {"E01_07_Farid_Work_End"}, {"E01_Went_To_Work", "E01_FirstDay_Done"}};

// Loads the real street, waits up to 1200 frames for it to start and the black page to clear, then
// brings the story forward. For checkpoint 2 it adds the events of rows 0 and 1 and moves on until
// 2 is current. The table has seven rows, so 7 is the highest checkpoint that can be asked for.
void openStreetAt(HeadlessWorld& w, int checkpoint) {
    Scenes::Reset();
    content::registerAllScenes(w.engine());
    w.engine().loadScene("Story_City");
    ASSERT_TRUE(w.stepUntil([] {
        return Story_GamePlay::Instance && Story_GamePlay::Instance->hasStarted() && Core::Instance &&
               !Core::Instance->BlackPageRefrence->IsBlack() && !Core::Instance->BlackPageRefrence->BlackObject->activeSelf();
    }, 60 * 20));
    for (int c = 0; c < checkpoint; ++c)
        for (const char* e : kEventsAt[static_cast<std::size_t>(c)]) GameEvents::EventManager::Instance->AddEvent(e, false);
    for (int i = StoryData::Instance->CurrentCheckPoint(); i < checkpoint; ++i) StoryData::Instance->ReachCheckPoint(false);
    w.step(3);
}

// Searches inactive objects too, so a hidden point can be found and its state checked. It has to
// return a reference, so a missing name ends the whole run after the failure is noted.
InteractivePoint& pointNamed(const std::string& name) {
    for (InteractivePoint* p : eng::Engine::current().findObjectsOfType<InteractivePoint>(true))
        if (p->gameObject().name() == "Point_" + name) return *p;
    ADD_FAILURE() << "no point " << name;
    std::abort();
}

// Matched by the companion's Name field, not by the name of its object as the points are.
Story_Companion& javad() {
    for (Story_Companion* c : eng::Engine::current().findObjectsOfType<Story_Companion>(true))
        if (c->Name == "Javad") return *c;
    ADD_FAILURE() << "no Javad in the street";
    std::abort();
}

// Taps the point's marker and checks the character sets off towards it.
void tapAndWalk(HeadlessWorld& w, InteractivePoint& p) {
    ASSERT_TRUE(p.HasMarker()) << p.Where;
    // One step lets the marker take its place on screen before its centre is read for the tap.
    w.step();
    w.tap(p.Visual->MyRect->screenRect().center());
    w.step();
    // A failed ASSERT in a helper leaves the helper, not the test, so the steps after a failed tap
    // still run and may add failures of their own.
    ASSERT_TRUE(Story_GamePlay::Instance->PlayerGoingToPos) << "the point is far enough for a walk";
}

// Gives the walk up to 1800 frames. The two steps after it let the job begin, or be refused,
// before the caller looks.
void arrive(HeadlessWorld& w) {
    ASSERT_TRUE(w.stepUntil([] { return !Story_GamePlay::Instance->PlayerGoingToPos; }, 60 * 30));
    w.step(2);
}

// Clicks every 20th frame for at most 900 frames, so up to 45 clicks. With no conversation on it
// passes straight through, which is why a caller that expects one checks InConversation first.
void talkThrough(HeadlessWorld& w) {
    auto* talk = Conversation::ConversationSystem::Instance.get();
    for (int i = 0; i < 900 && talk->InConversation(); ++i) {
        if (i % 20 == 0) talk->OnClickOnScreen();
        w.step();
    }
    ASSERT_FALSE(talk->InConversation());
    w.step(2);
}

// The tag is refused while the walk is on, and the refusal must not disturb the walk: on arrival
// his own conversation still plays, adds its event and takes the story from 7 to 8.
TEST(OneThingAtATime, JavadsTagDuringTheWalkToHimIsRefusedAndHisConversationStillCounts) {
    HeadlessWorld w(1.0f / 60.0f, 5, 1280, 720);
    openStreetAt(w, 7);
    auto* events = GameEvents::EventManager::Instance.get();
    tapAndWalk(w, pointNamed("Javad"));
    eng::Log::Capture log;
    // Called directly in place of a tap on his tag, so the refusal comes from the street's rules
    // and not from a tap that missed.
    javad().BuyStage(1);
    w.step(2);
    EXPECT_TRUE(log.contains("refused: the character is walking to a point"));
    EXPECT_FALSE(Conversation::ConversationSystem::Instance->InConversation()) << "no purchase talk during the walk";
    EXPECT_FALSE(Story_GamePlay::Instance->ShopPage->IsAsking());

    arrive(w);
    ASSERT_TRUE(Conversation::ConversationSystem::Instance->InConversation()) << "his own conversation plays on arrival";
    talkThrough(w);
    EXPECT_TRUE(events->IsExistEvent("E01_08_Javad_End"));
    EXPECT_EQ(StoryData::Instance->CurrentCheckPoint(), 8);
    w.step(3);
    EXPECT_TRUE(pointNamed("Photos").gameObject().activeInHierarchy()) << "the photo point follows Javad's conversation";
}

// The same button is tried at two moments with two different reasons to refuse it: first the walk,
// then the conversation that the arrival has started.
TEST(OneThingAtATime, TheShopButtonDuringAWalkToAPointIsRefused) {
    HeadlessWorld w(1.0f / 60.0f, 5, 960, 720);
    openStreetAt(w, 2);
    tapAndWalk(w, pointNamed("Bakery"));
    eng::Log::Capture log;
    Story_GamePlay::Instance->OnUiClickMarket();
    EXPECT_TRUE(log.contains("the shop button refused: the character is walking to a point"));
    EXPECT_FALSE(MessageBox::Instance->IsShowing()) << "no shop question over the coming conversation";
    arrive(w);
    EXPECT_TRUE(Conversation::ConversationSystem::Instance->InConversation());
    Story_GamePlay::Instance->OnUiClickMarket();
    EXPECT_FALSE(MessageBox::Instance->IsShowing()) << "nor during the conversation";
}

// The touch itself was accepted, so the check has to be made again when the character arrives. The
// refused job lets go of CurrentPoint but leaves the point active and the event and checkpoint as
// they were, so the point can be touched again.
TEST(OneThingAtATime, AJobIsNotStartedOnArrivalUnderSomethingElseAndThePointStays) {
    HeadlessWorld w(1.0f / 60.0f, 5, 1280, 720);
    openStreetAt(w, 2);
    InteractivePoint& bakery = pointNamed("Bakery");
    tapAndWalk(w, bakery);
    // Something else takes the street during the walk.
    MessageBox::Instance->AskMeessage("?", "", [](bool) {});
    // Opened before the arrival because the refusal is logged in the steps that arrive takes.
    eng::Log::Capture log;
    arrive(w);
    EXPECT_TRUE(log.contains("refused on arrival: a message is open"));
    EXPECT_FALSE(Conversation::ConversationSystem::Instance->InConversation());
    EXPECT_FALSE(Story_GamePlay::Instance->CurrentPoint);
    EXPECT_TRUE(bakery.gameObject().activeInHierarchy());
    EXPECT_FALSE(GameEvents::EventManager::Instance->IsExistEvent("E01_03_Baker_End"));
    EXPECT_EQ(StoryData::Instance->CurrentCheckPoint(), 2);
}

TEST(OneThingAtATime, AConversationJobRefusedByAPlayingConversationIsNotDone) {
    HeadlessWorld w(1.0f / 60.0f, 5, 1280, 720);
    openStreetAt(w, 7);
    InteractivePoint& javadPoint = pointNamed("Javad");
    auto* talk = Conversation::ConversationSystem::Instance.get();
    // Started on the conversation system itself, so a conversation is on without any point being
    // current.
    talk->PlayConversation(javad().Deals.at(0).Conversation, {});
    ASSERT_TRUE(talk->InConversation());
    // The playing conversation may hold a freeze of its own, so the stack is compared with its
    // size at this moment. That it is empty can be expected after the talk has ended.
    const std::size_t frozen = Story_GamePlay::Instance->lastCharacterState.size();
    // Walked into (as a trigger would): no touch to refuse, so the job itself is.
    Story_GamePlay::Instance->SetCurrentZone(javadPoint, true);
    EXPECT_FALSE(GameEvents::EventManager::Instance->IsExistEvent("E01_08_Javad_End")) << "nothing announced";
    EXPECT_EQ(StoryData::Instance->CurrentCheckPoint(), 7) << "no checkpoint on a refused job";
    // A refused job does not count as a use of the point.
    EXPECT_EQ(javadPoint.counter, 0);
    EXPECT_TRUE(javadPoint.gameObject().activeInHierarchy());
    EXPECT_LE(Story_GamePlay::Instance->lastCharacterState.size(), frozen) << "no freeze left behind";
    talkThrough(w);
    EXPECT_TRUE(Story_GamePlay::Instance->lastCharacterState.empty());
    EXPECT_TRUE(Story_GamePlay::Instance->CanMove());
}

} // namespace
