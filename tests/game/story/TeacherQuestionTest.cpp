// The teacher's question in the street as the game builds it: his marker
// touched, the character walks up to him, turns to him and stands frozen
// while his topics are open; the "..." button lets the player walk again, and
// the closing reaches the next task.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/Content.h"
#include "game/story/events/EventManager.h"
#include "game/story/points/InteractivePoint.h"
#include "game/story/progress/StoryData.h"
#include "game/story/points/Story_IPVisual.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/dialogue/MultiQuestionData.h"
#include "game/dialogue/MultiQuestionSystem.h"
#include "game/dialogue/UI_MultiQuestion_Button.h"
#include "game/frame/Core.h"
#include "game/frame/Scenes.h"
#include "game/story/street/Story_CharacterBody.h"
#include "game/story/street/Story_CharacterMove.h"
#include "game/story/Story_GamePlay.h"
#include "game/ui/BlackPage.h"

using namespace game;

TEST(TeacherQuestion, TouchedInTheStreetHeIsAskedWithTheCharacterTurnedToHimAndFrozenUntilItCloses) {
    eng::testing::HeadlessWorld w;
    Scenes::Reset();
    MultiQuestion::MultiQuestionData::ClearCache();
    content::registerAllScenes(w.engine());
    w.engine().loadScene("Story_City");
    ASSERT_TRUE(w.stepUntil([] {
        return Story_GamePlay::Instance && Story_GamePlay::Instance->hasStarted() && Core::Instance &&
               !Core::Instance->BlackPageRefrence->IsBlack() && !Core::Instance->BlackPageRefrence->BlackObject->activeSelf();
    }, 60 * 20));
    Story_GamePlay& gameplay = *Story_GamePlay::Instance;
    // Where the story asks for him: the bread is with the neighbour.
    for (const char* e : {"E01_01_Shutter_End", "E01_02_Ahmadi_End", "Buy_Bread", "E01_05_Ahmadi_Bread_End"})
        GameEvents::EventManager::Instance->AddEvent(e, false);
    for (int i = 0; i < 4; ++i) StoryData::Instance->ReachCheckPoint(false);
    w.step(3);
    eng::GameObject* teacher = gameplay.gameObject().findChild("World/Street/Cast/Rezaei");
    ASSERT_NE(teacher, nullptr);
    InteractivePoint* point = teacher->findChild("Point_Rezaei")->getComponent<InteractivePoint>();
    ASSERT_TRUE(point->HasMarker());
    const float neighbourX = teacher->transform().position().x;
    ASSERT_GT(neighbourX, gameplay.MyCharacter->X()) << "he stands to the right of where the player starts";
    EXPECT_TRUE(MultiQuestion::MultiQuestionSystem::CharacterLookAtPoint.installed()) << "the street turns its character";
    gameplay.MyCharacter->SetForward(false); // looking away from him

    // A touch on his marker.
    const eng::Vec2 onScreen = point->Visual->MyRect->screenRect().center();
    w.tap(onScreen);
    MultiQuestion::MultiQuestionSystem* q = MultiQuestion::MultiQuestionSystem::Instance.get();
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(w.stepUntil([&] { return q->IsOpen(); }, 60 * 10)) << "the question opens once the character is there";
    EXPECT_NEAR(gameplay.MyCharacter->X(), neighbourX - std::fabs(point->NearPos.x), 0.3f) << "stands by his side";
    EXPECT_GT(gameplay.MyCharacter->MyDriver->transform().localScale().x, 0.0f) << "turned towards him";
    EXPECT_FALSE(gameplay.CanMove());
    ASSERT_EQ(q->Buttons().size(), 4u) << "three topics and the way out";

    // A touch on the street while the question is open does not start a second one or walk.
    w.step(90);
    const float standing = gameplay.MyCharacter->X();
    w.tap(onScreen);
    w.step(10);
    EXPECT_NEAR(gameplay.MyCharacter->X(), standing, 0.01f);

    // Ask about the grandfather, then leave with "...".
    w.tap(eng::RectTransform::of(q->Buttons()[0]->MyButton->gameObject()).screenRect().center());
    auto* conversation = Conversation::ConversationSystem::Instance.get();
    ASSERT_TRUE(w.stepUntil([&] { return conversation->InConversation(); }, 60));
    for (int i = 0; i < 400 && conversation->InConversation(); ++i) w.tap({640, 300});
    ASSERT_FALSE(conversation->InConversation());
    ASSERT_TRUE(q->IsOpen());
    EXPECT_FALSE(gameplay.CanMove()) << "still frozen between topics";
    w.stepSeconds(1.2f);
    EXPECT_FALSE(q->Buttons()[0]->IsEnabled);
    w.tap(eng::RectTransform::of(q->Buttons()[3]->MyButton->gameObject()).screenRect().center());
    w.step(2);
    EXPECT_FALSE(q->IsOpen());
    EXPECT_TRUE(gameplay.CanMove()) << "free to walk again";
    EXPECT_TRUE(GameEvents::EventManager::Instance->IsExistEvent("E01_Rezaei_Asked"));
    EXPECT_EQ(StoryData::Instance->CurrentCheckPoint(), 5) << "asked: the next task";
    Scenes::Reset();
    MultiQuestion::MultiQuestionData::ClearCache();
}
