/*
 * Runs the guided day as a chain of steps held in m_step. Conversations and timers move the chain
 * on by themselves, while the pick, give and customer-left events move it on from outside. The
 * event handlers and timed steps return unless m_step is the step they expect, so an early, late
 * or repeated call changes nothing. Between the steps that ask for an action, Market's
 * TutorialBlock is held on, and finish records the day and hands over to MainManager.
 */
#include "game/market/Market_Tutorial.h"

#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/frame/MainManager.h"
#include "game/market/Market.h"
#include "game/market/Market_Camera.h"
#include "game/market/Market_CustomerManager.h"
#include "game/market/Market_Items.h"
#include "game/market/Market_Record.h"
#include "game/market/Market_Seller.h"
#include "game/market/Market_TutorialBlackPage.h"

namespace game {

bool Market_Tutorial::IsTutorialVisit() {
    return (MainManager::Instance && MainManager::Instance->IsTutorial) || !MainManager::TutorialPlayed();
}

void Market_Tutorial::show(const eng::Ref<eng::GameObject>& g, bool active) {
    if (g) g->setActive(active);
}

void Market_Tutorial::frame(const eng::Ref<eng::GameObject>& hint) {
    Market* m = Market::Instance.get();
    if (m == nullptr || !m->_camera) return;
    if (!hint || !m->seller) {
        m->_camera->SetTarget(Market_Camera::Target::Character);
        return;
    }
    const eng::Vec3 seller = m->seller->GetPos();
    // The camera aims at the midpoint in x only: a seller at 2 and a hint at 6 give 4. Height and
    // depth stay the seller's.
    m->_camera->SetItem({0.5f * (seller.x + hint->transform().position().x), seller.y, seller.z});
}

void Market_Tutorial::awake() {
    if (!IsTutorialVisit()) {
        // A normal day: nothing of the guided day may show.
        for (auto* hint : {&_pickBagHint, &_pickItemHint, &_giveArrowHint}) show(*hint, false);
        for (auto* page : {&Tip02Obj, &Tip03Obj})
            if (*page) (*page)->gameObject().setActive(false);
        // Removes the whole object and returns before Market's IsTutorial and Tutorial are set, so
        // on a normal day this component does not register itself.
        eng::Destroy(gameObject());
        return;
    }
    if (Market* m = Market::Instance.get()) {
        m->IsTutorial = true;
        m->Tutorial = this;
        // The seller only walks by himself in the guided day: no keys either.
        if (m->seller) m->seller->IsControllWithKeys = false;
    }
    // The guided day's length is counted from here, so it includes the wait before StartTutorial.
    m_openedAt = eng::Time::timeAsDouble();
    for (auto& g : UselessObjs) show(g, false);
    for (auto& g : MoveButtons) show(g, false);
    show(_pickBagHint, false);
    show(_pickItemHint, false);
    show(_giveArrowHint, false);
}

void Market_Tutorial::setBlock(bool block) const {
    if (Market::Instance) Market::Instance->TutorialBlock = block;
}

void Market_Tutorial::PlayConversation(const Data& data, std::function<void()> end) {
    setBlock(true);
    // The block is released before end runs, so an end that needs taps held back must set the
    // block again itself.
    auto done = eng::bindFn(this, [this, end = std::move(end)](bool) {
        setBlock(false);
        if (end) end();
    });
    Conversation::ConversationSystem* system = Conversation::ConversationSystem::Instance.get();
    if (system == nullptr) {
        eng::Log::warning("Market_Tutorial: no conversation player; the guided day goes on without its conversation");
        // Without a player the same callback still runs, through a timer, so the chain of steps
        // does not stall.
        invoke([done] { done(false); }, 0.0f);
        return;
    }
    system->PlayConversation(data, done);
}

void Market_Tutorial::StartTutorial() {
    if (m_step != Step::Waiting) return;
    m_step = Step::Welcome;
    PlayConversation(Tip01, [this] {
        m_step = Step::CustomerComing;
        // The wanted good is set before MakeCustomer, so it is already in place when the customer
        // is made.
        if (Market_Items::Instance && FirstItem) Market_Items::Instance->TutorialItem = FirstItem;
        if (Market_CustomerManager* cm = Market_CustomerManager::Instance.get()) cm->MakeCustomer(1);
        // This is a fixed wait, not a signal of the customer's arrival; a longer walk to the
        // counter needs a longer CustomerTipDelay.
        invoke([this] { showCustomerTip(); }, CustomerTipDelay);
    });
}

void Market_Tutorial::showCustomerTip() {
    if (m_step != Step::CustomerComing) return;
    m_step = Step::CustomerTip;
    // The round starts only now, and PlayConversation sets the block in the same call, so the
    // player cannot act before the tip is over.
    if (Market::Instance) Market::Instance->StartGame();
    Tip02Obj->SetActive(true, false);
    PlayConversation(Tip02, [this] {
        Tip02Obj->SetActive(false, false);
        // The conversation has just released the block. Taking it again covers StepDelay, so no
        // tap slips in before the next conversation.
        setBlock(true);
        invoke([this] { showBagTutorial(); }, StepDelay);
    });
}

void Market_Tutorial::showBagTutorial() {
    if (m_step != Step::CustomerTip) return;
    m_step = Step::BagTip;
    Tip03Obj->SetActive(true, false);
    PlayConversation(Tip03, [this] {
        Tip03Obj->SetActive(false, false);
        // No block is set again here: the player must now be able to tap a bag.
        goPickBag();
    });
}

void Market_Tutorial::goPickBag() {
    if (m_step != Step::BagTip) return;
    m_step = Step::PickBag;
    show(_pickBagHint, true);
    frame(_pickBagHint);
}

void Market_Tutorial::OnPickBag() {
    if (m_step != Step::PickBag) return;
    // The step changes before the hint appears. A good picked during StepDelay is therefore
    // accepted, and goPickItem then finds a later step and leaves its hint hidden.
    m_step = Step::PickItem;
    show(_pickBagHint, false);
    frame(nullptr);
    invoke([this] { goPickItem(); }, StepDelay);
}

void Market_Tutorial::goPickItem() {
    if (m_step != Step::PickItem) return;
    show(_pickItemHint, true);
    frame(_pickItemHint);
}

void Market_Tutorial::OnPickItem() {
    if (m_step != Step::PickItem) return;
    m_step = Step::ItemInfo;
    show(_pickItemHint, false);
    frame(nullptr);
    // Holds taps back during ItemInfoDelay, until the conversation sets the block itself.
    setBlock(true);
    invoke([this] { shotItemInfo(); }, ItemInfoDelay);
}

void Market_Tutorial::shotItemInfo() {
    if (m_step != Step::ItemInfo) return;
    // m_step stays at ItemInfo through this conversation and the delay after it, which is why
    // goToGiveItems checks for that same step.
    PlayConversation(Tip04, [this] {
        setBlock(true);
        invoke([this] { goToGiveItems(); }, StepDelay);
    });
}

void Market_Tutorial::goToGiveItems() {
    if (m_step != Step::ItemInfo) return;
    // From here CanGive returns true; OnGiveItem moves the step on and closes it again.
    m_step = Step::GiveItems;
    setBlock(false);
    show(_giveArrowHint, true);
    frame(_giveArrowHint);
}

void Market_Tutorial::OnGiveItem() {
    if (m_step != Step::GiveItems) return;
    m_step = Step::Served;
    show(_giveArrowHint, false);
    frame(nullptr);
}

void Market_Tutorial::OnCustomerLeft() {
    if (m_step != Step::Served) return;
    m_step = Step::Farewell;
    PlayConversation(Tip05, [this] { finish(); });
}

// The record is filled in first, because TutorialEnd moves on to the next day. Without a
// MainManager only the played mark is set.
void Market_Tutorial::finish() {
    m_step = Step::Done;
    Market_Record& record = Market_Record::Run();
    ++record.tutorials_played;
    record.tutorial_seconds = eng::Time::timeAsDouble() - m_openedAt;
    eng::Log::info("Market_Tutorial: the guided day took " + std::to_string(record.tutorial_seconds) + " s");
    if (MainManager* mm = MainManager::Instance.get()) {
        mm->TutorialEnd(); // marks it played and opens the first real day
        return;
    }
    MainManager::SetTutorialPlayed(true);
    eng::Log::warning("Market_Tutorial: no MainManager; the guided day is marked played but no day is opened");
}

} // namespace game
