// The seller's walking, stops, busy times and keys.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/game/market/ShopFixture.h"

using markettest::Shop;

namespace {

// The figure's own position is what moves, so the walking tests measure the seller here.
float x(const Shop& s) { return s.figure->transform().position().x; }

// The stops are at 0 and 4. At 2.0 both are equally far and the first one wins, while 2.1 already
// belongs to the second. Places outside the row get the stop at that end.
TEST(SellerStops, NearestStopAndFirstOfEquals) {
    Shop shop;
    struct Case {
        float at;
        float stop;
    } cases[] = {{2.0f, 0.0f}, {2.1f, 4.0f}, {-5.0f, 0.0f}, {9.0f, 4.0f}};
    for (auto c : cases) EXPECT_EQ(shop.stops->GetNearStop(c.at), c.stop) << c.at;
}

TEST(SellerWalking, ReleaseGlidesToNearestStop) {
    Shop shop;
    shop.startDay();
    shop.seller->OnClickRight_Down();
    // Past the middle at 2.0, so the nearest stop lies ahead at 4 and the glide goes on in the
    // same direction.
    shop.w.stepUntil([&] { return x(shop) >= 2.2f; }, 600);
    shop.seller->OnClickRight_Up();
    EXPECT_TRUE(shop.move->IsAutoMoving());
    EXPECT_FALSE(shop.seller->CanDoAction()); // a tap during the glide is ignored
    shop.w.stepUntil([&] { return !shop.move->IsAutoMoving(); }, 600);
    // A walk counts as arrived a little before or after its stop, hence the wide tolerance.
    EXPECT_NEAR(x(shop), 4.0f, 0.3f);
}

TEST(SellerWalking, LeftIsIgnoredWhileWalkingRight) {
    Shop shop;
    shop.startDay();
    shop.seller->OnClickRight_Down();
    shop.w.step(5);
    // The right button is still held, so the opposite press must not turn him round.
    shop.seller->OnClickLeft_Down();
    EXPECT_TRUE(shop.move->goRight);
    EXPECT_FALSE(shop.move->goLeft);
}

TEST(SellerWalking, AutomaticWalkThatCannotReachEndsAtTheLimit) {
    Shop shop;
    shop.startDay();
    int arrivals = 0;
    shop.move->MoveToPos(20.0f, [&] { ++arrivals; }); // beyond the right limit (8)
    shop.w.stepUntil([&] { return !shop.move->IsAutoMoving(); }, 600);
    EXPECT_FALSE(shop.move->IsAutoMoving());
    // A walk stopped by the limit still reports its end, and just once. Without that, whatever
    // waits for the arrival would hang and the seller would stay blocked.
    EXPECT_EQ(arrivals, 1);
    EXPECT_LE(x(shop), 8.0f);
    EXPECT_TRUE(shop.seller->CanDoAction());
}

TEST(SellerWalking, LongFramePastTheTargetEndsTheWalk) {
    Shop shop;
    shop.startDay();
    // He stands at about 3.3 after one frame and 6.7 after the next, so no frame ends near 4. The
    // walk must notice that it has passed the target, or he would run on.
    shop.figure->StepValue = 200.0f; // 3.3 units a frame: far above the arrival tolerance
    int arrivals = 0;
    shop.move->MoveToPos(4.0f, [&] { ++arrivals; });
    shop.w.step(2);
    EXPECT_FALSE(shop.move->IsAutoMoving());
    EXPECT_EQ(arrivals, 1);
}

TEST(SellerWalking, HurryDoublesSpeedAndHandingOverRestoresIt) {
    Shop shop;
    shop.startDay();
    shop.seller->SetSpeed(2.0f);
    // The walking speed and the animation's speed are set together, so that the steps keep
    // matching the ground he covers.
    EXPECT_FLOAT_EQ(shop.figure->SpeedRatio, 2.0f);
    EXPECT_FLOAT_EQ(shop.figure->Anim->GetFloat("WalkSpeed"), 2.0f);
    shop.market->OnBagClick(*shop.bags[0]);
    shop.wait(0.5f);
    // Needs a bag in hand, which is why one is picked up first. Handing it over ends the hurry and
    // brings the ratio back to 1.
    shop.seller->GiveBag({1, 0, 0});
    EXPECT_FLOAT_EQ(shop.figure->SpeedRatio, 1.0f);
}

TEST(SellerActions, BusyTimesBlockOtherActions) {
    Shop shop;
    shop.startDay();
    shop.market->OnBagClick(*shop.bags[2]);
    // He counts as having a bag from the tap on, but its capacity is set only once it is lifted,
    // and he is free for the next action a little later still: lifted by 0.36 seconds, free by
    // 0.46.
    EXPECT_TRUE(shop.seller->IsHaveBag());
    EXPECT_FALSE(shop.seller->CanDoAction());
    EXPECT_EQ(shop.figure->Anim->State(), "bardashtanPakat-large");
    shop.wait(0.36f); // lifted, not yet free
    EXPECT_EQ(shop.market->currentCapacity, 3);
    EXPECT_FALSE(shop.seller->CanDoAction());
    shop.wait(0.1f);
    EXPECT_TRUE(shop.seller->CanDoAction());
    EXPECT_EQ(shop.figure->Anim->GetInteger("Box"), 3);
}

// A tap away from the seller queues its action for his arrival; a tap on
// something else while he walks replaces it, a tap on the same thing cancels it.
TEST(SellerQueue, ATapAwayIsDoneOnArrivalAndTheNextTapReplacesOrCancelsIt) {
    {
        Shop shop;
        shop.startDay();
        // From the far stop the bags are out of reach, so the tap becomes a queued action and a
        // walk.
        shop.figure->transform().setPosition({4, 0, 0});
        shop.market->OnBagClick(*shop.bags[0]);
        EXPECT_TRUE(shop.market->lastBag);
        shop.market->OnBagClick(*shop.bags[2]); // replaces the small bag
        EXPECT_EQ(shop.market->lastBag.get(), shop.bags[2]);
        shop.w.stepUntil([&] { return static_cast<bool>(shop.market->currentBag); }, 600);
        // A capacity of 3 shows that the large bag was picked up and that the small one it
        // replaced was forgotten.
        EXPECT_EQ(shop.market->currentCapacity, 3);
    }
    {
        Shop shop;
        shop.startDay();
        shop.figure->transform().setPosition({4, 0, 0});
        shop.market->OnBagClick(*shop.bags[1]);
        // A moment of walking first, so that the second tap has both a queued action and a walk
        // under way to cancel.
        shop.wait(0.1f);
        shop.market->OnBagClick(*shop.bags[1]); // the same bag again: cancelled, he stops
        EXPECT_FALSE(shop.market->HasQueued());
        EXPECT_FALSE(shop.move->IsAutoMoving());
        shop.wait(2.0f);
        EXPECT_FALSE(shop.market->currentBag);
        // He set out from 4 and is still beyond the middle, so he really halted and did not finish
        // the walk without the bag.
        EXPECT_GT(shop.figure->transform().position().x, 2.0f);
    }
}

TEST(SellerQueue, AGoodTappedFromAfarGoesIntoTheBagOnArrivalAndTicksTheList) {
    Shop shop;
    shop.market->customerManager = nullptr; // the test brings its own customer
    shop.startDay();
    shop.market->customerManager = shop.customers;
    shop.bringCustomer(2);
    shop.market->OnBagClick(*shop.bags[1]);
    shop.wait(0.5f);
    ASSERT_TRUE(shop.market->currentBag);
    game::Market_Item& wanted = *shop.customers->currentCustomerList.front();
    // He is moved away after the bag is in hand, so that the good alone has to be fetched from
    // afar.
    shop.figure->transform().setPosition({4, 0, 0});
    shop.market->OnClickItem(wanted);
    EXPECT_EQ(shop.market->lastItem.get(), &wanted);
    // Until he arrives the good is only remembered as the queued one. Nothing has been put into
    // the bag yet.
    EXPECT_TRUE(shop.market->currentItem.empty());
    shop.w.stepUntil([&] { return !shop.market->currentItem.empty(); }, 600);
    ASSERT_EQ(shop.market->currentItem.size(), 1U);
    EXPECT_EQ(shop.market->currentItem.front().get(), &wanted);
    EXPECT_FALSE(shop.market->HasQueued());
    // In the bag, not handed over: ticked on the list, not yet delivered.
    const std::vector<bool> marks = shop.customers->OrderMarks();
    EXPECT_EQ(std::count(marks.begin(), marks.end(), true), 1);
    // The marks on the list include what lies in the bag, while these flags stand for goods handed
    // over, so the two differ until the bag is given.
    EXPECT_EQ(std::count(shop.customers->currentCustomerListBool.begin(), shop.customers->currentCustomerListBool.end(), true), 0);
}

TEST(SellerKeys, ArrowsWalkOnlyWithKeyControl) {
    Shop shop;
    shop.startDay();
    shop.w.keyDown("Right");
    shop.w.step(10);
    shop.w.keyUp("Right");
    shop.w.step();
    // Key control is off unless it is switched on, so ten frames of a held arrow must leave him
    // exactly where he was.
    EXPECT_FLOAT_EQ(x(shop), 0.0f);

    shop.seller->IsControllWithKeys = true;
    shop.w.keyDown("Right");
    shop.w.step(10);
    EXPECT_GT(x(shop), 0.5f);
    shop.w.keyUp("Right");
    shop.w.step();
    EXPECT_TRUE(shop.move->IsAutoMoving()); // gliding to a stop
}

TEST(SellerKeys, KeysRestBehindTheStartPageAndWhilePaused) {
    struct KeyCase {
        const char* what;
        bool started;
        bool paused;
    };
    const KeyCase cases[] = {{"behind the start page", false, false}, {"while paused", true, true}};
    for (const auto& c : cases) {
        Shop shop;
        shop.seller->IsControllWithKeys = true;
        if (c.started) shop.startDay();
        shop.market->SetPause(c.paused);
        // The bag is put into his hand directly, as a tap would be ignored before the day has
        // started. The market and the seller each keep their own note of it, so both are set.
        shop.market->OnBagPickedUp(*shop.bags[0]); // a bag in hand for Space to throw
        shop.seller->isHaveBag = true;
        shop.w.pressKey("Space");
        shop.w.keyDown("Right");
        shop.w.step(10);
        shop.w.keyUp("Right");
        shop.w.step();
        EXPECT_FLOAT_EQ(x(shop), 0.0f) << c.what;
        EXPECT_FALSE(shop.move->IsMoving()) << c.what;
        // Space was pressed with a bag in hand, so a throw would have begun had the keys been
        // heard.
        EXPECT_FALSE(shop.seller->isThrowing) << c.what;
    }
}

TEST(GoodsTouch, APressReleasedOverTheHudEndsAndTheNextTapPicks) {
    Shop shop;
    shop.startDay();
    game::Market_Item& good = *shop.goods[0];
    // The large bag leaves room for the good, so a missing pick at the end could not be put down
    // to a full bag.
    shop.market->OnBagClick(*shop.bags[2]);
    shop.wait(0.5f);
    good.onTouchDown();
    shop.wait(0.8f); // long enough to show its name
    ASSERT_TRUE(good.isMouseHold);
    // The release lands on the HUD: the good never hears of it.
    shop.w.pointerDown({10, 10});
    shop.w.step();
    // The good gets no release call of its own here, so it has to see from the pointer that the
    // press is over. If its flags stayed up, the next tap would start in the middle of an old
    // hold.
    shop.w.pointerUp({10, 10});
    shop.w.step();
    EXPECT_FALSE(good.isMouseDown);
    EXPECT_FALSE(good.isMouseHold);
    good.onTouchDown();
    // Released at once, before the hold that shows the name, so this counts as a tap and picks the
    // good.
    good.onTouchUp();
    shop.wait(0.4f);
    EXPECT_EQ(shop.market->currentItem.size(), 1u) << "the next tap picks the good";
}

} // namespace
