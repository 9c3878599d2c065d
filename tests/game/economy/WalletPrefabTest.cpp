// The wallet as the persistent root carries it: the authored boards, popups,
// animations and sounds working together.
#include <gtest/gtest.h>

#include "scenes/economy/Wallet.h"
#include "scenes/frame/CoreScene.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinSystem.h"
#include "game/economy/CoinSystem_AddNumber.h"
#include "game/economy/CoinVisualizer.h"
#include "game/services/EventCollector.h"
#include "game/ui/MainMusic.h"
#include "tests/game/services/RecordingAnalytics.h"

using game::CoinSystem;
using Vis = game::CoinSystem::VisibilityState;

namespace {

// Runs the wallet that economy::buildWallet produces instead of one wired by hand, so a change to
// the authored layout, animations or sounds shows up here. Each test gets a new world with one
// wallet that has already had its first frame.
class WalletPrefab : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Time::reset();
        // Capturing starts before anything is built, so messages logged during construction are
        // also seen by the tests that scan the log.
        log = std::make_unique<eng::Log::Capture>();
        (void)content::makeBaseMixer(); // the groups the wallet's sounds play through
        root = &world.instantiate([](eng::GameObject& g) { economy::buildWallet(g); }, "Core");
        world.step();
        wallet = CoinSystem::Instance.get();
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests can use
        // the wallet without checking it again.
        ASSERT_NE(wallet, nullptr);
    }

    // A music player with its click, as the persistent root has one.
    game::MainMusic& addMusic() {
        game::MainMusic* made = nullptr;
        world.instantiate(
            [&made](eng::GameObject& g) {
                auto& click = g.createChild("Click").addComponent<eng::AudioSource>(eng::AudioClip::Create("audio/click.wav", 0.06));
                // With play-on-awake off, isPlaying can be true only because something asked for
                // the click.
                click.setPlayOnAwake(false);
                auto& mm = g.addComponent<game::MainMusic>();
                mm.ClickAudioSource = &click;
                made = &mm;
            },
            "MainMusic");
        world.step();
        return *made;
    }

    // Counts the popups on show at this moment; an empty entry counts as not shown.
    int shownPopups() const {
        int n = 0;
        for (const auto& p : wallet->AddNumbers) n += (p && p->IsShown()) ? 1 : 0;
        return n;
    }

    services_test::ScopedRecorder analytics;
    // Declared before the world, so it is destroyed after it and still listens while the objects
    // are torn down.
    std::unique_ptr<eng::Log::Capture> log;
    eng::testing::HeadlessWorld world{1.0f / 60.0f};
    eng::GameObject* root = nullptr;
    CoinSystem* wallet = nullptr;
};

} // namespace

TEST_F(WalletPrefab, BuildsWithoutContentErrors) {
    // A few more frames give content that is only looked up during updates the chance to complain.
    // Warnings fail the test as well as errors.
    world.step(5);
    for (const auto& l : log->lines()) {
        EXPECT_NE(l.level, eng::LogLevel::Error) << l.text;
        EXPECT_NE(l.level, eng::LogLevel::Warning) << l.text;
    }
    EXPECT_TRUE(game::EventCollector::Instance);
    EXPECT_TRUE(game::CoinVisualizer::Instance);
    EXPECT_EQ(wallet->CoinText->text(), "1,000");
    EXPECT_EQ(wallet->GemText->text(), "0");
    EXPECT_FALSE(wallet->DiscountBoard->activeSelf());
    EXPECT_EQ(wallet->GetWorldCoinPos(), wallet->CoinPos.get());
}

TEST_F(WalletPrefab, VisibilityDrivesTheSlideAndClicksOnlyOnChange) {
    auto& music = addMusic();
    EXPECT_FALSE(wallet->BaseAnimator->GetBool("IsShowen"));
    wallet->SetState(Vis::IsShowen);
    EXPECT_TRUE(wallet->BaseAnimator->GetBool("IsShowen"));
    EXPECT_TRUE(music.ClickAudioSource->isPlaying());
    // Half a second is enough for the slide to end and far longer than the 0.06 s click, so the
    // click is silent again before the repeated SetState is tried.
    world.stepSeconds(0.5f);
    EXPECT_TRUE(wallet->BaseAnimator->isInState("Shown"));
    EXPECT_FALSE(music.ClickAudioSource->isPlaying());

    wallet->SetState(Vis::IsShowen); // no change: no click
    world.step();
    EXPECT_FALSE(music.ClickAudioSource->isPlaying());

    wallet->SetState(Vis::IsHidden);
    EXPECT_TRUE(music.ClickAudioSource->isPlaying());
    world.stepSeconds(0.5f);
    EXPECT_TRUE(wallet->BaseAnimator->isInState("Hidden"));
}

TEST_F(WalletPrefab, AGainSoundsUnlessMutedAndThePopupEndsByItself) {
    wallet->SetState(Vis::IsShowen);
    world.stepSeconds(0.5f);
    // The second argument mutes the gain. The popup appears all the same, so sound and popup are
    // checked separately.
    wallet->AddCoin(250, true);
    world.step();
    EXPECT_FALSE(wallet->Sfx->isPlaying()) << "muted";
    EXPECT_EQ(shownPopups(), 1);

    wallet->AddGem(3); // gems always sound
    world.step();
    EXPECT_TRUE(wallet->Sfx->isPlaying());
    EXPECT_EQ(shownPopups(), 2);

    // Nobody closes the popups here. Once they have ended, the wallet's references to the current
    // coin and gem popups must be empty too, and the texts hold the new totals: 1,000 + 250 coins
    // and 0 + 3 gems.
    world.stepSeconds(1.5f);
    EXPECT_EQ(shownPopups(), 0) << "the popup's animation ends it";
    EXPECT_FALSE(wallet->AN_AC);
    EXPECT_FALSE(wallet->AN_AG);
    EXPECT_EQ(wallet->CoinText->text(), "1,250");
    EXPECT_EQ(wallet->GemText->text(), "3");
}

// The starting 1,000 coins plus 1,233,567 give "1,234,567". That is seven digits and two commas,
// so the expected width is the one for 9 characters.
TEST_F(WalletPrefab, TheBoardWidensWithItsNumber) {
    const float before = wallet->CoinBoardTransform->size().x;
    wallet->AddCoin(1233567, false); // 1,234,567
    world.stepSeconds(2.0f);
    EXPECT_GT(wallet->CoinBoardTransform->size().x, before);
    EXPECT_NEAR(wallet->CoinBoardTransform->size().x, wallet->BoardWidthFor(9), 1.0f);
}

TEST_F(WalletPrefab, ClickingABoardOpensTheShopAtItsTab) {
    std::vector<int> tabs;
    // The handler holds a reference to the local list, so it is reset below before the list goes
    // out of scope.
    CoinSystem::OpenCurrencyShop.install(world.create("CurrencyShop"), [&tabs](int tab) { tabs.push_back(tab); });
    wallet->SetState(Vis::IsShowen);
    // The boards have to finish sliding in first, because the tap positions are read from their
    // rectangles on screen.
    world.stepSeconds(0.6f);
    world.tap(wallet->CoinText->gameObject().getComponent<eng::RectTransform>()->screenRect().center());
    world.tap(wallet->GemText->gameObject().getComponent<eng::RectTransform>()->screenRect().center());
    // A finger a little off the rim still counts: above the coin board, below the gem board,
    // and each side of the gap between them goes to the nearer board.
    const eng::Rect coin = wallet->CoinBoardTransform->screenRect();
    const eng::Rect gem = wallet->GemBoardTransform->screenRect();
    const float x = coin.x + 40.0f;
    const float gap = gem.y - (coin.y + coin.h);
    // The last two taps land 2 units either side of the gap's middle. With a gap of 4 or less they
    // would touch the boards themselves and prove nothing about the space between.
    ASSERT_GT(gap, 4.0f);
    world.tap({x, coin.y - 6.0f});
    world.tap({x, gem.y + gem.h + 6.0f});
    world.tap({x, coin.y + coin.h + gap * 0.5f - 2.0f});
    world.tap({x, coin.y + coin.h + gap * 0.5f + 2.0f});
    CoinSystem::OpenCurrencyShop.reset();
    // Six taps in the order made, alternating between coin and gem: two on the texts, two outside
    // the outer rims and two inside the gap.
    EXPECT_EQ(tabs, (std::vector<int>{CoinSystem::ShopTabCoin, CoinSystem::ShopTabGem, CoinSystem::ShopTabCoin, CoinSystem::ShopTabGem,
                                      CoinSystem::ShopTabCoin, CoinSystem::ShopTabGem}));
}

TEST_F(WalletPrefab, EarnedCoinsFlyToTheCoinBoardAndPayOnTheFirstLanding) {
    wallet->SetState(Vis::IsShowen);
    world.stepSeconds(0.5f);
    auto* fly = game::CoinVisualizer::Instance.get();
    ASSERT_NE(fly, nullptr);
    int paid = 0;
    // Five coins share one callback. Were it run at each landing, paid would be 5 and the balance
    // 2,500; run once, it gives 1,000 + 300 = 1,300.
    fly->ShowCoinFromUI("GameOverCoin", {640, 200}, wallet->CoinPos.get(), 5, [&] {
        ++paid;
        wallet->AddCoin(300, false);
    });
    world.stepSeconds(2.5f);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(CoinSystem::Coin(), 1300);
    EXPECT_EQ(fly->GetFreeCoin(), fly->Coins.front().get()) << "every coin has landed";
    for (const auto& l : log->lines()) EXPECT_EQ(l.level, eng::LogLevel::Info) << l.text;
}

// The wallet from SetUp has already had a frame, so a second one is built and told of the discount
// before the world steps. This fails if the wallet's own start-up hides the badge again.
TEST_F(WalletPrefab, ADiscountAnnouncedBeforeTheFirstFrameKeepsItsBadge) {
    game::CoinSystem* made = nullptr;
    world.instantiate(
        [&made](eng::GameObject& g) {
            economy::buildWallet(g);
            made = g.getComponentInChildren<game::CoinSystem>(true);
        },
        "Core2");
    ASSERT_NE(made, nullptr);
    made->OnDiscountPrice(0.75f);
    world.step(2);
    EXPECT_TRUE(made->DiscountBoard->activeSelf());
}
