// Customers: the figure choice, list length, judging bags, patience, leaving.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/frame/MainManager.h"
#include "game/market/Market_CustomerInfo.h"
#include "game/market/Market_Pose.h"
#include "tests/game/market/ShopFixture.h"

using markettest::Shop;

namespace {

// Returns the newest line that begins with "Correct: ", since later matches replace earlier ones,
// or an empty string when no bag has been judged.
std::string lastJudgement(const eng::Log::Capture& cap) {
    std::string found;
    for (const auto& l : cap.lines())
        if (l.text.rfind("Correct: ", 0) == 0) found = l.text;
    return found;
}

TEST(CustomerManager, EveryFigureComesOnceBeforeAnyTwice) {
    Shop shop({.goods = 2, .figures = 4});
    std::set<game::Market_Customer*> seen;
    // Four picks from four figures: the set drops repeats, so any figure chosen twice would leave
    // fewer than 4.
    for (int i = 0; i < 4; ++i) seen.insert(shop.customers->ChooseCustomer());
    EXPECT_EQ(seen.size(), 4u);
}

TEST(CustomerManager, NoFiguresOrNoGoodsMakeNoCustomer) {
    {
        // The capture is made before the shop so that messages from building it are caught as
        // well.
        eng::Log::Capture cap;
        Shop shop({.goods = 2, .figures = 0});
        shop.customers->MakeCustomer(1);
        EXPECT_FALSE(shop.customers->isCustomerOn);
        EXPECT_TRUE(cap.contains("Dont have any customer."));
    }
    {
        eng::Log::Capture cap;
        Shop shop({.goods = 0, .figures = 1});
        shop.customers->MakeCustomer(2);
        EXPECT_FALSE(shop.customers->isCustomerOn);
        EXPECT_FALSE(shop.customers->IsThereCustomer());
        EXPECT_TRUE(cap.contains("no goods on the shelves"));
    }
}

TEST(CustomerManager, FirstRoundAfterTheTutorialAsksForOneGood) {
    Shop shop({.goods = 4});
    // With a count of 1 the list length is fixed, so twenty draws must all give 1. With 7 it
    // varies from 1 to 3, and 200 draws leave practically no chance of missing a length if the
    // odds are anywhere near even.
    game::MainManager::SetMarketPlayingCount(1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(shop.customers->GetRandomItemCount(), 1);
    game::MainManager::SetMarketPlayingCount(7);
    std::set<int> lengths;
    for (int i = 0; i < 200; ++i) lengths.insert(shop.customers->GetRandomItemCount());
    EXPECT_EQ(lengths, (std::set<int>{1, 2, 3}));
}

// Starts with one customer waiting for two goods, a and b, and feeds in bags by hand. The penalty
// is read as waiting time already used up, measured against the full patience.
class Judging : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager is unhooked while the day starts, so the market cannot bring a customer of
        // its own before the test brings one with a known list.
        shop.market->customerManager = nullptr;
        shop.startDay();
        shop.market->customerManager = shop.customers;
        shop.bringCustomer(2);
        a = shop.customers->currentCustomerList[0];
        b = shop.customers->currentCustomerList[1];
        full = shop.customers->maxWaitTime;
    }
    float penalty() const { return shop.customers->currentWaitTime; }

    eng::Log::Capture cap; // declared before the world it listens to
    Shop shop;
    eng::Ref<game::Market_Item> a, b;
    float full = 0.0f;
};

TEST_F(Judging, BigBagWithBothGoodsPaysButCostsPatience) {
    // A bag of size 3 with two goods leaves one place empty. The order is still complete and pays
    // 200, but the empty place uses up a quarter of the patience.
    shop.customers->GiveBag({a, b}, 3);
    EXPECT_EQ(lastJudgement(cap), "Correct: 2, Wrong: 0, empty:1");
    EXPECT_GE(penalty(), full * 0.25f);
    EXPECT_TRUE(shop.customers->isComplete);
    EXPECT_EQ(shop.market->itemCoins, 200);
}

TEST_F(Judging, WrongThenMissingGoodCompletesOverTwoBags) {
    // The list holds a once, so the first a is correct and the second is wrong. The order stays
    // open, and the next bag needs only b.
    shop.customers->GiveBag({a, a}, 2);
    EXPECT_EQ(lastJudgement(cap), "Correct: 1, Wrong: 1, empty:0");
    EXPECT_FALSE(shop.customers->isComplete);
    shop.customers->GiveBag({b}, 1);
    EXPECT_EQ(lastJudgement(cap), "Correct: 1, Wrong: 0, empty:0");
    EXPECT_TRUE(shop.customers->isComplete);
    EXPECT_GE(penalty(), full * 0.25f);
    EXPECT_LT(penalty(), full * 0.5f); // only the first bag was penalised
}

TEST_F(Judging, ACustomerPaidIsCountedAsSatisfiedEvenIfTheDayEndsBeforeTheyLeave) {
    const int served = shop.customers->ServedToday;
    shop.customers->GiveBag({a, b}, 2);
    ASSERT_TRUE(shop.customers->isComplete);
    EXPECT_EQ(shop.customers->ServedToday, served + 1) << "counted with the pay, not 0.8 s later on the way out";
    shop.customers->CustomerLeave();
    EXPECT_EQ(shop.customers->ServedToday, served + 1) << "and only once";
    EXPECT_EQ(shop.customers->LostToday, 0);
}

TEST_F(Judging, EmptyBagIsPenalised) {
    // Nothing in a bag of size 2 counts as two empty places, and the customer is penalised
    // although no good was wrong.
    shop.customers->GiveBag({}, 2);
    EXPECT_EQ(lastJudgement(cap), "Correct: 0, Wrong: 0, empty:2");
    EXPECT_GE(penalty(), full * 0.25f);
}

TEST_F(Judging, ExtraPatienceIsUsedFirst) {
    shop.customers->extraTime = 3.0f;
    shop.customers->currentWaitTime = 0.0f;
    // 2 s fit inside the 3 s of extra time, so the normal waiting time has not moved from 0 while
    // the used extra time has grown to about 2.
    shop.wait(2.0f);
    EXPECT_FLOAT_EQ(shop.customers->currentWaitTime, 0.0f);
    EXPECT_GT(shop.customers->currectExtraTime, 1.9f);
}

TEST_F(Judging, AngerOnceThenLeavingWithoutPaying) {
    shop.wait(full * 0.65f);
    EXPECT_TRUE(shop.customers->isAngry);
    // A figure may have no animator, in which case there is no pose to check.
    EXPECT_TRUE(shop.figures[0]->Anim == nullptr || shop.figures[0]->Anim->GetBool("Angry"));
    shop.w.stepUntil([&] { return shop.customers->isTimeOver; }, 5000);
    // Once time is over no bag may be accepted, even though the customer is still standing in the
    // shop.
    EXPECT_FALSE(shop.customers->IsCustomerReadyForGet);
    EXPECT_TRUE(shop.customers->isCustomerLeaving);
    EXPECT_EQ(shop.market->itemCoins, 0);
    // The angry farewell waits 4 s before walking off; then the next one comes.
    shop.w.stepUntil([&] { return !shop.customers->isCustomerOn; }, 2000);
    shop.w.stepUntil([&] { return shop.customers->isCustomerOn; }, 200);
    EXPECT_TRUE(shop.customers->isCustomerOn);
}

TEST(CustomerManager, ACustomerSentAwayWhileWalkingInShowsNoList) {
    Shop shop;
    auto& board = shop.w.create("ListBoard");
    auto& info = board.addComponent<game::Market_CustomerInfo>();
    info.Board = board.createChild("Bubble");
    info.Anim = board.addComponent<game::Market_Pose>();
    shop.customers->CustomerInfo = info;
    shop.market->customerManager = nullptr;
    shop.startDay();
    // Put back before the bell, so that ending the day reaches this manager and sends the customer
    // away.
    shop.market->customerManager = shop.customers;
    shop.customers->isActive = true;
    shop.customers->MakeCustomer(1);
    // The door is 2 from the counter at speed 6: the bell rings a moment before he arrives.
    shop.wait(0.2f);
    ASSERT_FALSE(shop.customers->isCustomerReady);
    shop.market->SetTimerToEnd();
    shop.wait(0.5f); // he reaches the counter during the farewell's wait
    EXPECT_FALSE(info.Board->activeSelf()) << "no list bubble after the bell";
    EXPECT_FALSE(shop.customers->IsCustomerReadyForGet);
    shop.w.stepUntil([&] { return !shop.customers->isCustomerOn; }, 600);
    EXPECT_FALSE(shop.customers->isCustomerOn) << "he still walks out";
}

} // namespace
