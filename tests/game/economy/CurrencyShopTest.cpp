// The currency shop as the player meets it: opened by shortages and boards,
// its tabs, prices and badges, the welcome offer's clock, and cash packs that
// the sandbox store sells once per confirmed order, a kill in between included.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Text.h"
#include "game/economy/BoosterDB.h"
#include "game/economy/CurrencyShop_TabButton.h"
#include "game/economy/DiscountText.h"
#include "game/economy/SandboxStore.h"
#include "game/economy/ShopCheckout.h"
#include "game/economy/UI_CurrencyShop_Item.h"
#include "tests/game/economy/ShopFixture.h"

using game::CoinSystem;
using game::CurrencyShop;
using Tab = game::CurrencyShop::Tab;
using economy_test::ShopWorld;

namespace {

// Holds what outlives a kill, the saved prefs and the clock, apart from the world that is thrown
// away. The order of the members matters: w is built from store and from the address of clock, so
// both must be declared before it, and are destroyed after it. Tests move time by changing clock.
class CurrencyShopTest : public ::testing::Test {
protected:
    std::shared_ptr<eng::MemoryPrefsStore> store = std::make_shared<eng::MemoryPrefsStore>();
    std::int64_t clock = economy_test::kNewYear2026;
    std::unique_ptr<ShopWorld> w = std::make_unique<ShopWorld>(store, 1280, &clock);

    eng::GameObject& buyButton(const std::vector<eng::Ref<game::UI_CurrencyShop_Item>>& items, std::size_t i) {
        return ShopWorld::child(items.at(i)->gameObject(), "Buy");
    }
    // A kill: the world goes without any of its shutdown; the store stays.
    void restart() {
        // Emptied first on purpose: assigning the new world directly would build it while the old
        // one is still alive. References to the shop, wallet or box taken before a restart are
        // dead afterwards.
        w.reset();
        w = std::make_unique<ShopWorld>(store, 1280, &clock);
    }
};

TEST_F(CurrencyShopTest, AShortageOpensTheCoinTabAndACashPackIsPaidOnceThroughTheSandbox) {
    CurrencyShop& shop = w->shop();
    EXPECT_FALSE(shop.IsOpen());
    // Starts as the opposite of the expected answer, so a callback that never ran would fail the
    // check.
    bool paid = true;
    w->wallet().UseCoin(3000, true, [&](bool ok) { paid = ok; });
    EXPECT_FALSE(paid);
    ASSERT_TRUE(shop.IsOpen());
    EXPECT_EQ(shop.CurrentTab(), Tab::Coin);
    EXPECT_TRUE(shop.CoinTab->activeSelf());

    // Two taps on the first coin pack: one confirmation, one order.
    w->world.step(2);
    w->tap(buyButton(shop.CoinTab_ItemButtons, 0));
    ASSERT_TRUE(w->box().IsShowing());
    w->tap(buyButton(shop.CoinTab_ItemButtons, 0)); // behind the box: the box takes it
    EXPECT_EQ(CoinSystem::Coin(), 1000) << "nothing before the player confirms";
    w->tap(*w->box().YesButtonObj);
    w->world.step(2);
    // Read from the price list, so the test holds when the pack's amount is changed, as long as
    // 1000 plus the pack still covers the 3000 spent at the end.
    const int pack = game::CurrencyDB::Instance().CoinPacks[0].Amount;
    EXPECT_EQ(CoinSystem::Coin(), 1000 + pack);
    // An order left unconsumed would be taken up again at the next start, as the kill test below
    // shows.
    EXPECT_TRUE(game::PurchaseServices::Get().Unconsumed().empty()) << "the order is consumed";
    w->tap(*w->box().YesButtonObj); // a stray tap where the box was
    EXPECT_EQ(CoinSystem::Coin(), 1000 + pack);

    // Now the purchase that ran short goes through.
    w->wallet().UseCoin(3000, true, [&](bool ok) { paid = ok; });
    EXPECT_TRUE(paid);
    EXPECT_EQ(CoinSystem::Coin(), 1000 + pack - 3000);
}

// A purchase is in flight from BuyWithCash until the box answers. The test walks through the ways
// out of that state: a "no", and a confirmation whose answer never comes, which is given up by
// closing the shop and opening it again.
TEST_F(CurrencyShopTest, DecliningTheTestPurchaseGrantsNothingAndASecondOrderWaitsForTheFirst) {
    CurrencyShop& shop = w->shop();
    shop.ShowTab(Tab::Gem);
    w->world.step(2);
    shop.BuyWithCash(game::CurrencyDB::GemPackList, 1);
    EXPECT_TRUE(shop.PurchaseInFlight());
    // Must exist before the second call, since it is that call which logs the message.
    eng::Log::Capture log;
    shop.BuyWithCash(game::CurrencyDB::GemPackList, 1);
    EXPECT_TRUE(log.contains("the second tap is ignored"));
    w->tap(*w->box().NoButtonObj);
    EXPECT_FALSE(shop.PurchaseInFlight());
    EXPECT_EQ(CoinSystem::Gem(), 0);

    // A confirmation that another question pushed out of the box never answers:
    // nothing is bought, and the shop sells again once it is opened anew.
    shop.BuyWithCash(game::CurrencyDB::GemPackList, 1);
    w->box().AskMeessage("other", "question", nullptr);
    w->tap(*w->box().NoButtonObj);
    // The "no" went to the other question, not to the shop, so the shop still waits for its own
    // answer.
    EXPECT_TRUE(shop.PurchaseInFlight());
    shop.OnCloseClick();
    shop.ShowTab(Tab::Gem);
    shop.BuyWithCash(game::CurrencyDB::GemPackList, 1);
    ASSERT_TRUE(w->box().IsShowing());
    w->tap(*w->box().YesButtonObj);
    // Exactly one pack, counted from 0 gems: neither the declined order nor the lost one added
    // anything.
    EXPECT_EQ(CoinSystem::Gem(), game::CurrencyDB::Instance().GemPacks[1].Amount);
}

TEST_F(CurrencyShopTest, ShowTabOpensOnePageAndLiftsItsTabButton) {
    CurrencyShop& shop = w->shop();
    shop.ShowTab(Tab::Chest);
    EXPECT_TRUE(shop.IsOpen());
    const std::pair<eng::GameObject*, bool> pages[] = {{shop.CoinTab.get(), false}, {shop.GemTab.get(), false},
                                                       {shop.SpecialOfferTab.get(), false}, {shop.ChestTab.get(), true},
                                                       {shop.FreeTab.get(), false}};
    for (const auto& [page, shown] : pages) EXPECT_EQ(page->activeSelf(), shown) << page->name();
    game::CurrencyShop_TabButton* chest = nullptr;
    for (auto& b : shop.TabButtons) {
        // The lifted button is found by its tab and not by its place in the list; the others must
        // rest at their normal scale.
        if (b->MyTab == Tab::Chest) chest = b.get();
        else EXPECT_EQ(b->TargetScale, 1.0f);
    }
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->TargetScale, 1.3f);
    // The tilt is checked as a range of 5 to 11 degrees to either side, so no exact angle or
    // direction is expected.
    EXPECT_GE(std::fabs(chest->TargetAngle), 5.0f);
    EXPECT_LE(std::fabs(chest->TargetAngle), 11.0f);
    {
        auto* row = chest->gameObject().parent();
        // Children are drawn in order, so the last one in the row lies on top of its neighbours
        // when it grows.
        EXPECT_EQ(&chest->gameObject(), &row->child(row->childCount() - 1)) << "drawn above the others";
    }
    w->world.stepSeconds(2.0f);
    // TargetScale changes at once, but the button moves towards it over time, hence the two
    // seconds and the tolerance.
    EXPECT_NEAR(chest->gameObject().transform().localScale().x, 1.3f, 0.06f);

    shop.OnCloseClick();
    EXPECT_FALSE(shop.IsOpen());
}

TEST_F(CurrencyShopTest, TheDiscountFactorPricesCashPacksAndFillsTheBadges) {
    CurrencyShop& shop = w->shop();
    struct Case {
        float factor;
        bool discounted;
    };
    // The discounted case runs first, so the second one also proves that the badges are taken down
    // again when the factor returns to 1.
    for (const Case c : {Case{0.8f, true}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.factor);
        w->wallet().OnDiscountPrice(c.factor);
        shop.ShowTab(Tab::Coin);
        const auto& item = *shop.CoinTab_ItemButtons[1]; // priced 10,000 Toman
        ASSERT_EQ(game::CurrencyDB::Instance().CoinPacks[1].Price, 10000);
        // The plain price stays as it is in both cases; the reduced one, 10,000 x 0.8 = 8,000, has
        // a text of its own.
        EXPECT_EQ(item.PriceText->text(), "10,000");
        EXPECT_EQ(item.DiscountObj->activeSelf(), c.discounted);
        if (c.discounted) {
            EXPECT_EQ(item.DiscountPrice->text(), "8,000");
        }
        EXPECT_TRUE(item.CashValueObj->activeSelf());
        for (std::size_t i = 0; i < shop.DiscountBoard.size(); ++i) {
            EXPECT_EQ(shop.DiscountBoard[i]->activeSelf(), c.discounted);
            if (c.discounted) {
                EXPECT_EQ(shop.DiscountBoardText[i]->text(), game::DiscountText(0.8f));
            }
        }
    }
    // A gem-priced chest shows only the gem mark, never a discounted price.
    w->wallet().OnDiscountPrice(0.8f);
    shop.ShowTab(Tab::Chest);
    const auto& chest = *shop.ChestTab_ItemButtons[0];
    EXPECT_TRUE(chest.GemValueObj->activeSelf());
    EXPECT_FALSE(chest.CashValueObj->activeSelf());
    EXPECT_FALSE(chest.CoinValueObj->activeSelf());
    EXPECT_FALSE(chest.DiscountObj->activeSelf());
    // 5 x 0.5 is 2.5, which goes to the even neighbour 2; rounding halves up would give 3.
    EXPECT_EQ(game::UI_CurrencyShop_Item::DiscountedPrice(5, 0.5f), 2) << "halves to even";
    // The store asks for the price the button shows.
    shop.BuyWithCash(game::CurrencyDB::CoinPackList, 1);
    ASSERT_TRUE(w->box().IsShowing());
    // Pack 1 again: 10,000 at the factor of 0.8 that was set once more after the loop. The amount
    // asked for must be the reduced one.
    EXPECT_EQ(w->box().UpLineText->text(), game::SandboxStore::ConfirmLines("6,000 سکه", 8000).first);
}

TEST_F(CurrencyShopTest, AChestWithoutEnoughGemsIsGreyedSwitchesToTheGemTabAndSpendsNothing) {
    CurrencyShop& shop = w->shop();
    shop.ShowTab(Tab::Chest);
    w->world.step(2);
    const game::UI_CurrencyShop_Item& chest = *shop.ChestTab_ItemButtons[0];
    EXPECT_TRUE(chest.ShowsShort()) << "its gem price greyed before any tap";
    // Kept as a copy, to be compared once the gems are there.
    const eng::Color greyed = chest.PriceText->color();
    w->tap(buyButton(shop.ChestTab_ItemButtons, 0));
    // With 0 gems the tap leads to where gems are sold instead of failing silently.
    EXPECT_EQ(shop.CurrentTab(), Tab::Gem);
    EXPECT_EQ(CoinSystem::Gem(), 0);
    CoinSystem::SetGem(100);
    // The first tap left the shop on the gem tab, so the chest page has to be opened again before
    // its button can be tapped.
    shop.ShowTab(Tab::Chest);
    w->world.step(2);
    EXPECT_FALSE(chest.ShowsShort()) << "lit again with the gems come in";
    EXPECT_NE(chest.PriceText->color(), greyed);
    w->tap(buyButton(shop.ChestTab_ItemButtons, 0));
    EXPECT_EQ(CoinSystem::Gem(), 100 - game::CurrencyDB::Instance().Chests[0].Price);
    EXPECT_FALSE(w->box().IsShowing()) << "gems are spent in the game, no store involved";
}

TEST_F(CurrencyShopTest, APackInACurrencyItsListDoesNotTakeIsNotOffered) {
    auto& db = game::CurrencyDB::Instance();
    // Changed before the tab is shown, because it is showing the tab that hides the pack and logs
    // the message.
    db.CoinPacks[0].BuyWithCurrency = game::CurrencyType::Gem; // would grant coins for nothing
    eng::Log::Capture log;
    w->shop().ShowTab(Tab::Coin);
    EXPECT_FALSE(w->shop().CoinTab_ItemButtons[0]->gameObject().activeSelf());
    EXPECT_TRUE(w->shop().CoinTab_ItemButtons[1]->gameObject().activeSelf());
    EXPECT_TRUE(log.contains("is priced in a currency that list does not take"));
    // The change was made in the shared instance, which would carry it into later tests. The
    // checks above are EXPECTs, so this line is reached even when one fails.
    game::CurrencyDB::Unload();
}

TEST_F(CurrencyShopTest, TheWelcomeOfferRunsOnTheLocalClock) {
    CurrencyShop& shop = w->shop();
    // The offer's length is kept in seconds and the clock counts ticks. The cast comes before the
    // multiplication, so the product is worked out in 64 bits.
    const std::int64_t valid = static_cast<std::int64_t>(shop.WellcomeOfferValidateTime) * CurrencyShop::TicksPerSecond;
    // The shop's start ran the first check: the start time is stored.
    EXPECT_EQ(CurrencyShop::WellcomeOfferStartTime(), clock);
    EXPECT_TRUE(shop.WellcomeOfferIsAvailble);
    EXPECT_TRUE(shop.SpecialOfferAlertObj->activeSelf());

    // One move of the clock and the state expected after the check that follows it.
    struct Step {
        std::int64_t advance;
        bool available, done, lastChance;
    };
    // The moves add up: one second before the end, the end itself, one second after. The offer is
    // already over at exactly its full length, and the last chance holds at the check that ends it
    // but no longer at the next one.
    for (const Step s : {Step{valid - CurrencyShop::TicksPerSecond, true, false, false}, Step{CurrencyShop::TicksPerSecond, false, true, true},
                         Step{CurrencyShop::TicksPerSecond, false, true, false}}) {
        // The world was given the address of this clock, so it sees the new time without being
        // told.
        clock += s.advance;
        shop.CheckWellcomeOfferAvailble();
        EXPECT_EQ(shop.WellcomeOfferIsAvailble, s.available);
        EXPECT_EQ(CurrencyShop::WellcomeOfferDone(), s.done);
        EXPECT_EQ(CurrencyShop::WellcomeOfferLastChance(), s.lastChance);
        EXPECT_EQ(shop.SpecialOfferAlertObj->activeSelf(), s.available);
    }
    shop.ShowTab(Tab::SpecialOffer);
    EXPECT_FALSE(shop.WellComeOfferButtonObject->activeSelf());
    EXPECT_TRUE(shop.SpecialOfferPageDontHaveAny->activeSelf());
    shop.BuyWellcomeOffer({});
    EXPECT_FALSE(w->box().IsShowing()) << "an offer that is over is not sold";
}

// With a start time in the future the offer would run an hour too long. The check therefore stores
// the present as the new start, and from there the full length applies.
TEST_F(CurrencyShopTest, AClockMovedBackBeforeTheStartCountsFromNowAndTheOfferStillEnds) {
    CurrencyShop& shop = w->shop();
    eng::Log::Capture log;
    clock -= 3600 * CurrencyShop::TicksPerSecond;
    shop.CheckWellcomeOfferAvailble();
    EXPECT_TRUE(log.contains("the clock was moved back"));
    EXPECT_TRUE(shop.WellcomeOfferIsAvailble);
    EXPECT_EQ(CurrencyShop::WellcomeOfferStartTime(), clock);
    // Exactly the full length after the new start, which is enough to end the offer.
    clock += static_cast<std::int64_t>(shop.WellcomeOfferValidateTime) * CurrencyShop::TicksPerSecond;
    shop.CheckWellcomeOfferAvailble();
    EXPECT_TRUE(CurrencyShop::WellcomeOfferDone());
    // A damaged start time reads as not started, with an error.
    eng::PlayerPrefs::SetString(CurrencyShop::WellcomeOfferStartTimeKey, "yesterday");
    // 0 stands for an offer that has not started, so a text that cannot be read as a number takes
    // the same way as a missing one.
    EXPECT_EQ(CurrencyShop::WellcomeOfferStartTime(), 0);
    EXPECT_TRUE(log.contains("not a time in ticks"));
}

TEST_F(CurrencyShopTest, BuyingTheWelcomeOfferGrantsItOnceAndEndsIt) {
    CurrencyShop& shop = w->shop();
    shop.ShowTab(Tab::SpecialOffer);
    EXPECT_TRUE(shop.WellComeOfferButtonObject->activeSelf());
    w->world.step(2);
    w->tap(ShopWorld::child(*shop.WellComeOfferButtonObject, "Buy"));
    w->tap(*w->box().YesButtonObj);
    const auto& offer = game::CurrencyDB::Instance().FirstSpecialOffer;
    // The offer's OtherAmounts are read by position: gems first, coins second. The coins come on
    // top of the 1000 the player starts with.
    EXPECT_EQ(CoinSystem::Gem(), offer.OtherAmounts[0]);
    EXPECT_EQ(CoinSystem::Coin(), 1000 + offer.OtherAmounts[1]);
    EXPECT_TRUE(CurrencyShop::WellcomeOfferDone());
    EXPECT_FALSE(shop.WellComeOfferButtonObject->activeSelf());
    // The offer is marked done by the purchase, long before its time is up, so a second call does
    // not even ask.
    shop.BuyWellcomeOffer({});
    EXPECT_FALSE(w->box().IsShowing());
}

TEST_F(CurrencyShopTest, ASpecialPackRaisesOnBuySpecialBeforeTheWindowCloses) {
    CurrencyShop& shop = w->shop();
    shop.ShowTab(Tab::SpecialOffer);
    // Starts false and is set from inside the event, so the test fails both if the event never
    // comes and if it comes after the window has closed.
    bool openWhenRaised = false;
    (void)shop.OnBuySpecial.subscribe(shop.gameObject(), [&] { openWhenRaised = shop.IsOpen(); });
    // Boosters may already be owned, so the grant is measured as a difference.
    const int before = game::BoosterDB::Instance().GetBooster(game::BoosterDB::BoosterType::DoubleCoin)->Count();
    shop.OnSpecialBuyClick(0);
    w->tap(*w->box().YesButtonObj);
    EXPECT_TRUE(openWhenRaised);
    EXPECT_FALSE(shop.IsOpen());
    const auto& pack = game::CurrencyDB::Instance().SpecialPacks[0];
    EXPECT_EQ(game::BoosterDB::Instance().GetBooster(game::BoosterDB::BoosterType::DoubleCoin)->Count(), before + pack.OtherAmounts[0]);
}

// Killed at each point of an order's way from the confirmation to the grant:
// after a restart the coins are there once or not at all, never twice.
TEST_F(CurrencyShopTest, AKillBetweenConfirmationAndGrantNeverGrantsTwice) {
    const int pack = game::CurrencyDB::Instance().CoinPacks[0].Amount;
    const std::string product = game::ShopCheckout::ProductId(game::CurrencyDB::CoinPackList, 0);
    struct Case {
        const char* killed;
        bool ledgerWritten, granted;
        int coinsAfterRestart;
    };
    // Each row stops the order one step later. Without a ledger entry the restart grants the pack;
    // with one it grants nothing more, even if the grant itself never came, so the second row
    // stays at 1000. In the third the coins come from Buy below, and the restart just consumes the
    // order.
    for (const Case c : {Case{"after the confirmation", false, false, 1000 + pack},
                         Case{"after the ledger, before the grant", true, false, 1000},
                         Case{"after the grant, before the consumption", true, true, 1000 + pack}}) {
        SCOPED_TRACE(c.killed);
        // Wiped before the restart, so the new world starts from empty prefs with 1000 coins and
        // no ledger or orders of the previous case.
        store->deleteAll();
        restart();
        game::SandboxStore sandbox;
        // Leaves a confirmed order that is not consumed, just as a kill would; the steps that
        // normally follow are done by hand below, as far as the case goes.
        const game::StorePurchase order = sandbox.Confirm(product, 5000);
        if (c.ledgerWritten) game::ShopCheckout::AddToLedger(order.orderId);
        if (c.granted) game::CurrencyDB::Instance().Buy(game::CurrencyDB::CoinPackList, 0, nullptr);
        // The kill itself. The new world finds the open order at its start and settles it without
        // any tap.
        restart();
        EXPECT_EQ(CoinSystem::Coin(), c.coinsAfterRestart);
        EXPECT_TRUE(game::PurchaseServices::Get().Unconsumed().empty());
        restart();
        EXPECT_EQ(CoinSystem::Coin(), c.coinsAfterRestart) << "a second restart changes nothing";
    }
}

// Checks that an id made from a list and an index is read back as the same pair, and that text
// which is not such an id gives no result.
TEST(ShopCheckout, ProductIdsRoundTripAndBadOnesAreRefused) {
    for (int list = 0; list < 4; ++list) {
        const auto p = game::ShopCheckout::ParseProductId(game::ShopCheckout::ProductId(list, 2));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->list, list);
        EXPECT_EQ(p->index, 2);
    }
    EXPECT_TRUE(game::ShopCheckout::ParseProductId("welcome_offer")->IsWelcomeOffer());
    // In turn: no number, a number out of range, no digit, a letter after the number, an unknown
    // name. As "coin_pack_0" is refused, the number in an id is not simply the index, which does
    // start at 0.
    for (const char* bad : {"coin_pack_", "coin_pack_0", "coin_pack_x", "gem_pack_1x", "cheese"})
        EXPECT_FALSE(game::ShopCheckout::ParseProductId(bad)) << bad;
}

} // namespace
