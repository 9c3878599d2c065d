// The neighbour's question in the street as the game builds it: touched, the
// character walks up to him, turns to him and stands frozen while his topics
// are open; the "..." button lets the player walk again.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/story/StoryNeighbour.h"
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
#include "game/story/Story_CharacterBody.h"
#include "game/story/Story_CharacterMove.h"
#include "game/story/Story_GamePlay.h"
#include "game/ui/BlackPage.h"

using namespace game;

TEST(NeighbourQuestion, TouchedInTheStreetSheIsAskedWithTheCharacterTurnedToHerAndFrozenUntilItCloses) {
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
    eng::GameObject* neighbour = gameplay.gameObject().findChild("World/Street/Neighbour");
    ASSERT_NE(neighbour, nullptr);
    const float neighbourX = neighbour->transform().position().x;
    ASSERT_GT(neighbourX, gameplay.MyCharacter->X()) << "he stands to the right of where the player starts";
    EXPECT_TRUE(MultiQuestion::MultiQuestionSystem::CharacterLookAtPoint.installed()) << "the street turns its character";
    gameplay.MyCharacter->SetForward(false); // looking away from him

    // A touch on him, through the camera.
    const eng::Vec2 onScreen = eng::Camera::main()->worldToScreenPoint(neighbour->transform().position() + eng::Vec3{0, 1.2f, 0});
    w.tap(onScreen);
    MultiQuestion::MultiQuestionSystem* q = MultiQuestion::MultiQuestionSystem::Instance.get();
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(w.stepUntil([&] { return q->IsOpen(); }, 60 * 10)) << "the question opens once the character is there";
    EXPECT_NEAR(gameplay.MyCharacter->X(), neighbourX - 1.6f, 0.3f) << "stands by his side";
    EXPECT_GT(gameplay.MyCharacter->MyDriver->transform().localScale().x, 0.0f) << "turned towards him";
    EXPECT_FALSE(gameplay.CanMove());
    ASSERT_EQ(q->Buttons().size(), 4u) << "three topics and the way out";

    // A touch on the street while the question is open does not start a second one or walk.
    w.step(90);
    const float standing = gameplay.MyCharacter->X();
    w.tap(onScreen);
    w.step(10);
    EXPECT_NEAR(gameplay.MyCharacter->X(), standing, 0.01f);

    // Ask about the bread, then leave with "...".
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
    Scenes::Reset();
    MultiQuestion::MultiQuestionData::ClearCache();
}
