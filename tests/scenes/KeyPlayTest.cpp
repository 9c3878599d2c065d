// The game held by keys alone: no pointer event is sent. The shop day's
// pause for a player taken away (focus lost) and for a closed window.
#include <algorithm>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/FocusSystem.h"
#include "engine/ui/Selectable.h"
#include "game/frame/MainManager.h"
#include "game/frame/Scenes.h"
#include "game/market/Market.h"
#include "game/market/Marker_PauseSystem.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/dialogue/MultiQuestionSystem.h"
#include "game/market/Bag.h"
#include "game/market/Market_Coin.h"
#include "game/market/Market_CustomerManager.h"
#include "game/market/Market_Item.h"
#include "game/market/Market_KeyFocus.h"
#include "game/market/Market_Seller.h"
#include "game/market/Market_UI_BagControl.h"
#include "game/market/Market_UI_GameOver.h"
#include "game/market/Market_UI_StartGame.h"
#include "game/story/progress/StoryData.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/points/Story_IPManager.h"
#include "game/story/points/Story_IPVisual.h"
#include "game/ui/MessageBox.h"
#include "scenes/Content.h"

using eng::testing::HeadlessWorld;

namespace {

// Brings a test to a running shop day by keys: it loads the market, waits for the start page,
// presses Return and waits for play to begin. An ASSERT that fails in SetUp makes gtest skip the
// test body, so the bodies may use Market::Instance without a null check.
class ShopDayByKeys : public ::testing::Test {
protected:
    void SetUp() override {
        // Market::Instance and its like are static and outlive a test's world, so the reset runs
        // before this world registers and loads its scenes.
        game::Scenes::Reset();
        content::registerAllScenes(w.engine());
        // Set before the load, so the scene finds the guided day already behind the player when it
        // opens. The parameterised test further down leaves this out, because there the guided day
        // has to come first.
        game::MainManager::SetTutorialPlayed(true);
        w.engine().loadScene("Story_Market");
        // The limit is a count of steps, 60 * 30 = 1800: a page that never opens fails the test
        // instead of hanging it.
        ASSERT_TRUE(w.stepUntil([] { return startShown(); }, 60 * 30)) << "the start page never came";
        w.stepSeconds(1.0f); // its entrance
        w.pressKey("Return"); // Start is focused when the page opens
        // Instance is tested before IsGamePlay() is called, because the condition is polled while
        // the scene may still be changing.
        ASSERT_TRUE(w.stepUntil([] { return game::Market::Instance && game::Market::Instance->IsGamePlay(); }, 60 * 10));
        w.stepSeconds(1.0f);
    }
    void TearDown() override {
        game::Scenes::Reset();
        // The time scale is static too, and a pause sets it to 0. A test that ends while paused,
        // as the second-close test may, would otherwise hand a frozen clock to the next one.
        eng::Time::setTimeScale(1.0f);
    }
    // Polled from the moment the load is requested, so every link on the way to the page may still
    // be null; a missing one reads as "not shown yet".
    static bool startShown() {
        const game::Market* m = game::Market::Instance.get();
        const game::Market_UI_StartGame* p = m != nullptr ? m->_startGamePage.get() : nullptr;
        return p != nullptr && p->Root && p->Root->activeInHierarchy();
    }
    // Needs the market scene to be loaded: front() on an empty result would be undefined
    // behaviour.
    static game::Marker_PauseSystem& pause() {
        return *eng::Engine::current().findObjectsOfType<game::Marker_PauseSystem>().front();
    }
    // Asks for both the flag and the visible page. A day that stopped without showing its page, or
    // a page over a running day, does not count as paused.
    static bool paused() { return game::Market::Instance->isPause && pause().PageObj->activeInHierarchy(); }

    // gtest makes a new fixture object for each test, so no two tests share a world. As a member
    // it is destroyed after TearDown, which means the reset there still runs with the world alive.
    HeadlessWorld w;
};

TEST_F(ShopDayByKeys, LosingTheFocusFreezesTheClockBehindThePausePageUntilResumed) {
    // Taken before the focus goes: both later clock checks, frozen and running again, are measured
    // from this value.
    const float before = game::Market::Instance->currentTimer;
    eng::Application::setFocus(false);
    w.stepSeconds(5.0f);
    EXPECT_TRUE(paused());
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    // Five seconds were stepped, so a clock that ran on would be about 5 off; the 0.05 leaves room
    // for a few frames before the pause takes hold.
    EXPECT_NEAR(game::Market::Instance->currentTimer, before, 0.05f) << "the clock ran on while the player was away";
    eng::Application::setFocus(true);
    w.stepSeconds(2.0f);
    EXPECT_TRUE(paused()) << "coming back does not resume on its own";
    EXPECT_TRUE(eng::FocusSystem::pageOpen());
    w.pressKey("Return"); // Resume is focused
    EXPECT_FALSE(paused());
    w.stepSeconds(2.0f);
    // currentTimer counts down. Two seconds of play must take off more than one, which tells a
    // running clock from a frozen one without asking for an exact figure.
    EXPECT_LT(game::Market::Instance->currentTimer, before - 1.0f) << "the clock counts down again";
}

// The presses form a chain: each one needs the state the one before it left. Escape both opens and
// closes the pause, while on the controller PadStart opens it and PadB closes it.
TEST_F(ShopDayByKeys, EscapePausesAndResumesAndTheControllerStartButtonPauses) {
    w.pressKey("Escape");
    EXPECT_TRUE(paused());
    w.pressKey("Escape"); // Back on the pause page: resume
    EXPECT_FALSE(paused());
    w.pressKey("PadStart");
    EXPECT_TRUE(paused());
    w.pressKey("PadB");
    EXPECT_FALSE(paused());
}

TEST_F(ShopDayByKeys, ClosingTheWindowMidDayAsksFirstAndNoKeepsPlaying) {
    eng::Application::requestQuit();
    // The request is not granted on the spot. These two steps give the game time to put up its
    // question, and the quit flag must still be down afterwards.
    w.step(2);
    EXPECT_FALSE(eng::Application::quitRequested());
    ASSERT_TRUE(game::MessageBox::Instance && game::MessageBox::Instance->IsShowing());
    EXPECT_TRUE(paused()) << "the day waits while the player answers";
    w.pressKey("Escape"); // Back answers No
    w.stepSeconds(1.0f);
    EXPECT_FALSE(eng::Application::quitRequested());
    // The asking state must be cleared by No. If it stayed set, the next request would count as a
    // second one and close the window without a question, as the test below shows.
    EXPECT_FALSE(eng::Application::askingToQuit());

    eng::Application::requestQuit();
    // The same question has to come a second time, so answering No once must not use it up.
    w.stepSeconds(1.0f);
    ASSERT_TRUE(game::MessageBox::Instance->IsShowing());
    w.pressKey("Return"); // Yes is focused first
    EXPECT_TRUE(eng::Application::quitRequested());
}

TEST_F(ShopDayByKeys, ASecondCloseWhileAskingClosesTheWindow) {
    eng::Application::requestQuit();
    w.step(2);
    EXPECT_FALSE(eng::Application::quitRequested());
    // No step follows this call before the check: the second request must be granted inside the
    // call itself, even if the game no longer gets a frame in which to answer.
    eng::Application::requestQuit();
    EXPECT_TRUE(eng::Application::quitRequested());
}

} // namespace

namespace {

// With no focus system, or with nothing focused, no button's name comes back, so a comparison
// fails with a readable message instead of a null dereference.
std::string focusedName() {
    const eng::FocusSystem* fs = eng::FocusSystem::find();
    const eng::Selectable* s = fs != nullptr ? fs->focused() : nullptr;
    return s != nullptr ? s->gameObject().name() : "";
}

TEST(MenuByKeys, ReturnLeavesTheTitleAndThePlayButtonHasTheFocus) {
    game::Scenes::Reset();
    HeadlessWorld w;
    content::registerAllScenes(w.engine());
    w.engine().loadScene(content::firstSceneName());
    // Waits for a focus scope to be enabled, not just for the focus system to exist: until then a
    // key press has nothing to act on.
    ASSERT_TRUE(w.stepUntil([] { return eng::FocusSystem::find() != nullptr && eng::FocusScope::enabledCount() > 0; }, 60 * 30));
    w.stepSeconds(3.0f);
    w.pressKey("Return");
    w.stepSeconds(3.0f);
    EXPECT_EQ(focusedName(), "Play");
    // Each entry starts from where the one before it ended, so the order matters and one wrong
    // move can upset those after it. From Play the walk goes Play, Store, Options, Options, Help,
    // Phone, Back, Phone, Back. The repeated names are presses with no neighbour that way, where
    // the focus must stay put.
    const struct {
        const char* key;
        const char* to;
    } path[] = {{"Down", "Play"} /* Back is lower, but far to the side */, {"Up", "Store"}, {"Up", "Options"},   {"Right", "Options"}, {"Left", "Help"},
                {"Left", "Phone"},   {"Left", "Back"},    {"Right", "Phone"},   {"PadDown", "Back"}};
    for (const auto& p : path) {
        w.pressKey(p.key);
        EXPECT_EQ(focusedName(), p.to) << "after " << p.key;
    }
    game::Scenes::Reset();
}

} // namespace

namespace {

// A player with a keyboard only: it looks at the shop as a player does and
// presses keys; it never sends a pointer event.
class KeyPlayer {
public:
    // `pad`: the controller's buttons instead (as the SDL backend names them).
    KeyPlayer(HeadlessWorld& w, bool pad) : m_w(w), m_pad(pad) {}

    // One decision, then a moment's pause. False once the day is over.
    bool step() {
        // Four frames pass before each look at the game, so the result of the last key is in place
        // before the next decision.
        m_w.step(4);
        using game::Market;
        // The order of these checks decides who gets the Return: an open box first, then a
        // conversation, then the shop. Both come before the game-over check, so the day is not
        // reported as over while one of them still waits for an answer.
        if (game::MessageBox* box = game::MessageBox::Instance.get(); box != nullptr && box->IsShowing()) return press("Return");
        if (auto* talk = game::Conversation::ConversationSystem::Instance.get(); talk != nullptr && talk->InConversation())
            return press("Return");
        Market* m = Market::Instance.get();
        // Between scenes there is no market. True means "ask again", and the callers limit how
        // often they do.
        if (m == nullptr) return true;
        if (m->CurrentState == Market::State::Intro) return press("Return");
        if (m->CurrentState == Market::State::GameOver) return false;
        auto* keys = m->gameObject().getComponent<game::Market_KeyFocus>();
        eng::GameObject* want = wanted(*m);
        // Nothing to do at the moment, for example while no customer can be given a bag: the
        // player waits and looks again at the next step.
        if (want == nullptr || keys == nullptr) return true;
        const std::vector<eng::GameObject*> targets = keys->Targets();
        // Targets() holds what the keys can focus from where the seller stands. Something wanted
        // but not in it has to be approached first.
        if (std::find(targets.begin(), targets.end(), want) == targets.end()) return walkTowards(*m, *want);
        // Stops as soon as the wanted object has the focus, and after targets.size() + 1 presses
        // at the latest: with 3 targets that is at most 4, so the loop cannot run for ever.
        for (std::size_t i = 0; i <= targets.size() && keys->Focused() != want; ++i) press("Down");
        return press("Return");
    }

    // Raised by press() and by walkTowards(), where a held key counts as one. The day test reads
    // it to prove that the day was really played.
    int presses = 0;

private:
    // Takes the keyboard's name for a key and gives the name for the device in use. Whatever is
    // not Return, Down or Left comes out as Right, so a new key needs its own case here, and a
    // controller name must not be passed in.
    const char* name(const std::string& key) const {
        if (!m_pad) return key == "Return" ? "Return" : key == "Down" ? "Down" : key == "Left" ? "Left" : "Right";
        return key == "Return" ? "PadA" : key == "Down" ? "PadDown" : key == "Left" ? "PadLeft" : "PadRight";
    }
    // The result is always true, so step() can end with "return press(...)" and report that the
    // day goes on.
    bool press(const char* key) {
        m_w.pressKey(name(key));
        ++presses;
        return true;
    }
    bool walkTowards(game::Market& m, eng::GameObject& target) {
        if (!m.seller) return true;
        // World x is compared only for objects of the scene. A target with a RectTransform is laid
        // out on the screen, where its x says nothing about the seller's place, so for it the walk
        // goes left.
        const bool right = target.getComponent<eng::RectTransform>() == nullptr &&
                           target.transform().position().x > m.seller->transform().position().x;
        const char* key = name(right ? "Right" : "Left");
        m_w.keyDown(key);
        // A short stretch at a time: the next step() looks again, so the direction is corrected if
        // the seller has passed the target.
        m_w.stepSeconds(0.25f);
        m_w.keyUp(key);
        ++presses;
        return true;
    }
    // What the day asks for next: a coin to collect, the bag, the goods, the hand-over.
    static eng::GameObject* wanted(game::Market& m) {
        // Null means "wait". The checks run in order of urgency: an active coin that has not ended
        // comes before anything for the customer, even while the seller cannot act.
        game::Market_CustomerManager* cm = m.customerManager.get();
        if (cm == nullptr) return nullptr;
        for (auto& coin : cm->Coins)
            if (coin && coin->IsActive() && !coin->isEnded) return &coin->gameObject();
        if (!m.seller || !m.seller->CanDoAction() || m.lastBag || !cm->CanGiveBag()) return nullptr;
        std::vector<game::Market_Item*> needed;
        // The two lists run in parallel: entry i of the bool list belongs to item i. Items whose
        // flag is still false are the ones needed.
        for (std::size_t i = 0; i < cm->currentCustomerList.size(); ++i)
            if (!cm->currentCustomerListBool[i] && cm->currentCustomerList[i]) needed.push_back(cm->currentCustomerList[i].get());
        if (needed.empty()) return nullptr;
        if (!m.currentBag) {
            // The capacity must match exactly: for 3 needed items a bag of 3 is picked, not a
            // larger one. If no such bag is active the player waits.
            for (game::Bag* b : eng::Engine::current().findObjectsOfType<game::Bag>())
                if (b->Capacity == static_cast<int>(needed.size()) && b->gameObject().activeInHierarchy()) return &b->gameObject();
            return nullptr;
        }
        // The bag is filled to the smaller of its capacity and the number needed. The count
        // already inside is the index of the next item: with 3 needed and 1 in the bag, needed[1]
        // is next. At 3 the index has run out and the Give button is wanted instead.
        const std::size_t room = static_cast<std::size_t>(std::min(m.currentBag->Capacity, static_cast<int>(needed.size())));
        if (m.currentItem.size() < room) return &needed[std::min(m.currentItem.size(), needed.size() - 1)]->gameObject();
        return m._bagControl && m._bagControl->GiveButton ? &m._bagControl->GiveButton->gameObject() : nullptr;
    }

    // Held by reference, so the world must outlive the player.
    HeadlessWorld& m_w;
    bool m_pad = false;
};

// The parameters are the screen's width in pixels, at a height of 720, and whether a controller is
// used instead of the keyboard.
class ShopDayByKeysAt : public ::testing::TestWithParam<std::tuple<int, bool>> {};

// The guided day and then a whole day, at a 4:3, a 16:9 and a 19.5:9 screen.
TEST_P(ShopDayByKeysAt, TheGuidedDayAndAWholeDayArePlayedWithKeysOnly) {
    game::Scenes::Reset();
    const auto [width, pad] = GetParam();
    HeadlessWorld w(1.0f / 60.0f, 7, width, 720);
    content::registerAllScenes(w.engine());
    w.engine().loadScene("Story_Market");
    // Day 0 is the guided one, since the tutorial is not marked as played here; day 1 is ordinary
    // and is reached through the first day's game-over page.
    for (int day = 0; day < 2; ++day) {
        // A new player for each day, so that presses counts that day alone.
        KeyPlayer player(w, pad);
        const int before = game::MainManager::MarketPlayingCount();
        int steps = 0;
        // Ends when step() reports the day over or after 20000 decisions. The check that follows
        // tells the two apart by the market's state.
        while (player.step() && ++steps < 20000) {
        }
        ASSERT_TRUE(game::Market::Instance && game::Market::Instance->CurrentState == game::Market::State::GameOver)
            << "day " << day << " did not end by keys";
        EXPECT_GT(player.presses, 10);
        EXPECT_GE(game::Market::Instance->customerManager->ServedToday, day == 0 ? 1 : 3) << "day " << day << " at " << width;
        std::cout << "day " << day << " at " << width << (pad ? " (controller)" : "") << ": " << player.presses << " key presses, "
                  << game::Market::Instance->customerManager->ServedToday << " customers served, " << eng::Time::time() << " s\n";
        if (day == 0) {
            EXPECT_TRUE(game::MainManager::TutorialPlayed()) << "the guided day came first";
        }
        (void)before;
        // Another day from the game-over page, by keys: its Again button.
        w.stepSeconds(4.0f);
        game::Market_UI_GameOver* over = game::Market::Instance->_gameOverPage.get();
        ASSERT_TRUE(over != nullptr && over->_againButton);
        eng::FocusSystem* fs = eng::FocusSystem::find();
        ASSERT_NE(fs, nullptr);
        const eng::Selectable* again = over->_againButton.get();
        // The test does not rely on where Again sits in the row: one Down, then up to four presses
        // left and up to four right. Each loop tests the focus before it presses, so a button
        // already focused is not left again.
        w.pressKey(pad ? "PadDown" : "Down");
        for (int i = 0; i < 4 && fs->focused() != again; ++i) w.pressKey(pad ? "PadLeft" : "Left");
        for (int i = 0; i < 4 && fs->focused() != again; ++i) w.pressKey(pad ? "PadRight" : "Right");
        ASSERT_EQ(fs->focused(), again);
        w.pressKey(pad ? "PadA" : "Return");
        // The new day must have replaced the old one before the loop goes round. A player that
        // still found the old market in GameOver would stop at once with no presses.
        w.stepSeconds(3.0f);
    }
    game::Scenes::Reset();
}

// Three widths times two devices make six runs; at 720 high, 960 is 4:3, 1280 is 16:9 and 1560 is
// 19.5:9.
INSTANTIATE_TEST_SUITE_P(Screens, ShopDayByKeysAt, ::testing::Combine(::testing::Values(960, 1280, 1560), ::testing::Bool()));

} // namespace

namespace {

// True when an active visual has a point attached. The story test then presses confirm instead of
// walking past it.
bool markedPoint() {
    const game::Story_IPManager* m = game::Story_IPManager::Instance.get();
    if (m == nullptr) return false;
    for (const auto& v : m->ActiveVisuals)
        if (v && v->IsActive && v->MyPoint) return true;
    return false;
}

class StoryByKeysAt : public ::testing::TestWithParam<std::tuple<int, bool>> {};

// From the splash: the menu, the opening film and the street's first three
// checkpoints, with the shop days they open, by keys (or controller buttons) alone.
TEST_P(StoryByKeysAt, FromTheSplashThroughTheOpeningFilmToTheThirdCheckpoint) {
    const auto [width, pad] = GetParam();
    game::Scenes::Reset();
    HeadlessWorld w(1.0f / 60.0f, 7, width, 720);
    content::registerAllScenes(w.engine());
    w.engine().loadScene(content::firstSceneName());
    const char* confirm = pad ? "PadA" : "Return";
    const char* right = pad ? "PadRight" : "Right";
    KeyPlayer shop(w, pad);
    bool sawFilm = false;
    int walks = 0;
    std::vector<int> reached;
    // Declared after reached and so destroyed before it: the callback keeps a reference to that
    // vector.
    eng::Subscription checkpoints;
    bool listening = false;
    // A limit instead of an endless wait: each turn advances at least 6 frames, so 30000 turns are
    // at least 3000 seconds of game time.
    for (int i = 0; i < 30000; ++i) {
        w.step(6);
        const std::string scene = w.engine().activeScene() != nullptr ? w.engine().activeScene()->name() : "";
        sawFilm = sawFilm || scene == "Story_E01_StartCinematic";
        game::StoryData* story = game::StoryData::Instance.get();
        // StoryData does not exist from the start, so the test subscribes at the first turn that
        // finds it, early enough to hear checkpoint 1.
        if (story != nullptr && !listening) {
            checkpoints = story->OnReachCheckPoint.subscribe([&](int, int c) { reached.push_back(c); });
            listening = true;
        }
        if (scene == "Story_City" && story != nullptr && story->CurrentCheckPoint() >= 3) break;
        // A day that is over is not given to the shop player, which would press nothing. It falls
        // through to the confirm press at the end of the loop, which leads off the game-over page.
        if (scene == "Story_Market" && game::Market::Instance && game::Market::Instance->CurrentState != game::Market::State::GameOver) {
            (void)shop.step();
            continue;
        }
        const game::Story_GamePlay* street = game::Story_GamePlay::Instance.get();
        const bool talking = game::Conversation::ConversationSystem::Instance && game::Conversation::ConversationSystem::Instance->InConversation();
        const bool boxShown = game::MessageBox::Instance && game::MessageBox::Instance->IsShowing();
        // Walks only when nothing waits for an answer: no conversation, box, open page or marked
        // point. In all other cases the confirm key is the right one.
        if (scene == "Story_City" && street != nullptr && street->CanMove() && !talking && !boxShown && !eng::FocusSystem::pageOpen() &&
            !markedPoint()) {
            // Nothing to touch here: walk on along the street.
            w.keyDown(right);
            w.stepSeconds(1.0f);
            w.keyUp(right);
            ++walks;
            continue;
        }
        w.pressKey(confirm);
    }
    const game::StoryData* story = game::StoryData::Instance.get();
    ASSERT_NE(story, nullptr) << "the street was never reached";
    EXPECT_TRUE(sawFilm) << "the opening film was not shown";
    EXPECT_GE(story->CurrentCheckPoint(), 3) << "at " << width << (pad ? " with a controller" : "");
    // The whole list is compared, so a checkpoint that is skipped, repeated or out of order fails
    // even if the final number is right.
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 3})) << "each checkpoint reached in play";
    std::cout << width << (pad ? " (controller)" : "") << ": checkpoint " << story->CurrentCheckPoint() << " after " << walks
              << " walks, " << eng::Time::time() << " s\n";
    game::Scenes::Reset();
}

INSTANTIATE_TEST_SUITE_P(Screens, StoryByKeysAt, ::testing::Combine(::testing::Values(960, 1280, 1560), ::testing::Bool()));

} // namespace
