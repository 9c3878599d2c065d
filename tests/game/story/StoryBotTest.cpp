// The story's bot on the street as the game builds it, in the parts the test
// episode's points do not reach: the photo game (played with real drags and
// the shot button), a multiple-choice question, and a street where nothing
// can be done (the bot gives up and says what it saw).
#include <gtest/gtest.h>

#include "scenes/Content.h"
#include "scenes/story/TakePhotoScene.h"
#include "engine/core/Application.h"
#include "engine/testing/BotScreen.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Button.h"
#include "game/dialogue/MultiQuestionSystem.h"
#include "game/economy/CoinSystem.h"
#include "game/economy/CurrencyShop.h"
#include "game/frame/Core.h"
#include "game/frame/Scenes.h"
#include "game/story/events/EventManager.h"
#include "game/story/progress/StoryData.h"
#include "game/story/Story_Bot.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/photo/Story_Minigame_TakePhoto.h"
#include "game/story/Story_Record.h"
#include "game/ui/BlackPage.h"

namespace {

using namespace game;
using eng::testing::HeadlessWorld;

// A question of the shipped content with several topics.
constexpr const char* kQuestion = "dialogue/questions/E01_Rezaei";

class StoryBotOnTheStreet : public ::testing::Test {
protected:
    HeadlessWorld w{1.0f / 60.0f, 7};

    void SetUp() override {
        Scenes::Reset();
        content::registerAllScenes(w.engine());
        w.engine().loadScene(Story_Bot::kStreet);
        ASSERT_TRUE(w.stepUntil([] {
            return Story_GamePlay::Instance && Story_GamePlay::Instance->hasStarted() && Core::Instance &&
                   !Core::Instance->BlackPageRefrence->BlackObject->activeSelf();
        }, 60 * 20));
    }
    void TearDown() override { Scenes::Reset(); }

    // The bot, on the persistent scene as the director puts it.
    Story_Bot& startBot() {
        auto& bot = w.engine().persistentScene().createRoot("Bot").addComponent<Story_Bot>();
        bot.Scene = Story_Bot::kStreet;
        return bot;
    }
    eng::BotScreen& screen() { return w.engine().system<eng::BotScreen>(); }
};

TEST_F(StoryBotOnTheStreet, DragsThePhotoGamesViewOntoEachTargetAndShootsIt) {
    const int checkpoint = StoryData::Instance->CurrentCheckPointD;
    Story_GamePlay::Instance->PlayAdditive(content::story::kTakePhotoScene, "", "");
    Story_Minigame_TakePhoto* game = nullptr;
    ASSERT_TRUE(w.stepUntil([&] { return (game = eng::Engine::current().findObjectOfType<Story_Minigame_TakePhoto>()) != nullptr; }, 600));
    const std::size_t targets = game->Photos.size();
    ASSERT_GT(targets, 1u);
    int shots = 0;
    const eng::Subscription counted = game->_shotButton->onClick.subscribe([&] { ++shots; });
    (void)startBot();
    auto* events = GameEvents::EventManager::Instance.get();
    ASSERT_TRUE(w.stepUntil([&] { return events->IsExistEvent(game->EndEvent); }, 60 * 120)) << "the photos were never all taken";
    EXPECT_EQ(shots, static_cast<int>(targets)) << "one shot a target, none skipped";
    EXPECT_EQ(StoryData::Instance->CurrentCheckPointD, checkpoint + 1);
    EXPECT_GE(screen().stats().drags, static_cast<int>(targets)) << "the view moves only by dragging";
    EXPECT_EQ(screen().stats().blockedTaps, 0);
    EXPECT_TRUE(screen().stats().gaveUp.empty()) << screen().stats().gaveUp;
}

TEST_F(StoryBotOnTheStreet, AsksEveryTopicOfAQuestionUntilItClosesByItself) {
    const auto question = MultiQuestion::MultiQuestionData::Load(kQuestion);
    ASSERT_TRUE(question);
    ASSERT_GT(question->Questions.size(), 1u);
    auto* questions = MultiQuestion::MultiQuestionSystem::Instance.get();
    int closed = 0;
    bool allUsed = false;
    questions->PlayMultiQuestion(question, [&](bool all) {
        ++closed;
        allUsed = all;
    });
    ASSERT_TRUE(questions->IsOpen());
    const int before = Story_Record::Run().questions_answered;
    (void)startBot();
    ASSERT_TRUE(w.stepUntil([&] { return closed > 0; }, 60 * 120));
    EXPECT_TRUE(allUsed) << "closed by the last topic, not by \"...\"";
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Story_Record::Run().questions_answered - before, static_cast<int>(question->Questions.size()));
    EXPECT_EQ(screen().stats().blockedTaps, 0);
}

// Short of coins, the purchase opens the currency shop: the bot closes it and
// cancels the purchase rather than pay with what it has not got.
TEST_F(StoryBotOnTheStreet, APurchaseTheWalletCannotPayIsGivenUpThroughTheCurrencyShop) {
    CoinSystem::SetCoin(10);
    InteractivePoint::BuyItem item;
    item.Name = "Bread";
    item.FarsiName = "x";
    item.CoinPrice = 30;
    int answers = 0;
    bool paid = true;
    ASSERT_TRUE(Story_GamePlay::Instance->ShowShop(item, [&](bool r) {
        ++answers;
        paid = r;
    }));
    (void)startBot();
    bool shopSeen = false;
    ASSERT_TRUE(w.stepUntil([&] {
        shopSeen = shopSeen || (CurrencyShop::Instance && CurrencyShop::Instance->IsOpen());
        return answers > 0;
    }, 60 * 30));
    EXPECT_TRUE(shopSeen) << "the bot tried to buy first";
    EXPECT_FALSE(paid);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(CoinSystem::Coin(), 10);
    EXPECT_FALSE(CurrencyShop::Instance->IsOpen());
    EXPECT_EQ(screen().stats().blockedTaps, 0);
}

TEST_F(StoryBotOnTheStreet, GivesUpWhenNothingCanBeDoneForLongAndSaysWhatItSaw) {
    // A scene on top with nothing in it to touch, and nothing that ends it.
    w.engine().registerScene("Empty", [](eng::Scene& s) { (void)s.createRoot("Nothing"); });
    ASSERT_TRUE(Story_GamePlay::Instance->PlayAdditive("Empty", "", ""));
    (void)startBot();
    w.stepSeconds(Story_Bot::kStuckSeconds - 2.0f);
    EXPECT_FALSE(eng::Application::quitRequested());
    w.stepSeconds(3.0f);
    EXPECT_TRUE(eng::Application::quitRequested());
    EXPECT_NE(screen().stats().gaveUp.find("nothing to do for"), std::string::npos) << screen().stats().gaveUp;
    EXPECT_EQ(screen().stats().taps, 0);
}

TEST_F(StoryBotOnTheStreet, GivesUpWhenAFreezeOutlivesEverythingOverTheStreet) {
    Story_GamePlay::Instance->FreezeCharacter(); // left on the stack, with nothing on the screen that would free it
    (void)startBot();
    w.stepSeconds(4.0f);
    EXPECT_TRUE(eng::Application::quitRequested());
    EXPECT_NE(screen().stats().gaveUp.find("the street is frozen 1 deep at checkpoint 0 with nothing over it"), std::string::npos)
        << screen().stats().gaveUp;
    EXPECT_EQ(screen().stats().taps, 0);
}

} // namespace
