/*
 * Builds one wallet per test in a headless world and checks its balances, labels, popups and
 * boards. A test changes a balance through AddCoin, UseCoin and their gem twins, or sets it
 * outright through CoinSystem's static setters, then steps the world so the count and the board
 * can move. Results are read back from the labels, the running entries in Lerps, the popups, and
 * the shop openings and analytics reports that the fixture collects. The wallet starts hidden, so
 * tests of the animated count first set it to IsShowen. The last test needs no wallet and checks
 * number formatting alone.
 */
#include <climits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/economy/DiscountText.h"
#include "game/frame/UserData.h"
#include "game/text/MathHelper.h"
#include "tests/game/economy/WalletFixture.h"

using game::CoinSystem;
using economy_test::WalletTest;
using Vis = game::CoinSystem::VisibilityState;

namespace {
std::string label(const eng::Ref<eng::Text>& t) { return t ? t->text() : std::string("<none>"); }
} // namespace

// ---------------------------------------------------------------- balances and spending

TEST_F(WalletTest, AFreshInstallShowsTheStartingBalances) {
    auto& w = makeWallet();
    EXPECT_EQ(CoinSystem::Coin(), 1000);
    EXPECT_EQ(CoinSystem::Gem(), 0);
    EXPECT_EQ(label(w.CoinText), "1,000");
    EXPECT_EQ(label(w.GemText), "0");
    EXPECT_EQ(CoinSystem::Instance.get(), &w);
    EXPECT_EQ(w.CurrentState(), Vis::IsHidden);
    EXPECT_FALSE(world.prefs().hasKey("-Coin")) << "reading the balance must not write it";
}

TEST_F(WalletTest, BalancesLiveUnderTheUserPrefix) {
    auto& w = makeWallet();
    w.AddCoin(5, false);
    w.AddGem(7);
    // The fallback of -1 tells a missing key from a stored balance; 1005 is the starting 1000 plus
    // 5.
    EXPECT_EQ(world.prefs().getInt("-Coin", -1), 1005);
    EXPECT_EQ(world.prefs().getInt("-Gem", -1), 7);
}

TEST_F(WalletTest, SpendingAnswersAndOpensTheShopOnlyWhenShort) {
    struct Case {
        const char* name;
        bool gems;
        int balance;
        int value;
        bool showStore;
        bool paid;
        int after;
        std::vector<int> tabs;
    };
    // A price equal to the balance is paid (1000 - 1000 = 0) and one more is refused with the
    // balance untouched. Spending -5 from 10 counts as a gain: 10 - (-5) = 15.
    const Case cases[] = {
        {"whole coin balance", false, 1000, 1000, true, true, 0, {}},
        {"one coin short", false, 1000, 1001, true, false, 1000, {CoinSystem::ShopTabCoin}},
        {"short, shop not asked", false, 1000, 1001, false, false, 1000, {}},
        {"negative spending raises", false, 10, -5, true, true, 15, {}},
        {"whole gem balance", true, 30, 30, true, true, 0, {}},
        {"gems short", true, 30, 31, true, false, 30, {CoinSystem::ShopTabGem}},
    };
    auto& w = makeWallet();
    for (const auto& c : cases) {
        // One wallet serves all the cases and shopTabs keeps growing, so it is emptied here or an
        // earlier opening would count against this case.
        shopTabs.clear();
        c.gems ? CoinSystem::SetGem(c.balance) : CoinSystem::SetCoin(c.balance);
        std::vector<std::string> order;
        int answers = 0;
        // Starts as the opposite of the expected answer, so a callback that never runs cannot pass
        // by luck.
        bool got = !c.paid;
        auto cb = [&](bool r) {
            ++answers;
            got = r;
            order.push_back("answer");
            // Tested inside the callback because the order is lost afterwards: once UseCoin or
            // UseGem returns, the answer and the shop opening have both happened.
            EXPECT_TRUE(shopTabs.empty()) << c.name << ": the answer comes before the shop";
        };
        if (c.gems) {
            w.UseGem(c.value, c.showStore, cb);
        } else {
            w.UseCoin(c.value, c.showStore, cb);
        }
        EXPECT_EQ(answers, 1) << c.name;
        EXPECT_EQ(got, c.paid) << c.name;
        EXPECT_EQ(c.gems ? CoinSystem::Gem() : CoinSystem::Coin(), c.after) << c.name;
        EXPECT_EQ(shopTabs, c.tabs) << c.name;
    }
    // Holds for the negative row as well: its balance rises, but the change came through UseCoin,
    // not AddCoin.
    EXPECT_TRUE(analytics->resources.empty()) << "spending is not reported";
}

TEST_F(WalletTest, SpendingWithoutACallbackIsFine) {
    auto& w = makeWallet();
    w.UseCoin(1, false, nullptr);
    // 999 coins cannot cover 5000, so this takes the refusal path with a null callback and must
    // still open the shop.
    w.UseCoin(5000, true, nullptr);
    EXPECT_EQ(CoinSystem::Coin(), 999);
    EXPECT_EQ(shopTabs, std::vector<int>{CoinSystem::ShopTabCoin});
}

TEST_F(WalletTest, SumsStopAtTheLimitsOfTheRange) {
    struct Case {
        const char* name;
        int balance;
        int add;
        int use; // applied after add when non-zero
        int after;
    };
    // The first three rows leave the range of int and must stop at its end; in the third, even
    // negating INT_MIN would overflow. The last one fits, since -5 + INT_MAX is INT_MAX - 5, and
    // shows that a large gain alone is not cut.
    const Case cases[] = {
        {"gain past the top", INT_MAX - 10, 100, 0, INT_MAX},
        {"loss past the bottom", INT_MIN + 10, -100, 0, INT_MIN},
        {"negative spending past the top", 5, 0, INT_MIN, INT_MAX},
        {"huge gain on a debt", -5, INT_MAX, 0, INT_MAX - 5},
    };
    auto& w = makeWallet();
    // Shown, so the label gets to each result by counting, which puts the animation through the
    // same extreme values as the sum.
    w.SetState(Vis::IsShowen);
    for (const auto& c : cases) {
        CoinSystem::SetCoin(c.balance);
        // Zero means the step is left out, so the INT_MIN row tests UseCoin alone.
        if (c.add != 0) w.AddCoin(c.add, false);
        if (c.use != 0) w.UseCoin(c.use, false, nullptr);
        EXPECT_EQ(CoinSystem::Coin(), c.after) << c.name;
        // The default count lasts about one second; 1.1 s lets it end before the label is read.
        world.stepSeconds(1.1f);
        EXPECT_EQ(label(w.CoinText), MathHelper::GetStringWithComma(c.after)) << c.name;
    }
}

// ---------------------------------------------------------------- hidden and shown boards

TEST_F(WalletTest, AHiddenWalletChangesAtOnceQuietlyButStillReports) {
    auto& w = makeWallet();
    w.AddCoin(50, false);
    EXPECT_EQ(CoinSystem::Coin(), 1050);
    EXPECT_EQ(label(w.CoinText), "1,050");
    // While hidden, the label is written directly: no count is queued and no popup is taken, yet
    // the gain is still reported below.
    EXPECT_TRUE(w.Lerps.empty());
    EXPECT_TRUE(shownPopups(w).empty());
    ASSERT_EQ(analytics->resources.size(), 1u);
    EXPECT_EQ(analytics->resources[0].currency, "Coin");
    EXPECT_FLOAT_EQ(analytics->resources[0].amount, 50.0f);
    EXPECT_EQ(analytics->resources[0].itemType, "Reward");
    EXPECT_EQ(analytics->resources[0].itemId, "none");
}

TEST_F(WalletTest, GainsInQuickSuccessionShareOnePopupAndCountFromTheLastBalance) {
    auto& w = makeWallet();
    w.SetState(Vis::IsShowen);
    w.AddCoin(100, false);
    // Three frames are far less than the one-second count, so the second gain arrives while the
    // first is still running.
    world.step(3);
    w.AddCoin(50, false);

    const auto shown = shownPopups(w);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->_number, 150);
    EXPECT_EQ(label(shown[0]->MyText), "+150");
    EXPECT_EQ(shown[0]->MyText->color(), eng::Color(0.0f, 1.0f, 0.0f, 1.0f));
    ASSERT_EQ(w.Lerps.size(), 1u);
    // The new count replaces the old one and starts at 1100, the balance before the second gain,
    // not at the lower figure the label had reached by then.
    EXPECT_EQ(w.Lerps[0].lerpStart, 1100);
    EXPECT_EQ(w.Lerps[0].lerpTarget, 1150);

    world.step();
    EXPECT_EQ(label(w.CoinText), MathHelper::GetStringWithComma(w.Lerps[0].lerpCurrent));
    EXPECT_GE(w.Lerps[0].lerpCurrent, 1100);
    world.stepSeconds(1.0f);
    EXPECT_EQ(label(w.CoinText), "1,150");
    EXPECT_TRUE(w.Lerps.empty());
    // Popups merge, reports do not: each AddCoin sends its own.
    ASSERT_EQ(analytics->resources.size(), 2u);
}

TEST_F(WalletTest, EachRoleHoldsItsOwnPopup) {
    // Four popups for four roles: gaining and spending, each for coins and gems. With fewer, a
    // later change would find none free.
    auto& w = makeWallet(4);
    w.SetState(Vis::IsShowen);
    CoinSystem::SetGem(100);
    w.AddCoin(10, false);
    w.UseCoin(3, false, nullptr);
    w.AddGem(5);
    w.UseGem(2, false, nullptr);
    const auto shown = shownPopups(w);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(w.AN_AC->_number, 10);
    // Spending is kept as a negative number, which gives the label its minus sign; the text is red
    // where a gain is green.
    EXPECT_EQ(w.AN_UC->_number, -3);
    EXPECT_EQ(label(w.AN_UC->MyText), "-3");
    EXPECT_EQ(w.AN_UC->MyText->color(), eng::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(w.AN_AG->_number, 5);
    EXPECT_EQ(w.AN_UG->_number, -2);
}

TEST_F(WalletTest, AnEndedPopupFreesItsRole) {
    auto& w = makeWallet(1);
    w.SetState(Vis::IsShowen);
    w.AddCoin(10, false);
    ASSERT_TRUE(w.AN_AC);
    // Called directly instead of waiting for the popup to run out. It must clear AN_AC and free
    // the popup, because the pool of one has no other for the next gain.
    w.AN_AC->OnEnd();
    EXPECT_FALSE(w.AN_AC);
    EXPECT_TRUE(shownPopups(w).empty());
    w.AddCoin(20, false);
    ASSERT_TRUE(w.AN_AC);
    EXPECT_EQ(w.AN_AC->_number, 20) << "a new popup starts from its own amount";
}

TEST_F(WalletTest, AnEmptyPoolStillMakesTheChange) {
    auto& w = makeWallet(1);
    w.SetState(Vis::IsShowen);
    w.AddCoin(10, false);
    // The gain above still holds the pool's one popup, so this spending gets none. The balance and
    // label must follow anyway: 1000 + 10 - 4 = 1006.
    w.UseCoin(4, false, nullptr);
    EXPECT_FALSE(w.AN_UC);
    EXPECT_EQ(CoinSystem::Coin(), 1006);
    world.stepSeconds(1.1f);
    EXPECT_EQ(label(w.CoinText), "1,006");
}

TEST_F(WalletTest, HidingMidCountLeavesTheRightNumberOnTheBoard) {
    auto& w = makeWallet();
    w.SetState(Vis::IsShowen);
    w.AddCoin(100, false);
    world.step(5);
    w.SetState(Vis::IsHidden);
    // The hidden gain sets the label straight to 1,150. The interrupted count was heading for
    // 1,100 and would overwrite that if it were still running, so the wait below is longer than a
    // whole count.
    w.AddCoin(50, false);
    world.stepSeconds(1.5f);
    EXPECT_EQ(label(w.CoinText), "1,150");
}

// ---------------------------------------------------------------- count animation

TEST_F(WalletTest, TheCountRunsInRealSecondsWhateverTheTimeScale) {
    auto& w = makeWallet();
    w.SetState(Vis::IsShowen);
    eng::Time::setTimeScale(0.5f);
    w.AddCoin(600, false);
    world.stepSeconds(0.5f);
    ASSERT_EQ(w.Lerps.size(), 1u);
    EXPECT_NEAR(w.Lerps[0].lerpT, 0.5f, 0.02f);
    // Halfway through, 1000 + 600 * 0.5 = 1300. Had the count followed the halved time scale, it
    // would be near 1150.
    EXPECT_NEAR(w.Lerps[0].lerpCurrent, 1300, 10);
    // Brings the total to 1.02 s, just past the full duration.
    world.stepSeconds(0.52f);
    EXPECT_TRUE(w.Lerps.empty());
    EXPECT_EQ(label(w.CoinText), "1,600");
}

TEST_F(WalletTest, WithTimeStoppedTheLabelJumps) {
    auto& w = makeWallet();
    w.SetState(Vis::IsShowen);
    eng::Time::setTimeScale(0.0f);
    w.AddCoin(600, false);
    // Read without stepping a frame: at time scale zero AddCoin writes the final number itself and
    // queues no count.
    EXPECT_EQ(label(w.CoinText), "1,600");
    EXPECT_TRUE(w.Lerps.empty());
}

TEST_F(WalletTest, CountStepsRoundHalvesToEven) {
    auto& w = makeWallet();
    w.SetState(Vis::IsShowen);
    // With four seconds, one frame of two seconds lands exactly on the half, a value float holds
    // without error.
    w.LerpDuration = 4.0f;
    CoinSystem::SetCoin(0);
    w.AddCoin(5, false); // 0 -> 5 over 4 s
    world.engine().step(2.0f);
    ASSERT_EQ(w.Lerps.size(), 1u);
    EXPECT_FLOAT_EQ(w.Lerps[0].lerpF, 0.5f);
    EXPECT_EQ(w.Lerps[0].lerpCurrent, 2) << "2.5 rounds to 2";
    CoinSystem::SetCoin(0);
    w.AddCoin(7, false); // restarts: 0 -> 7
    // 7 * 0.5 = 3.5. Both steps are needed: 2.5 to 2 rules out rounding halves up, and 3.5 to 4
    // rules out cutting the fraction off.
    world.engine().step(2.0f);
    EXPECT_EQ(w.Lerps[0].lerpCurrent, 4) << "3.5 rounds to 4";
}

TEST_F(WalletTest, AZeroDurationFinishesOnTheNextFrame) {
    auto& w = makeWallet();
    w.SetState(Vis::IsShowen);
    w.LerpDuration = 0.0f;
    w.AddCoin(5, false);
    // A frame of no length against a zero duration would be 0 / 0 in a plain division; the count
    // must still end at the target.
    world.engine().step(0.0f);
    world.step();
    EXPECT_EQ(label(w.CoinText), "1,005");
}

// ---------------------------------------------------------------- boards

TEST_F(WalletTest, BoardWidthFollowsTheLabelWithinItsBounds) {
    auto& w = makeWallet();
    w.EechLetterSize = 20.0f;
    w.BoardMinSize = 100.0f;
    w.BoardMaxSize = 300.0f;
    // 7 * 20 = 140 lies within the bounds, 20 * 20 = 400 is cut to 300, and 1 * 20 is raised to
    // 100.
    EXPECT_FLOAT_EQ(w.BoardWidthFor(7), 140.0f);
    EXPECT_FLOAT_EQ(w.BoardWidthFor(20), 300.0f);
    EXPECT_FLOAT_EQ(w.BoardWidthFor(1), 100.0f);

    w.RefreshCoinText(1234567); // "1,234,567": 9 characters
    // The commas count as letters: 9 * 20 = 180. The refresh sets just this target; the board
    // eases towards it over the following frames, hence the wait and the tolerance of 1.
    EXPECT_FLOAT_EQ(w.coinBoardTargetX, 180.0f);
    world.stepSeconds(3.0f);
    EXPECT_NEAR(w.CoinBoardTransform->size().x, 180.0f, 1.0f);
    EXPECT_FLOAT_EQ(w.CoinBoardTransform->size().y, 40.0f) << "the height is kept";
}

// ---------------------------------------------------------------- visibility, clicks, keys

TEST_F(WalletTest, TheFrameShowsAndHidesTheBoardsThroughItsHook) {
    auto& w = makeWallet();
    ASSERT_TRUE(game::Scenes::WalletBoardVisibility.installed());
    game::Scenes::SceneLoaded(game::SceneEnum::Menu);
    EXPECT_TRUE(w.IsVisible());
    game::Scenes::SceneLoaded(game::SceneEnum::Story_Market);
    EXPECT_FALSE(w.IsVisible());
    game::Scenes::SceneLoaded(game::SceneEnum::Story_City);
    EXPECT_TRUE(w.IsVisible());
    eng::Destroy(w.gameObject());
    world.step();
    EXPECT_FALSE(game::Scenes::WalletBoardVisibility.installed()) << "the hook empties with its owner";
    EXPECT_FALSE(CoinSystem::Instance);
    game::Scenes::Reset();
}

TEST_F(WalletTest, BoardsOpenTheShopAtTheirTab) {
    auto& w = makeWallet();
    w.OnClickCoinBoard();
    w.OnClickGemBoard();
    EXPECT_EQ(shopTabs, (std::vector<int>{CoinSystem::ShopTabCoin, CoinSystem::ShopTabGem}));
    CoinSystem::OpenCurrencyShop.reset();
    w.OnClickCoinBoard(); // no shop yet: nothing happens
}

TEST_F(WalletTest, DevelopmentKeysGrantOnlyInDevelopmentBuilds) {
    makeWallet();
    world.pressKey("LeftAlt");
    world.pressKey("RightControl");
    // The first two presses come before the development flag is set and must grant nothing, so the
    // later totals show one grant of 1000 each.
    EXPECT_EQ(CoinSystem::Coin(), 1000);
    EXPECT_EQ(CoinSystem::Gem(), 0);
    eng::Application::setDevelopmentBuild(true);
    world.pressKey("LeftAlt");
    world.pressKey("RightControl");
    // The flag belongs to the application, not to this wallet, so it is put back before the test
    // ends.
    eng::Application::setDevelopmentBuild(false);
    EXPECT_EQ(CoinSystem::Coin(), 2000);
    EXPECT_EQ(CoinSystem::Gem(), 1000);
}

// ---------------------------------------------------------------- discount badge

TEST_F(WalletTest, TheDiscountBadgeShowsThePercentage) {
    struct Case {
        float factor;
        bool shown;
        const char* number;
    };
    // The factor is the part still paid: 0.8 leaves 20 percent off and 0.875 leaves 12.5. At 1.0
    // or above there is no discount, the badge hides and the number is not compared.
    const Case cases[] = {
        {0.8f, true, "20"}, {0.75f, true, "25"}, {0.7f, true, "30"}, {0.875f, true, "12.5"},
        {0.9f, true, "10"}, {1.0f, false, ""},   {1.5f, false, ""},
    };
    auto& w = makeWallet();
    world.step();
    EXPECT_FALSE(w.DiscountBoard->activeSelf()) << "hidden from the start";
    for (const auto& c : cases) {
        eng::Log::Capture log;
        w.OnDiscountPrice(c.factor);
        EXPECT_EQ(w.DiscountBoard->activeSelf(), c.shown) << c.factor;
        if (c.shown) {
            EXPECT_EQ(label(w.DiscountBoardText), std::string(game::DiscountLabelPrefix) + c.number) << c.factor;
            EXPECT_TRUE(log.contains("Discount active"));
        }
    }
}

TEST_F(WalletTest, AnUnusableDiscountFactorHidesTheBadge) {
    auto& w = makeWallet();
    world.step();
    w.OnDiscountPrice(0.8f);
    // NaN makes every ordered comparison false, so a check such as "factor <= 0" alone would let
    // it through.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), -0.5f, 0.0f, std::numeric_limits<float>::infinity()}) {
        // Shows the badge again before each bad factor; otherwise it would stay hidden from the
        // previous one and prove nothing.
        w.OnDiscountPrice(0.8f);
        eng::Log::Capture log;
        w.OnDiscountPrice(bad);
        EXPECT_FALSE(w.DiscountBoard->activeSelf()) << bad;
        EXPECT_TRUE(log.contains("not usable")) << bad;
    }
}

TEST(DiscountText, ShortSingleForm) {
    struct Case {
        float v;
        const char* text;
    };
    // Seven significant digits are kept: 1234567 prints whole, while 12345678 is rounded to
    // 1.234568E+07. Small values switch to an exponent between 0.001 and 1e-5, and negative zero
    // loses its sign.
    const Case cases[] = {{20.0f, "20"},       {12.5f, "12.5"},     {0.001f, "0.001"},   {1e-5f, "1E-05"},
                          {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"}, {-0.0f, "0"}, {100.0f, "100"}};
    for (const auto& c : cases) EXPECT_EQ(game::ShortSingle(c.v), c.text) << c.v;
    // Compares the whole label byte for byte, including the percent sign that stands before the
    // number.
    EXPECT_EQ(game::DiscountText(0.8f), std::string("\xEF\xBB\x92\xEF\xAF\xBF\xEF\xBB\x94\xEF\xBA\xA8\xEF\xBA\x97 %20"));
}
