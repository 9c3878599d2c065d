/*
 * Plays shop days by simulated touches. Each update passes a chain of gates in a fixed order (a
 * held walking button, a touch still running, leaving, pace, thought, the quit countdown) and only
 * then decides, at most once a frame, what to touch: a notice, a conversation, or whatever the
 * day's state calls for. The deciding methods hand their object to reach, which taps it, walks
 * towards it or waits. After a tap, tapped sets the pause before the next decision. What to do is
 * read afresh from the Market each time; only the picked bag or good is remembered between
 * decisions.
 */
#include "game/market/Market_Bot.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/testing/BotScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/economy/CoinSystem.h"
#include "game/market/Bag.h"
#include "game/market/Market.h"
#include "game/market/Market_Coin.h"
#include "game/market/Market_CustomerManager.h"
#include "game/market/Market_Item.h"
#include "game/market/Market_Record.h"
#include "game/market/Market_Seller.h"
#include "game/market/Market_Tutorial.h"
#include "game/market/Market_UI_BagControl.h"
#include "game/market/Market_UI_GameOver.h"
#include "game/market/Market_UI_StartGame.h"
#include "game/ui/MessageBox.h"

namespace game {
namespace {

// Frames between the end of one touch and the next decision: a quick player's pace.
constexpr int kPaceFrames = 8;
// How long a bot waits for what it wants to come into view before it taps anyway.
constexpr float kStuckSeconds = 3.0f;
// A walking button held longer than this is let go (the wanted thing never came into view).
constexpr float kLongestWalk = 6.0f;

bool shown(const eng::Ref<eng::GameObject>& g) { return g && g->activeInHierarchy(); }

} // namespace

// The skills are static, so the returned pointer stays valid. A maxDelay of 0 makes tapped skip
// the thinking time, and a wrongPick of 0 makes wrong() false for good. Newcomer draws from 1.0 to
// 1.4 s, which averages 1.2 s.
const Market_Bot::Skill* Market_Bot::SkillNamed(const std::string& name) {
    static const Skill perfect{0.0f, 0.0f, 0.0f};
    static const Skill average{0.3f, 0.9f, 0.10f};
    static const Skill careless{0.9f, 2.0f, 0.30f};
    static const Skill newcomer{1.0f, 1.4f, 0.10f};
    if (name == "perfect") return &perfect;
    if (name == "newcomer") return &newcomer;
    if (name == "average") return &average;
    if (name == "careless") return &careless;
    return nullptr;
}

void Market_Bot::Register() {
    eng::BotRegistry::add("Story_Market", [](eng::GameObject& host, const eng::BotSettings& s) {
        auto& bot = host.addComponent<Market_Bot>();
        bot.Rounds = s.rounds;
        bot.BackToStory = !s.openedFrom.empty();
        // The skill is copied into the bot. An unknown name leaves Level at its defaults, all
        // zero, which are the same numbers as "perfect".
        if (const Skill* k = SkillNamed(s.skill)) {
            bot.Level = *k;
        } else {
            eng::Log::error("bot: unknown skill '" + s.skill + "' (perfect, average, careless, newcomer); playing perfectly");
        }
    });
    eng::BotRegistry::addReportSection("market", [](const std::string& finalScene) -> nlohmann::json {
        const Market_Record& r = Market_Record::Run();
        // The section is null for a run that played no day and ended elsewhere. A run that ended
        // in the shop still reports its zeros, so a day that never finished shows up.
        if (r.days_played == 0 && finalScene != "Story_Market") return nullptr;
        return {{"days_played", r.days_played},
                {"customers_served", r.customers_served},
                {"customers_lost", r.customers_lost},
                {"day_results", r.day_results},
                {"day_customers_served", r.day_customers_served},
                {"day_customers_lost", r.day_customers_lost},
                {"tutorials_played", r.tutorials_played},
                {"tutorial_seconds", r.tutorial_seconds},
                {"wallet_coins", CoinSystem::Coin()}};
    });
}

eng::BotScreen& Market_Bot::screen() const { return eng::Engine::current().system<eng::BotScreen>(); }

// The zero test comes first, so a bot that never errs draws no random number here.
bool Market_Bot::wrong() { return Level.wrongPick > 0.0f && eng::Random::value() < Level.wrongPick; }

// Dropping the choice makes the next decision pick anew. The two pauses run one after the other,
// as update counts m_wait down before it looks at m_think: "average" waits 8 frames, then 0.3 to
// 0.9 s.
void Market_Bot::tapped() {
    m_choice = nullptr;
    m_stuckFor = 0.0f;
    m_wait = kPaceFrames;
    m_think = Level.maxDelay > 0.0f ? eng::Random::Range(Level.minDelay, Level.maxDelay) : 0.0f;
}

void Market_Bot::reach(eng::GameObject& target) {
    eng::BotScreen& s = screen();
    if (s.isTouchable(target)) {
        // A tap that doesn't go through leaves the pause and the choice alone, so the same target
        // is tried again on the next decision.
        if (s.tap(target)) tapped();
        return;
    }
    // A thing in the shop off to one side: hold the walking button towards it, if there is one to hold.
    Market* m = Market::Instance.get();
    // Things laid out on the canvas carry a RectTransform; walking wouldn't bring them into view,
    // so they go straight to the waiting below.
    const bool inWorld = target.getComponent<eng::RectTransform>() == nullptr;
    if (inWorld && m != nullptr && eng::Camera::main() != nullptr) {
        const float x = eng::Camera::main()->worldToScreenPoint(target.transform().position()).x;
        const eng::Ref<eng::Button>& walk = x < 0.0f ? m->_walkLeftButton : m->_walkRightButton;
        if (walk && s.isTouchable(walk->gameObject()) && s.hold(walk->gameObject())) {
            m_walking = walk;
            m_walkTarget = target;
            m_walkedFor = 0.0f;
            return;
        }
    }
    // The wait adds up over successive calls, one frame's time each, and is cleared only by
    // tapped.
    m_stuckFor += eng::Time::unscaledDeltaTime();
    if (m_stuckFor < kStuckSeconds) return;
    (void)s.tap(target); // refused, and logged: a player could not touch it either
    // Called even for a refused tap: it clears the choice and restarts the wait, where otherwise
    // the tap would be repeated on every following decision.
    tapped();
}

void Market_Bot::update() {
    eng::BotScreen& s = screen();
    // While a walking button is held nothing else is decided. It is let go when the target has
    // gone, is inactive or can be touched, or after kLongestWalk. m_choice survives the walk, so
    // serve comes back to the same bag or good.
    if (m_walking) {
        m_walkedFor += eng::Time::unscaledDeltaTime();
        if (!m_walkTarget || !m_walkTarget->activeInHierarchy() || s.isTouchable(*m_walkTarget) || m_walkedFor > kLongestWalk) {
            s.release();
            m_walking = nullptr;
            m_walkTarget = nullptr;
        }
        return;
    }
    if (s.busy()) return;
    // Stands after the busy check so that the touch on the back button is over before the host,
    // and this bot with it, is destroyed.
    if (m_leaving) {
        eng::Destroy(gameObject());
        return;
    }
    // Counts only frames that get past the gates above: set to 8, it holds back eight updates and
    // lets the ninth through.
    if (m_wait-- > 0) return;
    if (m_think > 0.0f) {
        m_think -= eng::Time::unscaledDeltaTime();
        return;
    }
    // Set by finishDay after the last round. Standing before all the decisions, it keeps the bot
    // from touching anything more while it runs down.
    if (m_quitIn > 0.0f) {
        m_quitIn -= eng::Time::unscaledDeltaTime();
        if (m_quitIn <= 0.0f) eng::Application::quit();
        return;
    }
    // A notice first: it lies over everything, a conversation included
    // (the store can't save, say); dismissed, as a player would.
    if (auto* box = MessageBox::Instance.get();
        box != nullptr && box->IsShowing() && box->OkButtonObj && box->OkButtonObj->activeInHierarchy()) {
        reach(*box->OkButtonObj);
        return;
    }
    // A conversation on screen: touch it on, line by line.
    if (auto* talk = Conversation::ConversationSystem::Instance.get(); talk != nullptr && talk->InConversation()) {
        // Returns below even without a ScreenRoot, so nothing behind a conversation is touched
        // while it lasts.
        if (talk->ScreenRoot) reach(*talk->ScreenRoot);
        return;
    }
    Market* m = Market::Instance.get();
    if (m == nullptr) return;
    // Tested before the state: tutorial does nothing outside GamePlay, so the start page is left
    // alone while IsTutorial is set.
    if (m->IsTutorial) return tutorial(*m);
    if (m->CurrentState == Market::State::Intro) {
        Market_UI_StartGame* page = m->_startGamePage.get();
        if (page != nullptr && !page->cantClick && page->_startButton && page->_startButton->gameObject().activeInHierarchy())
            reach(page->_startButton->gameObject());
        return;
    }
    if (m->CurrentState == Market::State::GamePlay) return serve(*m);
    finishDay(*m);
}

// Taps a coin on the counter that can be touched; true when it did.
bool Market_Bot::collect(Market& m) {
    Market_CustomerManager* cm = m.customerManager.get();
    if (cm == nullptr) return false;
    // Coins out of view are passed over, so collecting never starts a walk. One coin is handled
    // per decision, and the callers return when this is true.
    for (auto& coin : cm->Coins)
        if (coin && coin->IsActive() && !coin->isEnded && screen().isTouchable(coin->gameObject())) {
            reach(coin->gameObject());
            return true;
        }
    return false;
}

// The guided day: does what the hint on show asks, nothing else.
void Market_Bot::tutorial(Market& m) {
    Market_Tutorial* t = m.Tutorial.get();
    Market_CustomerManager* cm = m.customerManager.get();
    if (t == nullptr || cm == nullptr || !m.seller || m.CurrentState != Market::State::GamePlay) return;
    if (collect(m)) return;
    // Waits out a queued action: a second tap on the same thing would cancel it.
    if (!m.seller->CanDoAction() || m.HasQueued()) return;
    if (shown(t->_pickBagHint)) {
        for (Bag* b : eng::Engine::current().findObjectsOfType<Bag>())
            if (b->Capacity == cm->CurrentItemsCount()) return reach(b->gameObject());
        return;
    }
    if (shown(t->_pickItemHint)) {
        if (!cm->currentCustomerList.empty() && cm->currentCustomerList.front()) reach(cm->currentCustomerList.front()->gameObject());
        return;
    }
    // The arrow points at the customer's spot: touching it hands the bag over,
    // as the give button does when the spot is out of view.
    if (!shown(t->_giveArrowHint) || !m._bagControl) return;
    Market_UI_BagControl& bc = *m._bagControl;
    const bool spotInView = bc.InGameGiveButton && screen().isTouchable(bc.InGameGiveButton->gameObject());
    // The give button is used only when the spot can't be touched and the button can. With neither
    // touchable, the spot still goes to reach, which may walk there or wait.
    if (!spotInView && bc.GiveButton && screen().isTouchable(bc.GiveButton->gameObject())) return reach(bc.GiveButton->gameObject());
    if (bc.InGameGiveButton) reach(bc.InGameGiveButton->gameObject());
}

// Works in steps: coins, then a bag, then goods until the bag holds enough, then the give button.
// The step follows from currentBag and currentItem, not from a counter of the bot's own, so it
// stays in line with what the shop really took.
void Market_Bot::serve(Market& m) {
    Market_CustomerManager* cm = m.customerManager.get();
    if (cm == nullptr || !m.seller) return;
    if (collect(m)) return;
    if (!cm->CanGiveBag() || !m.seller->CanDoAction() || m.HasQueued()) return;
    // What the customer's list still shows.
    std::vector<Market_Item*> needed;
    for (std::size_t i = 0; i < cm->currentCustomerList.size(); ++i)
        if (!cm->currentCustomerListBool[i] && cm->currentCustomerList[i]) needed.push_back(cm->currentCustomerList[i].get());
    if (needed.empty()) return;
    // Counts what is still open, not the whole list: three goods with one crossed off give 2, and
    // a bag of capacity 2 is looked for.
    const int want = static_cast<int>(needed.size());
    // A pick stands until it has been touched (walking to it may take a while).
    const void* customer = cm->currentCustomer.get();
    // The customer's address is only compared, never followed, so it may outlive the customer.
    if (m_choiceFor != customer) m_choice = nullptr;
    m_choiceFor = customer;
    // The kept choice must fit the present step: a bag while none is held, a good afterwards.
    // Without it wrong() would be drawn again on each frame of waiting, and a one in ten chance
    // would soon become a near certainty.
    if (m_choice && m_choice->activeInHierarchy() &&
        (m.currentBag ? m_choice->getComponent<Market_Item>() != nullptr : m_choice->getComponent<Bag>() != nullptr))
        return reach(*m_choice);
    if (!m.currentBag) {
        std::vector<Bag*> bags = eng::Engine::current().findObjectsOfType<Bag>();
        std::erase_if(bags, [](Bag* b) { return !b->gameObject().activeInHierarchy(); });
        if (bags.empty()) return;
        Bag* pick = nullptr;
        for (Bag* b : bags)
            if (b->Capacity == want) pick = b;
        // With no bag of the exact capacity, another is taken at random. A wrong draw does the
        // same, but when the right bag is the only one it stands.
        if (pick == nullptr || wrong()) {
            std::vector<Bag*> others;
            for (Bag* b : bags)
                if (b != pick) others.push_back(b);
            if (!others.empty()) pick = others[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(others.size())))];
        }
        if (pick == nullptr) return;
        m_choice = pick->gameObject();
        return reach(pick->gameObject());
    }
    // A bag of 2 for three open goods is given with 2 in it; a bag of 3 for two goods is also
    // given with 2.
    const std::size_t room = static_cast<std::size_t>(std::min(m.currentBag->Capacity, want));
    if (m.currentItem.size() < room) {
        // The number of goods in the bag is the index of the next: with one inside, needed[1] is
        // fetched. Goods already in the bag are counted, not compared with the list.
        Market_Item* pick = needed[std::min(m.currentItem.size(), needed.size() - 1)];
        if (wrong()) {
            std::vector<Market_Item*> others;
            // A wrong good is an active one that isn't among the open ones; if there is none, the
            // right pick stands.
            for (Market_Item* it : eng::Engine::current().findObjectsOfType<Market_Item>())
                if (it->gameObject().activeInHierarchy() && std::find(needed.begin(), needed.end(), it) == needed.end()) others.push_back(it);
            if (!others.empty()) pick = others[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(others.size())))];
        }
        m_choice = pick->gameObject();
        return reach(pick->gameObject());
    }
    if (m._bagControl && m._bagControl->GiveButton) reach(m._bagControl->GiveButton->gameObject());
}

void Market_Bot::finishDay(Market& m) {
    Market_UI_GameOver* page = m._gameOverPage.get();
    if (page == nullptr || !page->canClick || !page->Root || !page->Root->activeInHierarchy()) return;
    // With Rounds at 3, the again button is chosen with 0 and 1 days done; at 2 the test is 3 < 3,
    // so the back button is touched and the quit countdown starts.
    const bool again = !BackToStory && m_daysDone + 1 < Rounds;
    const eng::Ref<eng::Button>& button = again ? page->_againButton : page->_backButton;
    if (!button) return;
    const int before = screen().stats().taps;
    reach(button->gameObject());
    // reach may only have waited, so the day counts as done only once the tap count has moved.
    if (screen().stats().taps == before) return;
    ++m_daysDone;
    if (BackToStory) m_leaving = true;
    else if (!again) m_quitIn = 1.5f;
}

} // namespace game
