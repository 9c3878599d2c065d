// The free-coins page on the persistent root as the game builds it: the
// rewarded house ad with its cool-down, the one-time social rewards and the
// share through the desktop's share stand-in.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyShop_FreeTab.h"
#include "game/frame/MainManager.h"
#include "game/frame/NecessaryInfo.h"
#include "game/services/DesktopShareSheet.h"
#include "game/services/HouseAdPage.h"
#include "game/text/MathHelper.h"
#include "tests/game/economy/ShopFixture.h"
#include "tests/support/TempDir.h"

using game::CoinSystem;
using game::CurrencyShop_FreeTab;
using State = game::CurrencyShop_FreeTab::AdState;
using economy_test::ShopWorld;

namespace {

// Each test starts on the open free-coins page with the ad ready. A failed ASSERT in SetUp keeps
// the test body from running, so the tests use tab without a null check.
class FreeTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both values go in before the page opens, so that its first state follows from them: at
        // time 0 the last ad already lies 1000 seconds back, well past the delay of 300.
        game::MainManager::Instance->AdReward_Delay = 300.0f;
        game::MainManager::Instance->AdReward_LastTime = -1000.0f; // the cool-down of the app's start is over
        w.shop().ShowTab(game::CurrencyShop::Tab::Free);
        w.world.step(2);
        tab = w.shop().FreeTab->getComponent<CurrencyShop_FreeTab>();
        ASSERT_NE(tab, nullptr);
        ASSERT_EQ(tab->CurrentState, State::Availble);
    }
    // Watches the house ad for `seconds` and closes it.
    void watch(float seconds) {
        w.tap(*tab->AdAvailble);
        ASSERT_TRUE(game::HouseAdPage::Instance->IsShowing());
        w.world.stepSeconds(seconds);
        w.tap(*game::HouseAdPage::Instance->CloseButtonObj);
    }
    // The time away is told by the simulated clock, with no frame stepped. A tick is 100 ns, so
    // 2.0 seconds add 20,000,000. The clock must move between the two focus calls, or the visit
    // would have no length.
    void leaveFor(float seconds) {
        eng::Application::setFocus(false);
        clock += static_cast<std::int64_t>(seconds * 1e7f);
        eng::Application::setFocus(true);
    }

    // Declared before the world, whose constructor steps frames with this clock already hooked in;
    // destroyed after it, so the hook never outlives what it reads.
    std::int64_t clock = economy_test::kNewYear2026;
    ShopWorld w{std::make_shared<eng::MemoryPrefsStore>(), 1280, &clock};
    CurrencyShop_FreeTab* tab = nullptr;
};

TEST_F(FreeTabTest, AWatchedAdPaysAfterTheMessageAndStartsTheCoolDown) {
    game::MainManager::Instance->AdReward_Reward = 1500;
    tab->Refresh();
    EXPECT_EQ(tab->Ad_RewardCoinText->text(), std::string(CurrencyShop_FreeTab::AdCoinsPrefix) + "1,500");
    watch(5.5f);
    ASSERT_TRUE(w.box().IsShowing());
    // The message is spread over three labels; joined with nothing between them, they must give
    // back the whole line.
    EXPECT_EQ(w.box().UpLineText->text() + w.box().CenterLineText->text() + w.box().DownLineText->text(),
              CurrencyShop_FreeTab::RewardLine(1500));
    EXPECT_NE(CurrencyShop_FreeTab::RewardLine(1500).find("1500"), std::string::npos) << "plain digits";
    EXPECT_EQ(CoinSystem::Coin(), 1000) << "paid when the message closes";
    w.tap(*w.box().OkButtonObj);
    EXPECT_EQ(CoinSystem::Coin(), 2500);
    EXPECT_EQ(tab->CurrentState, State::Timer);
    w.world.step();
    EXPECT_EQ(tab->Ad_TimerText->text(), MathHelper::GetTimeString(300));
    // One second more than the delay of 300. The page leaves the timer by itself, with no Refresh
    // from the test.
    w.world.stepSeconds(301.0f);
    EXPECT_EQ(tab->CurrentState, State::Availble);
}

TEST_F(FreeTabTest, ACancelledAdSaysWhyPaysNothingAndKeepsTheButtonReady) {
    // After 3.5 seconds the ad can be closed but does not yet count as watched, as it does after
    // 5.5 in the paying test.
    watch(3.5f);
    ASSERT_TRUE(w.box().IsShowing());
    w.tap(*w.box().OkButtonObj);
    EXPECT_EQ(CoinSystem::Coin(), 1000);
    EXPECT_EQ(tab->CurrentState, State::Availble);
}

TEST_F(FreeTabTest, ANegativeCoolDownIsNoCoolDown) {
    game::MainManager::Instance->AdReward_Delay = -30.0f;
    // The last ad is set to this very moment, so a positive delay would still be running here.
    game::MainManager::Instance->AdReward_LastTime = eng::Time::time();
    eng::Log::Capture log;
    tab->Refresh();
    EXPECT_EQ(tab->CurrentState, State::Availble);
    EXPECT_TRUE(log.contains("is not a time; no cool-down"));
}

TEST_F(FreeTabTest, ASocialVisitCountsWhenLongEnoughAndOnlyOnce) {
    const int reward = game::NecessaryInfo::Instance->FreeCoin_Telegram;
    struct Step {
        float away;
        int coins;
        bool tick;
    };
    // The balance runs on through the steps: 2 seconds are too short and leave 1000, the first 5
    // add the reward, the second 5 add nothing.
    for (const Step s : {Step{2.0f, 1000, false}, Step{5.0f, 1000 + reward, true}, Step{5.0f, 1000 + reward, true}}) {
        SCOPED_TRACE(s.away);
        tab->OnTelegramClick();
        leaveFor(s.away);
        EXPECT_EQ(CoinSystem::Coin(), s.coins);
        EXPECT_EQ(tab->TelegramTick->activeSelf(), s.tick);
    }
    // A return without having left counts nothing; the watch ends with it.
    tab->OnInstagramClick();
    // Ten seconds pass, twice the visit that paid above, but with no loss of focus before the
    // return.
    clock += 10 * 10'000'000LL;
    eng::Application::setFocus(true);
    EXPECT_TRUE(tab->checkingFocus);
    EXPECT_FALSE(CurrencyShop_FreeTab::InstagramEarned());
}

TEST_F(FreeTabTest, SharingSavesThePicturePutsTheTextOnTheClipboardAndPaysOnce) {
    testsupport::TempDir pictures;
    setenv("XDG_PICTURES_DIR", pictures.path().c_str(), 1);
    const int reward = game::NecessaryInfo::Instance->FreeCoin_Share;
    struct Case {
        game::TargetStore store;
        int coins;
    };
    // Both cases expect the same balance: the first share pays, the second runs the whole path
    // again with the other store's text and adds nothing.
    for (const Case c : {Case{game::TargetStore::CafeBazaar, 1000 + reward}, Case{game::TargetStore::Myket, 1000 + reward}}) {
        game::NecessaryInfo::Instance->Store = static_cast<int>(c.store);
        tab->OnShareClick();
        ASSERT_TRUE(w.box().IsShowing());
        w.tap(*w.box().OkButtonObj);
        EXPECT_EQ(CoinSystem::Coin(), c.coins);
        const std::string& desc = c.store == game::TargetStore::Myket ? tab->ShareDescMyket : tab->ShareDesc;
        EXPECT_NE(eng::Services::clipboard().text().find(desc), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(pictures.path() / game::DesktopShareSheet::SavedName));
    }
    EXPECT_TRUE(tab->ShareTick->activeSelf());
    // The variable belongs to the whole process and would otherwise reach later tests.
    unsetenv("XDG_PICTURES_DIR");
}

} // namespace
