// The round's rules: prices, the day's account, reach, the countdown.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/audio/AudioSource.h"
#include "game/market/Market_Coin.h"
#include "game/market/Market_Pose.h"
#include "game/market/ThrowableObject.h"
#include "tests/game/market/ShopFixture.h"

using markettest::Shop;
using game::Market;

namespace {

// One row of the price table. Each upgrade adds 5% of the base price, so 40 with two upgrades
// gives 44, and the shelf cost is a tenth of that raised price: 4.4, rounded to 4.
struct PriceCase {
    int basic;
    int upgrades;
    int real;
    int shelfCost;
};

TEST(MarketPrices, UpgradesRaisePricesAndShelfCostRoundsHalvesToEven) {
    const PriceCase cases[] = {
        {100, 0, 100, 10}, // no upgrade: base price
        {100, 3, 115, 12}, // 11.5 rounds up to the even 12
        {100, 1, 105, 10}, // 10.5 rounds down to the even 10
        {40, 2, 44, 4},
    };
    for (const auto& c : cases) {
        Shop shop({.goods = 1, .figures = 1, .basicPrice = c.basic});
        // The count is written straight into the shop's goods, so the row needs no purchase and no
        // saved key.
        shop.items->CurrentIndex = c.upgrades;
        EXPECT_EQ(shop.market->GetRealPrice(c.basic), c.real) << c.basic << " x" << c.upgrades;
        // This call takes no price, so the shop itself must be built with the row's base price for
        // the two results to belong together.
        EXPECT_EQ(shop.market->GetItemCostPrice(), c.shelfCost) << c.basic << " x" << c.upgrades;
    }
}

TEST(MarketRound, AccountFollowsBagsGoodsAndPayment) {
    Shop shop;
    shop.market->customerManager = nullptr; // the test brings its own customer
    shop.startDay();
    shop.market->customerManager = shop.customers;
    shop.bringCustomer(2);
    ASSERT_EQ(shop.customers->CurrentItemsCount(), 2);

    // The middle bag costs 10 and has room for both goods of this customer. The half second lets
    // the seller lift it, since nothing can go into a bag that is not yet in hand.
    shop.market->OnBagClick(*shop.bags[1]);
    shop.wait(0.5f);
    EXPECT_EQ(shop.market->bagCoins, -10);
    for (auto& item : shop.customers->currentCustomerList) {
        shop.market->OnClickItem(*item);
        // One pick has to finish before the next tap, or the second good would meet a busy seller.
        shop.wait(0.4f);
    }
    // Two goods at the base price of 100 cost 10 each. Costs are kept as negative sums, so with
    // the bag the account stands at -20 - 10 = -30.
    EXPECT_EQ(shop.market->itemTrashCoins, -20);
    EXPECT_EQ(shop.market->CurrentCoin, -30);

    shop.market->OnGiveClick();
    shop.wait(0.1f);
    EXPECT_EQ(shop.market->itemCoins, 200); // no coin pool: paid at once
    EXPECT_EQ(shop.market->CurrentCoin, 170);
    // The three parts are plainly added because the costs already carry their minus sign: 200 - 20
    // - 10 = 170.
    EXPECT_EQ(shop.market->CurrentCoin,
              shop.market->GetItemIncome() + shop.market->GetItemCost() + shop.market->GetBagCost());
}

// Serves a one-good customer standing at the counter with a small bag.
void serveOne(Shop& shop) {
    // The order is bag, good, hand-over, with a wait after the first two. There is none after the
    // last tap, so the caller decides how many frames of the payment it wants to see.
    shop.market->OnBagClick(*shop.bags[0]);
    shop.wait(0.5f);
    shop.market->OnClickItem(*shop.customers->currentCustomerList.front());
    shop.wait(0.4f);
    shop.market->OnGiveClick();
}

TEST(MarketRound, APaymentStillOnTheCounterAtTheBellBelongsToTheDay) {
    Shop shop;
    auto& coinObj = shop.w.create("PayCoin");
    auto& coin = coinObj.addComponent<game::Market_Coin>();
    coin.Anim = coinObj.addComponent<game::Market_Pose>();
    coin._sfx = coinObj.addComponent<eng::AudioSource>();
    // The pooled coin starts inactive, so finding it active later can only mean that the payment
    // took it from the pool.
    coinObj.setActive(false);
    shop.customers->Coins.emplace_back(coin);
    shop.market->customerManager = nullptr;
    shop.startDay();
    shop.market->customerManager = shop.customers;
    shop.bringCustomer(1);
    serveOne(shop);
    shop.w.step();
    ASSERT_TRUE(coin.IsActive()) << "the payment waits on the counter";
    // Read while the coin lies on the counter and its 100 is not yet in the account, so the credit
    // at the bell shows as exactly 100 more.
    const int before = shop.market->CurrentCoin;
    shop.market->SetTimerToEnd();
    shop.w.step();
    ASSERT_EQ(shop.market->CurrentState, Market::State::GameOver);
    EXPECT_EQ(shop.market->CurrentCoin, before + 100) << "credited at the bell, before the page reads the account";
    // Long enough for a second credit from the coin itself to show up, which would make it 200
    // more.
    shop.wait(6.0f);
    EXPECT_EQ(shop.market->CurrentCoin, before + 100) << "and only once";
}

TEST(MarketRound, OneTapHandsTheBagOverAfterAHurriedWalk) {
    Shop shop;
    // The counter stands 1 beyond the far stop: hurrying, the seller stops up
    // to 0.6 short of that stop, out of the plain reach of 1.2.
    shop.customers->buyPos->transform().setPosition({5, 0, 0});
    // With the counter at 5 and the far stop at 4, a seller who halts at 3.4 is 1.6 away from it,
    // beyond 1.2. The hand-over must still happen from there.
    shop.customers->spawnPos->transform().setPosition({7, 0, 0});
    shop.market->customerManager = nullptr;
    shop.startDay();
    shop.market->customerManager = shop.customers;
    shop.bringCustomer(1);
    shop.market->OnBagClick(*shop.bags[0]);
    shop.wait(0.5f);
    shop.market->OnClickItem(*shop.customers->currentCustomerList.front());
    shop.wait(0.4f);
    shop.market->OnGiveClick();
    // No further tap is made while the frames run, so the bag can leave his hands only through the
    // one given above.
    shop.w.stepUntil([&] { return !shop.seller->IsHaveBag(); }, 300);
    EXPECT_FALSE(shop.seller->IsHaveBag()) << "one tap is enough";
    EXPECT_TRUE(shop.customers->isComplete);
}

TEST(MarketRound, FullBagFlashesInsteadOfCharging) {
    Shop shop;
    shop.startDay();
    shop.market->OnBagClick(*shop.bags[0]);
    shop.wait(0.5f);
    shop.market->OnClickItem(*shop.goods[0]);
    shop.wait(0.4f);
    // Taken after the first good has filled the small bag and been charged. From here a tap on
    // another good must leave both the account and the bag's contents as they are.
    const int before = shop.market->CurrentCoin;
    shop.market->OnClickItem(*shop.goods[1]);
    shop.wait(0.4f);
    EXPECT_EQ(shop.market->CurrentCoin, before);
    EXPECT_EQ(shop.market->currentItem.size(), 1u);
}

TEST(MarketRound, ActionsOutsideGamePlayAreIgnored) {
    Shop shop;
    // The day was never started. The wait is the one that lifts a bag in the other tests, so an
    // empty hand afterwards means the tap was refused and not merely slow.
    shop.market->OnBagClick(*shop.bags[0]);
    shop.wait(0.5f);
    EXPECT_FALSE(shop.seller->IsHaveBag());
    EXPECT_EQ(shop.market->CurrentCoin, 0);
    EXPECT_EQ(shop.market->GetJavadCut(), 0);
    EXPECT_EQ(shop.market->GetFaridCut(), 0);
}

TEST(MarketCountdown, ClockTicksOnceAndEndingEarlyNeverStartsIt) {
    {
        Shop shop;
        // In a day of 12 seconds the clock sound is still silent after 2.5 seconds and has begun
        // by 3.5, that is with between 9.5 and 8.5 seconds left.
        shop.market->MaxTime = 12;
        shop.startDay();
        shop.wait(2.5f);
        EXPECT_FALSE(shop.market->clockSfxPlayed);
        shop.wait(1.0f);
        EXPECT_TRUE(shop.market->clockSfxPlayed);
        shop.w.stepUntil([&] { return shop.market->CurrentState == Market::State::GameOver; }, 2000);
        // The exact comparison holds because the timer is stopped at zero and does not run below
        // it by part of a frame.
        EXPECT_EQ(shop.market->currentTimer, 0.0f);
    }
    {
        Shop shop;
        shop.startDay();
        // Jumping to the end passes over the stretch in which the clock would start, so the flag
        // must still be down when the round is over.
        shop.market->SetTimerToEnd();
        shop.w.step();
        EXPECT_EQ(shop.market->CurrentState, Market::State::GameOver);
        EXPECT_FALSE(shop.market->clockSfxPlayed);
    }
}

TEST(MarketCountdown, TimeOverStopsAnAutomaticWalkWithoutArrival) {
    Shop shop;
    shop.startDay();
    bool arrived = false;
    shop.move->MoveToPos(7.0f, [&] { arrived = true; });
    // A few frames put him well on his way before the bell, so there is a walk to stop.
    shop.w.step(3);
    shop.market->SetTimerToEnd();
    shop.w.step(2);
    EXPECT_FALSE(shop.move->IsAutoMoving());
    // Extra time for a late callback to show: a walk cut off by the bell must not report an
    // arrival afterwards.
    shop.wait(2.0f);
    EXPECT_FALSE(arrived);
}

TEST(ThrowableObject, ArcPeaksHalfWayAndEqualXLandsAtOnce) {
    // The height is added on top of the straight line between the two ends. Half way along a
    // flight 4 wide it counts in full, and at either end it is zero, so the last case gives just
    // the end's own y of 2.
    EXPECT_FLOAT_EQ(game::ThrowableObject::ArcY(2.0f, {0, 0, 0}, {4, 0, 0}, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(game::ThrowableObject::ArcY(0.0f, {0, 0, 0}, {4, 0, 0}, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(game::ThrowableObject::ArcY(4.0f, {0, 0, 0}, {4, 2, 0}, 1.0f), 2.0f);

    Shop shop;
    auto& g = shop.w.create("Thrown");
    auto& t = g.addComponent<game::ThrowableObject>();
    t.Throw({1, 1, 0}, {1, -3, 0}); // straight down: no width to fly over
    EXPECT_FALSE(t.isThrowing);
    // The reference is taken while the object still exists and turns false once it is destroyed,
    // which a plain C++ reference could not tell. The flag above drops at once, the object goes
    // within the next two frames.
    eng::Ref<eng::GameObject> ref(g);
    shop.w.step(2);
    EXPECT_FALSE(ref); // landed and gone
}

} // namespace
