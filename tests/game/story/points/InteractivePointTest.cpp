// Interactive points without the street's content: the job list's order and
// outcomes, end events and checkpoints, the near position, the marker pool,
// the purchase page against the wallet and the located errors of bad lists.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/core/RefCheck.h"
#include "engine/prefs/Prefs.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/BoxCollider2D.h"
#include "game/dialogue/ConversationData.h"
#include "game/economy/CoinSystem.h"
#include "scenes/economy/Wallet.h"
#include "game/frame/Core.h"
#include "game/frame/MainManager.h"
#include "game/frame/Scenes.h"
#include "game/story/events/EventManager.h"
#include "game/story/points/InteractivePoint.h"
#include "game/story/progress/StoryData.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/points/Story_IPManager.h"
#include "game/story/points/Story_IPVisual.h"
#include "game/story/points/Story_ShopPage.h"
#include "tests/game/story/StreetKit.h"

namespace {

using namespace game;
using JobType = InteractivePoint::JobType;

// Builds a small street by hand: one root holding the story, the gameplay, a pool of two markers
// and one purchase page, with the wallet under a root of its own. A test makes its points with
// point(), starts one with run(), then reads the outcome from the raw pointers below, which belong
// to the world and are valid only until TearDown.
class Points : public ::testing::Test {
protected:
    void SetUp() override {
        // A frame is a sixtieth of a second. The tests that turn kCloseTime into a number of
        // frames multiply by 60 and so depend on this value.
        w = std::make_unique<eng::testing::HeadlessWorld>(1.0f / 60.0f, 7);
        Scenes::Reset();
        auto& root = w->create("Street");
        // The root sleeps while it is put together, so no component wakes before the fields it
        // refers to are filled in. It is switched on at the end of SetUp.
        root.setActive(false);
        events = &root.addComponent<GameEvents::EventManager>();
        story = &root.addComponent<StoryData>();
        story->SaveName = "P";
        StoryData::Episode ep;
        ep.Name = "E";
        // Three checkpoints leave room to see a wrong count: two jobs that both advanced the story
        // would land on 2, which is still a valid index and differs from the expected 1.
        ep.CheckPoints = {{"0 : a", "a", "one"}, {"1 : b", "b", "two"}, {"2 : c", "c", "three"}};
        ep.Data = std::make_shared<CheckPointData>();
        story->Episodes = {ep};
        gameplay = &root.addComponent<Story_GamePlay>();
        (void)storytest::wireStreet(root, *gameplay);
        manager = &root.addComponent<Story_IPManager>();
        auto& markerCanvas = root.createChild("Canvas").addComponent<eng::Canvas>();
        // The pool holds exactly two markers. The pool test takes both with its first two points
        // and expects the third to go without, so a change of this number changes that test.
        for (int i = 0; i < 2; ++i) {
            auto& m = root.createChild("Marker" + std::to_string(i));
            auto& v = m.addComponent<Story_IPVisual>();
            v.MyRect = eng::RectTransform::of(m);
            v.Button = m.addComponent<eng::Button>();
            v.Canvas = markerCanvas;
            manager->Visuals.emplace_back(v);
            m.setActive(false);
        }
        auto& pageObj = root.createChild("ShopPage");
        page = &pageObj.addComponent<Story_ShopPage>();
        page->_iconImage = pageObj.createChild("Icon").addComponent<eng::Image>();
        page->_textTitle = pageObj.createChild("Title").addComponent<eng::Text>();
        page->_textPrice = pageObj.createChild("Price").addComponent<eng::Text>();
        page->PageObj = pageObj.createChild("Page");
        gameplay->ShopPage = page;
        // The wallet as the persistent root has it.
        auto& walletRoot = w->create("Wallet");
        walletRoot.setActive(false); // built whole before it wakes, as under the persistent root
        economy::buildWallet(walletRoot);
        walletRoot.setActive(true);
        wallet = CoinSystem::Instance.get();
        // Checked while the root still sleeps: a reference the wiring above left empty is reported
        // by name here, instead of showing up later as an odd failure in some test.
        for (const eng::MissingRef& m : eng::RefCheck::subtree(root, "Street")) ADD_FAILURE() << m.describe();
        root.setActive(true);
        w->step();
    }
    // The world goes first, then the static shop hook. The hook is not part of the fixture, and a
    // handler installed by a test counts into a local variable of that test, so it must not be
    // left for the next one.
    void TearDown() override {
        w.reset();
        CoinSystem::OpenCurrencyShop.reset();
    }

    // The object is created inactive and switched on last, so the point wakes with its jobs,
    // collider and trigger flag in place. What it logs about a bad list therefore comes out during
    // this call, and a log capture has to be opened before it.
    InteractivePoint& point(std::vector<InteractivePoint::Job> jobs, float x = 0.0f, bool trigger = false) {
        auto& g = w->create("Point");
        g.setActive(false);
        g.transform().setPosition({x, 0, 0});
        auto& p = g.addComponent<InteractivePoint>();
        p.ZoneCollider = g.addComponent<eng::BoxCollider2D>(eng::Vec2{1, 1});
        p.IsTrigger = trigger;
        p.Jobs = std::move(jobs);
        g.setActive(true);
        return p;
    }
    // With the defaults the job has no end event and does not advance the story.
    static InteractivePoint::Job job(JobType t, std::string end = {}, bool reach = false) {
        InteractivePoint::Job j;
        j.Type = t;
        j.EndTrigger = std::move(end);
        j.ReachCheckPoint = reach;
        return j;
    }
    // The item's Name is the part that appears in "Buy_Bread". The "$" in the title stands where
    // the page puts a line break, so "A$B" is shown as "A" above "B".
    InteractivePoint::Job buy(int price, std::string end, bool reach = false) {
        InteractivePoint::Job j = job(JobType::Buy, std::move(end), reach);
        j.Item.Name = "Bread";
        j.Item.CoinPrice = price;
        j.Item.FarsiName = "A$B";
        return j;
    }
    // Starts the point directly, with no tap and no walk, and gives it one frame. A list that does
    // not open the purchase page is over by then; one that does is left waiting for a button.
    void run(InteractivePoint& p) {
        gameplay->SetCurrentZone(p, false);
        w->step();
    }

    std::unique_ptr<eng::testing::HeadlessWorld> w;
    GameEvents::EventManager* events = nullptr;
    StoryData* story = nullptr;
    Story_GamePlay* gameplay = nullptr;
    Story_IPManager* manager = nullptr;
    Story_ShopPage* page = nullptr;
    CoinSystem* wallet = nullptr;
};

// NearPos.x works as a distance here, whatever its sign: -1.5 keeps the character 1.5 away on the
// side he comes from. Only x is worked out; y and z come back as they were passed in.
TEST(InteractivePointNear, TheCharacterStopsOnItsOwnSideAtMostTheDistanceAway) {
    eng::testing::HeadlessWorld w(1.0f / 60.0f, 1);
    auto& g = w.create("P");
    g.transform().setPosition({4, 0, 0});
    auto& p = g.addComponent<InteractivePoint>();
    p.Jobs = {InteractivePoint::Job{}};
    p.NearPos = {-1.5f, 0, 0};
    struct Case {
        float from, expected;
    };
    // The point is at 4, so the band runs from 2.5 to 5.5. From 10 he stops at 5.5 and from 0 at
    // 2.5, while 5, 4 and 3 are already inside the band and stay unchanged.
    for (const Case& c : std::vector<Case>{{10, 5.5f}, {5, 5}, {4, 4}, {0, 2.5f}, {3, 3}}) {
        const eng::Vec3 n = p.GetNearPos({c.from, -2, 1});
        EXPECT_FLOAT_EQ(n.x, c.expected) << c.from;
        EXPECT_FLOAT_EQ(n.y, -2);
        EXPECT_FLOAT_EQ(n.z, 1);
    }
}

// A job that is refused or cancelled does not stop the list, but only the last job can move the
// story, and only when it succeeds. In the second case both jobs ask for the checkpoint, yet the
// story goes from 0 to 1, not to 2.
TEST_F(Points, JobsRunInOrderAndOnlyTheLastJobsCheckpointCounts) {
    struct Case {
        const char* name;
        std::vector<InteractivePoint::Job> jobs;
        bool payable;
        // Names are compared as the manager announces them, in lower case: Buy_Bread is heard as
        // buy_bread. "Custom_End" is in none of the lists, because a Custom job finishes without
        // announcing its end trigger.
        std::vector<std::string> events; // announced
        int checkpoint;                  // afterwards
    };
    // One Custom job with a checkpoint serves three cases. Placed last it moves the story to 1;
    // placed first, before a job without a checkpoint, it leaves the story at 0.
    InteractivePoint::Job custom = job(JobType::Custom, "Custom_End", true);
    const std::vector<Case> cases = {
        // No conversation player: the conversation reports it did not play; no event, the list goes on.
        {"refused conversation then custom", {job(JobType::Conversation, "Talk_End", true), custom}, true, {}, 1},
        {"cancelled purchase then custom", {buy(5, "Buy_Bread", true), custom}, false, {}, 1},
        {"custom last without a checkpoint", {custom, job(JobType::Custom)}, true, {}, 0},
        {"paid purchase last", {buy(5, "Buy_Bread", true)}, true, {"buy_bread"}, 1},
        {"cancelled purchase last", {buy(5, "Buy_Bread", true)}, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::PlayerPrefs::DeleteAll(); // each case a new player: nothing paid for yet
        // The cases share one street, and several of them leave the story at checkpoint 1, so it
        // is put back before the next point is made.
        story->SetCurrentCheckPoint(0);
        story->Play(0, 0);
        // Cleared by hand next to the prefs, or the Buy_Bread of the paid case could still be held
        // when the cancelled one runs.
        events->Events.clear();
        std::vector<std::string> heard;
        auto sub = events->OnAddNewTriggerEvent.subscribe([&](const std::string& n, bool) { heard.push_back(n); });
        InteractivePoint& p = point(c.jobs);
        int ends = 0;
        auto endSub = p.OnEnd.subscribe([&] { ++ends; });
        int customs = 0;
        for (auto& j : p.Jobs) j.SuccesfullEndEvent = {[&] { ++customs; }};
        // A hundred coins cover the price of 5, so the button pressed decides the outcome and not
        // the purse.
        CoinSystem::SetCoin(100);
        run(p);
        // At most four presses: a page that refuses to close then fails the checks below instead
        // of hanging the test.
        for (int guard = 0; guard < 4 && page->IsAsking(); ++guard) {
            if (c.payable) page->OnBuyClick();
            else page->OnCancelClick();
            w->step();
        }
        EXPECT_EQ(heard, c.events);
        EXPECT_EQ(story->CurrentCheckPoint(), c.checkpoint);
        EXPECT_EQ(ends, 1) << "OnEnd once, after the last job";
        // The counter has moved past the last job, also when a job on the way was refused or
        // cancelled.
        EXPECT_EQ(p.counter, static_cast<int>(c.jobs.size()));
        EXPECT_FALSE(p.IsSelected);
        EXPECT_TRUE(gameplay->CanMove()) << "the street is free again";
        eng::Destroy(p.gameObject());
        w->step();
    }
}

// The first half is one coin short of the price, the second has more than enough. The same page
// stays open between the two, so a refusal must leave it ready for another try.
TEST_F(Points, ThePurchasePagePaysOnceAndRefusesWhatThePlayerCannotPay) {
    int shops = 0;
    auto& shopOwner = w->create("CurrencyShop");
    // Counts the offers instead of opening a shop. The handler refers to the local counter, which
    // is why TearDown has to drop it.
    CoinSystem::OpenCurrencyShop.install(shopOwner, [&](int) { ++shops; });
    InteractivePoint& p = point({buy(12500, "Buy_Bread")});
    int ends = 0;
    auto endSub = p.OnEnd.subscribe([&] { ++ends; });

    CoinSystem::SetCoin(12499);
    run(p);
    ASSERT_TRUE(page->IsAsking());
    // The price is grouped by thousands, 12500 as "12,500", and no star may be left in the text.
    EXPECT_NE(page->_textPrice->text().find("12,500"), std::string::npos) << page->_textPrice->text();
    EXPECT_EQ(page->_textPrice->text().find('*'), std::string::npos);
    EXPECT_EQ(page->_textTitle->text(), "A\nB");
    page->OnBuyClick();
    w->step();
    EXPECT_TRUE(page->IsAsking()) << "too few coins: the page stays";
    EXPECT_EQ(CoinSystem::Coin(), 12499) << "nothing paid";
    EXPECT_EQ(shops, 1) << "the currency shop is offered";
    EXPECT_FALSE(events->IsExistEvent("Buy_Bread"));

    CoinSystem::SetCoin(30000);
    // Both presses come before the next frame, so the page has to refuse the second by itself. One
    // payment leaves 17500 coins; two would leave 5000.
    page->OnBuyClick();
    page->OnBuyClick(); // the double tap
    w->step();
    EXPECT_EQ(CoinSystem::Coin(), 30000 - 12500) << "paid once";
    EXPECT_TRUE(events->IsExistEvent("Buy_Bread"));
    EXPECT_FALSE(page->IsAsking());
    EXPECT_EQ(ends, 1);
    page->OnCancelClick(); // a late tap on a closed page
    EXPECT_EQ(ends, 1);
}

// After "later" on the purchase page, the next visit goes straight back to the
// offer: the greeting heard before it is not played again.
TEST_F(Points, AVisitAfterADeclinedPurchaseSkipsTheGreetingAlreadyHeard) {
    struct Case {
        const char* name;
        bool greetingHeard;
        bool skipped;
    } cases[] = {{"greeting heard", true, true}, {"greeting not heard yet", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::PlayerPrefs::DeleteAll();
        events->Events.clear();
        // Stands for an earlier visit: the end event of the greeting is already held when the
        // point starts.
        if (c.greetingHeard) events->AddEvent("Hello_End", false);
        InteractivePoint& p = point({job(JobType::Conversation, "Hello_End"), buy(5, "Buy_Bread")});
        // The greeting job has no conversation to play, so running it leaves a log line, and that
        // line shows whether it was tried. The capture opens after point(), which keeps the
        // complaints made at load out of it.
        eng::Log::Capture cap;
        CoinSystem::SetCoin(100);
        run(p);
        ASSERT_TRUE(page->IsAsking());
        EXPECT_EQ(cap.contains("job 0: there is no conversation"), !c.skipped) << "the greeting was asked for";
        page->OnCancelClick();
        w->step();
        eng::Destroy(p.gameObject());
        w->step();
    }
}

// Markers are handed out as points switch on, so the order of creation decides who gets one: a and
// b empty the pool before c asks.
TEST_F(Points, MarkersComeFromTheFixedPoolAndReturnWhenAPointGoesOff) {
    InteractivePoint& a = point({job(JobType::Custom)}, 1);
    InteractivePoint& b = point({job(JobType::Custom)}, 2);
    InteractivePoint& c = point({job(JobType::Custom)}, 3);
    InteractivePoint& walkIn = point({job(JobType::Custom)}, 4, true);
    EXPECT_TRUE(a.HasMarker());
    EXPECT_TRUE(b.HasMarker());
    EXPECT_FALSE(c.HasMarker()) << "the pool of two is used up";
    EXPECT_FALSE(walkIn.HasMarker()) << "walk-in points never get one";
    EXPECT_EQ(manager->ActiveVisuals.size(), 2u);
    // Kept as a plain pointer, since the point gives its marker up when it goes off and the test
    // still has to follow that marker back into the pool.
    Story_IPVisual* aMarker = a.Visual.get();
    a.gameObject().setActive(false);
    EXPECT_EQ(manager->ActiveVisuals.size(), 1u);
    EXPECT_TRUE(aMarker->gameObject().activeSelf()) << "it shrinks away first";
    // The close time in frames, rounded down by the cast, with three more to make up for the
    // rounding and the last update.
    w->step(static_cast<int>(Story_IPVisual::kCloseTime * 60) + 3);
    EXPECT_FALSE(aMarker->gameObject().activeSelf()) << "back in the pool once its close has played";
    // A marker is asked for when a point is switched on, so c is turned off and on again to ask
    // once more.
    c.gameObject().setActive(false);
    c.gameObject().setActive(true);
    EXPECT_TRUE(c.HasMarker()) << "enabled again once a marker is free";
    EXPECT_EQ(c.Visual.get(), aMarker);

    // A touch while the street is frozen does nothing.
    int ends = 0;
    auto endSub = c.OnEnd.subscribe([&] { ++ends; });
    gameplay->FreezeCharacter();
    c.Visual->OnClick();
    EXPECT_EQ(ends, 0);
    gameplay->UnFreeze();
    c.Visual->OnClick();
    w->step();
    EXPECT_EQ(ends, 1);

    // The person under the marker takes the tap as the marker does, frozen street included.
    gameplay->FreezeCharacter();
    c.onTouchUp();
    EXPECT_EQ(ends, 1);
    gameplay->UnFreeze();
    c.onTouchUp();
    w->step();
    // The second full run of the same point: having ended once does not stop it from being played
    // again.
    EXPECT_EQ(ends, 2);
}

// The marker's own animation: a pop-in that overshoots, and a close the pool may cut short.
TEST_F(Points, AMarkerPopsInAndAReuseMidCloseEndsUpOpen) {
    InteractivePoint& a = point({job(JobType::Custom)}, 1);
    Story_IPVisual* marker = a.Visual.get();
    ASSERT_NE(marker, nullptr);
    auto scale = [&] { return marker->gameObject().transform().localScale().x; };
    float peak = scale();
    EXPECT_LT(peak, 0.5f) << "it starts small";
    // Half a second, with the peak taken on each frame, because the overshoot is over by the time
    // the scale is read at the end.
    for (int i = 0; i < 30; ++i) {
        w->step();
        peak = std::max(peak, scale());
    }
    EXPECT_GT(peak, 1.02f) << "a small overshoot";
    EXPECT_NEAR(scale(), 1.0f, 1e-4f) << "and it settles at full size";

    // Closed, and handed to another point halfway through the close.
    a.gameObject().setActive(false);
    // About half of the close, so the marker is still shrinking when the next point asks for one.
    w->step(static_cast<int>(Story_IPVisual::kCloseTime * 60) / 2);
    InteractivePoint& b = point({job(JobType::Custom)}, 2);
    // The pool's other marker is idle as well. The rest of the test needs the closing one, so it
    // depends on the order in which the pool picks and stops here if that changes.
    ASSERT_EQ(b.Visual.get(), marker) << "the closing marker is free for reuse";
    w->step(120);
    EXPECT_TRUE(marker->gameObject().activeSelf()) << "the dropped close never puts it away";
    EXPECT_TRUE(b.HasMarker());
    EXPECT_NEAR(scale(), 1.0f, 1e-4f);
}

// Each of the three jobs has a different mistake. The checks run while the point switches on, and
// running the list afterwards has to pass over all three and still end.
TEST_F(Points, BadJobListsAreNamedAtLoadAndStillEnd) {
    InteractivePoint::Job unknown;
    // A value outside the known kinds, as bad data could hold; the message has to name the number.
    unknown.Type = static_cast<JobType>(9);
    InteractivePoint::Job noTalk = job(JobType::Conversation, "Talk_End");
    InteractivePoint::Job additive = job(JobType::ShowAdditive);
    additive.AdditiveScene = "Nowhere";
    // Opened before point(), because the messages are written during that call.
    eng::Log::Capture cap;
    InteractivePoint& p = point({unknown, noTalk, additive});
    p.Where = "Test: Point";
    EXPECT_TRUE(cap.contains("job 0: unknown job kind 9"));
    EXPECT_TRUE(cap.contains("job 1: a Conversation job without a conversation"));
    EXPECT_TRUE(cap.contains("the additive scene 'Nowhere' is not in the scene catalogue"));
    int ends = 0;
    auto endSub = p.OnEnd.subscribe([&] { ++ends; });
    run(p);
    EXPECT_EQ(ends, 1) << "the point never stays frozen";
    EXPECT_TRUE(gameplay->CanMove());
    // A conversation that did not play must not count as heard, so its end event stays unset.
    EXPECT_FALSE(events->IsExistEvent("Talk_End"));
}

// A purchase is named "Buy_" plus the item's name, and a conversation takes the last part of its
// path plus "_End", so "story/conversations/Baker_Hello" gives "Baker_Hello_End". Both replace the
// "old" they start with, while a Custom job keeps its own name.
TEST_F(Points, EndEventNamesFollowTheNamingRule) {
    InteractivePoint::Job talk = job(JobType::Conversation, "old");
    talk.Conversation = std::make_shared<Conversation::ConversationData>();
    talk.ConversationName = "story/conversations/Baker_Hello";
    InteractivePoint::Job custom = job(JobType::Custom, "Kept");
    InteractivePoint& p = point({buy(1, "old"), talk, custom});
    p.addNameToEvent();
    EXPECT_EQ(p.Jobs[0].EndTrigger, "Buy_Bread");
    EXPECT_EQ(p.Jobs[1].EndTrigger, "Baker_Hello_End");
    EXPECT_EQ(p.Jobs[2].EndTrigger, "Kept");
}

} // namespace
