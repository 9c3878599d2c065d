// The guided first day: its steps in order, the input it holds back, the
// overlays, and its end that marks it played and opens the first real day.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scenes/dialogue/Conversation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "game/dialogue/ConversationData.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/frame/MainManager.h"
#include "game/market/Market_Pose.h"
#include "game/market/Market_Tutorial.h"
#include "game/market/Market_TutorialBlackPage.h"
#include "tests/game/market/ShopFixture.h"

namespace {

using game::Market_Tutorial;
using game::Market_TutorialBlackPage;
using game::Conversation::ConversationData;
using game::Conversation::ConversationSystem;
using markettest::Shop;
using markettest::ShopOptions;
using Step = Market_Tutorial::Step;

// Makes a conversation of two identical lines, so it does not end with its first one. The source
// string tells the tips apart. The result is shared and const, so whoever holds it reads the same
// unchanged data.
std::shared_ptr<const ConversationData> talk(const std::string& source) {
    ConversationData d;
    d.Source = source;
    game::Conversation::ConversationAvatarTemplate who;
    who.CharacterName = "Farid";
    d.Avatars.push_back(std::make_shared<const game::Conversation::ConversationAvatarTemplate>(who));
    ConversationData::Dialogue line;
    line.DialogueID = "سلام";
    line.WithoutAvatar = true;
    d.Dialogues = {line, line};
    return std::make_shared<const ConversationData>(std::move(d));
}

// The pose sits on the same object as the page because a fade fires the "Off" trigger there; the
// last test in this file counts those triggers.
Market_TutorialBlackPage& overlay(Shop& s, const std::string& name) {
    auto& g = s.w.create(name);
    g.addComponent<game::Market_Pose>();
    return g.addComponent<Market_TutorialBlackPage>();
}

// A shop with the conversation screen, the global manager, the guided day and
// its hints, overlays and hidden objects. `played` is the stored flag.
class TutorialTest : public ::testing::Test {
protected:
    // The setup goes into a hook that Shop calls after its own wiring and before the first frame,
    // so the guided day starts together with the market. `shop` is still null while the hook runs,
    // which is why the hook and author() work through the parameter `s`.
    explicit TutorialTest(bool played = false) {
        eng::Input::reset();
        ConversationSystem::StoryGameplay.reset();
        auto beforeStart = [this, played](Shop& s) {
            // Has to be stored before the first frame, since the market settles while starting
            // whether this is a guided day.
            if (played) game::MainManager::SetTutorialPlayed(true);
            // Lives on when the guided day opens the shop again, as "Core" does.
            auto& core = s.w.instantiate([this](eng::GameObject& g) {
                manager = &g.addComponent<game::MainManager>();
                system = &content::buildConversation(g);
            }, "Core");
            s.w.engine().dontDestroyOnLoad(core);
            // Replaces the real shop scene with an empty one that only counts its loads, so the
            // end of the guided day can be seen without building a second shop.
            s.w.engine().registerScene("Story_Market", [this](eng::Scene&) { ++reloads; });
            walkButton = &s.w.create("WalkLeft");
            pauseButton = &s.w.create("Pause");
            tip02 = &overlay(s, "Tip02Obj");
            tip03 = &overlay(s, "Tip03Obj");
            bagHint = &s.w.create("BagHint");
            itemHint = &s.w.create("ItemHint");
            giveHint = &s.w.create("GiveHint");
            // Created last: author() hands it the buttons, overlays and hints made above, and they
            // must exist by then.
            s.w.instantiate([this, &s](eng::GameObject& g) {
                tut = &g.addComponent<Market_Tutorial>();
                author(s);
            }, "Tutorial");
        };
        shop = std::make_unique<Shop>(ShopOptions{}, beforeStart);
    }
    // Both resets act on state that outlives the test. The shop is still alive here, because
    // members are destroyed after this body.
    ~TutorialTest() override {
        ConversationSystem::StoryGameplay.reset();
        eng::Input::reset();
    }

    // goods[0] becomes the good the customer asks for, which leaves goods[1] as the one that must
    // not react.
    void author(Shop& s) {
        tut->MoveButtons = {*walkButton};
        tut->UselessObjs = {*pauseButton};
        tut->Tip01 = talk("Tip01");
        tut->Tip02 = talk("Tip02");
        tut->Tip03 = talk("Tip03");
        tut->Tip04 = talk("Tip04");
        tut->Tip05 = talk("Tip05");
        tut->FirstItem = s.goods[0];
        tut->Tip02Obj = *tip02;
        tut->Tip03Obj = *tip03;
        tut->_pickBagHint = *bagHint;
        tut->_pickItemHint = *itemHint;
        tut->_giveArrowHint = *giveHint;
    }

    // Touches through the conversation on screen.
    void touchThrough() {
        // Checked first, so a conversation that never opened is not taken for one that has been
        // finished.
        ASSERT_TRUE(system->InConversation());
        // At most 400 taps with four frames after each, so a stuck conversation fails the check
        // below instead of hanging the run.
        for (int i = 0; i < 400 && system->InConversation(); ++i) {
            shop->w.tap({5, 5});
            shop->w.step(4);
        }
        ASSERT_FALSE(system->InConversation());
    }
    // Steps until the guided day reaches the given step. On a timeout the failure prints the
    // step's number in the enum.
    void until(Step step) {
        ASSERT_TRUE(shop->w.stepUntil([&] { return tut->CurrentStep() == step; }, 2000)) << static_cast<int>(step);
    }
    [[nodiscard]] bool holding() const { return static_cast<bool>(shop->market->currentBag); }

    // Declared before the shop: the shop's world tears the objects down in its destructor.
    game::MainManager* manager = nullptr;
    ConversationSystem* system = nullptr;
    // This and the object pointers below belong to the shop's scene and must not be used once the
    // guided day has opened the shop again. `manager` and `system` sit on the kept root and stay
    // valid.
    eng::GameObject* walkButton = nullptr;
    eng::GameObject* pauseButton = nullptr;
    Market_TutorialBlackPage* tip02 = nullptr;
    Market_TutorialBlackPage* tip03 = nullptr;
    eng::GameObject* bagHint = nullptr;
    eng::GameObject* itemHint = nullptr;
    eng::GameObject* giveHint = nullptr;
    Market_Tutorial* tut = nullptr;
    int reloads = 0;
    std::unique_ptr<Shop> shop;
};

// Follows the steps in their order and tries the wrong action before the right one at several of
// them. `m` refers into the shop's scene, so the checks after the last conversation use only
// static state, `manager` and the load counter.
TEST_F(TutorialTest, TheGuidedDayRunsInOrderAndOpensTheFirstRealDay) {
    game::Market& m = *shop->market;
    ASSERT_TRUE(m.IsTutorial);
    EXPECT_FALSE(walkButton->activeSelf());
    EXPECT_FALSE(pauseButton->activeSelf());
    EXPECT_FALSE(bagHint->activeSelf());
    EXPECT_FALSE(tip02->gameObject().activeSelf()) << "the overlays hide themselves when they start";

    // The camera's intro, then the welcome.
    shop->wait(3.3f);
    ASSERT_TRUE(system->InConversation());
    EXPECT_TRUE(m.TutorialBlock);
    EXPECT_TRUE(m.PointerOnUI()) << "taps on the shop are held back during a conversation";
    touchThrough();
    EXPECT_FALSE(m.TutorialBlock);

    // The customer walks in with the one good; the round starts 5 s later.
    ASSERT_TRUE(shop->customers->IsThereCustomer());
    ASSERT_EQ(shop->customers->CurrentItemsCount(), 1);
    EXPECT_EQ(shop->customers->currentCustomerList[0].get(), shop->goods[0]);
    EXPECT_EQ(m.CurrentState, game::Market::State::Intro);
    until(Step::CustomerTip);
    EXPECT_TRUE(m.IsGamePlay());
    EXPECT_FALSE(shop->customers->isActive) << "no automatic customers in the guided day";
    EXPECT_TRUE(tip02->gameObject().activeSelf());
    touchThrough();
    EXPECT_TRUE(m.TutorialBlock) << "held back again between the two explanations";
    until(Step::BagTip);
    EXPECT_TRUE(tip03->gameObject().activeSelf());
    // Slightly longer than the half second an overlay takes to fade.
    shop->wait(0.6f);
    EXPECT_FALSE(tip02->gameObject().activeSelf()) << "the first overlay has faded out";
    touchThrough();
    EXPECT_EQ(tut->CurrentStep(), Step::PickBag);
    EXPECT_TRUE(bagHint->activeSelf());

    // A bag of the wrong size does nothing; handing over before the explanation does nothing.
    m.OnBagClick(*shop->bags[1]);
    shop->wait(0.6f);
    EXPECT_FALSE(holding());
    EXPECT_TRUE(bagHint->activeSelf());
    // bags[0] holds one good, the length of the customer's list. The hint goes with the click
    // itself, while the bag is in hand only after the wait.
    m.OnBagClick(*shop->bags[0]);
    EXPECT_FALSE(bagHint->activeSelf());
    shop->wait(0.6f);
    ASSERT_TRUE(holding());
    EXPECT_TRUE(itemHint->activeSelf());
    m.OnGiveClick();
    shop->wait(0.8f);
    ASSERT_TRUE(holding()) << "the bag cannot go before the good is in it and explained";
    m.OnTrashClick();
    shop->wait(1.0f);
    ASSERT_TRUE(holding()) << "no bin in the guided day";

    // A good that is not on the list does not react; the listed one does.
    shop->goods[1]->onTouchDown();
    // Press and release together make one tap. A frame follows before the check, so a reaction
    // that came late would show as well.
    shop->goods[1]->onTouchUp();
    shop->w.step();
    EXPECT_TRUE(m.currentItem.empty());
    shop->goods[0]->onTouchDown();
    shop->goods[0]->onTouchUp();
    // Checked without a frame in between: the good counts as packed as soon as the finger lifts.
    ASSERT_EQ(m.currentItem.size(), 1u);
    EXPECT_FALSE(itemHint->activeSelf());
    EXPECT_TRUE(m.TutorialBlock);
    m.OnGiveClick();
    shop->wait(0.5f);
    EXPECT_TRUE(holding()) << "refused while the good's explanation is coming";

    // With the half second above, 1.1 s have passed since the pick, enough for the explanation to
    // be on screen; touchThrough fails if it is not.
    shop->wait(0.6f);
    touchThrough();
    EXPECT_TRUE(m.TutorialBlock);
    until(Step::GiveItems);
    EXPECT_FALSE(m.TutorialBlock);
    EXPECT_TRUE(giveHint->activeSelf());
    m.OnGiveClick();
    EXPECT_FALSE(holding());
    EXPECT_FALSE(giveHint->activeSelf());
    // The expected sum goes through the market's own GetRealPrice, with the fixture's basic price
    // of 100, so the test does not repeat the price rule.
    EXPECT_EQ(m.GetItemIncome(), m.GetRealPrice(shop->items->BasicPrice)) << "the customer paid for his one good";

    // He walks out; the farewell; the guided day is over.
    until(Step::Farewell);
    EXPECT_FALSE(shop->customers->IsThereCustomer());
    // MaxTime is 60 in the fixture, and the timer still stands there after the whole guided round.
    EXPECT_FLOAT_EQ(m.currentTimer, static_cast<float>(m.MaxTime)) << "the countdown never moved";
    EXPECT_FALSE(game::MainManager::TutorialPlayed());
    touchThrough(); // the shop's own objects are gone after this: the shop was opened again
    EXPECT_TRUE(game::MainManager::TutorialPlayed());
    EXPECT_FALSE(manager->IsTutorial);
    EXPECT_EQ(game::MainManager::MarketPlayingCount(), 1) << "the first real day counts as the first round";
    EXPECT_EQ(reloads, 1);
}

// A class of its own, because the flag has to be set while the fixture is being constructed; by
// the time a test body runs the shop has already started.
class PlayedTutorialTest : public TutorialTest {
protected:
    PlayedTutorialTest() : TutorialTest(true) {}
};

TEST_F(PlayedTutorialTest, ANormalDayRemovesTheGuidedDayAndShowsNoneOfIt) {
    EXPECT_FALSE(shop->market->IsTutorial);
    EXPECT_FALSE(shop->market->Tutorial);
    EXPECT_TRUE(walkButton->activeSelf());
    EXPECT_TRUE(pauseButton->activeSelf());
    for (eng::GameObject* hint : {bagHint, itemHint, giveHint}) EXPECT_FALSE(hint->activeSelf()) << hint->name();
    EXPECT_FALSE(tip02->gameObject().activeSelf());
    // Longer than the 3.3 s after which the guided day has its welcome on screen, so a
    // conversation that still came would be caught.
    shop->wait(4.0f);
    EXPECT_FALSE(system->InConversation());
}

// Each row gets a new world: show the overlay, hide it at time 0, perhaps act again at 0.2 s, then
// look at 0.3 s and 0.7 s. A plain fade ends at 0.5 s, so it is still active at the first look and
// gone at the second.
TEST(TutorialBlackPage, ShowsAndHidesAtOnceOrAfterItsFade) {
    struct Case {
        const char* name;
        bool hideForced;
        bool showAgainMidFade;
        bool hideAgainMidFade;
        // The two looks fall on either side of the half-second fade.
        bool activeAt0_3;
        bool activeAt0_7;
    };
    const Case cases[] = {
        {"forced hide is at once", true, false, false, false, false},
        {"a fade hides after half a second", false, false, false, true, false},
        {"a second hide does not restart the fade", false, false, true, true, false},
        {"showing stops the fade", false, true, false, true, true},
    };
    for (const Case& c : cases) {
        eng::testing::HeadlessWorld w(1.0f / 60.0f);
        auto& g = w.create("Overlay");
        auto& pose = g.addComponent<game::Market_Pose>();
        auto& page = g.addComponent<Market_TutorialBlackPage>();
        // Lets the overlay start, since it hides itself then; showing it earlier would be undone.
        w.step(2);
        ASSERT_FALSE(g.activeSelf()) << c.name << ": hidden when it starts";
        page.SetActive(true, false);
        ASSERT_TRUE(g.activeSelf()) << c.name;
        page.SetActive(false, c.hideForced);
        w.stepSeconds(0.2f);
        if (c.showAgainMidFade) page.SetActive(true, false);
        if (c.hideAgainMidFade) page.SetActive(false, false);
        w.stepSeconds(0.1f);
        EXPECT_EQ(g.activeSelf(), c.activeAt0_3) << c.name;
        w.stepSeconds(0.4f);
        EXPECT_EQ(g.activeSelf(), c.activeAt0_7) << c.name;
        // A forced hide skips the animation and fires nothing. The row with two hides still
        // expects one trigger, which shows that the second call leaves the running fade alone.
        EXPECT_EQ(pose.TriggerCount("Off"), c.hideForced ? 0 : 1) << c.name;
    }
}

} // namespace
