/*
 * Shows the stage a companion has reached and sells the later ones. Check derives the visible
 * stage from the start event and the stored flags; it runs at start, on a later enable, on each
 * newly announced event and after a payment. BuyStage chains the talk, the purchase question and
 * the payment through callbacks, and the flag travels with the payment. What is shown follows from
 * the stored data, so a purchase needs no more than its flag and another Check.
 */
#include "game/story/companions/Story_Companion.h"

#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/economy/CoinSystem.h"
#include "game/story/events/EventManager.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/points/Story_ShopPage.h"
#include "game/ui/MessageBox.h"

namespace game {

void Story_Companion::onEnable() {
    // Guards against a second subscription while one is held.
    if (m_sub == 0) {
        if (GameEvents::EventManager* m = GameEvents::EventManager::Instance.get()) {
            m_sub = m->OnAddNewTriggerEvent.subscribe(*this, eng::bindFn(this, [this](const std::string&, bool isAuto) {
                // The event's name is ignored: Check asks for StartEvent itself, so any new event
                // may trigger it.
                if (!isAuto) Check();
            }));
        }
    }
    // Enabled again later (not the first enable, which start() follows): the purchases may have changed.
    if (hasStarted()) Check();
}

void Story_Companion::onDisable() {
    if (GameEvents::EventManager* m = GameEvents::EventManager::Instance.get(); m != nullptr && m_sub != 0) m->OnAddNewTriggerEvent.unsubscribe(m_sub);
    // Cleared even when the manager is already gone, so that the next onEnable subscribes afresh.
    m_sub = 0;
}

void Story_Companion::Check() {
    GameEvents::EventManager* m = GameEvents::EventManager::Instance.get();
    // The event set must be rebuilt before it is asked, or a companion whose event came earlier
    // could stay hidden at start-up.
    if (m != nullptr) m->EnsureRebuilt();
    int shown = -1;
    if (m != nullptr && m->IsExistEvent(StartEvent)) {
        UserData::SetBool(BoughtKey(0), true);
        // A stage is shown only over all the ones before it: a stage-2 flag
        // without stage 1 (never set by the game) shows stage 0.
        shown = 0;
        while (shown + 1 < StageCount() && StageBought(shown + 1)) ++shown;
    }
    for (std::size_t i = 0; i < Javads.size(); ++i) {
        // With shown at -1 no index matches, so every look is hidden.
        if (Javads[i]) Javads[i]->setActive(static_cast<int>(i) == shown);
    }
}

// Reads the scene objects, not the flags, so it gives what the last Check left active.
int Story_Companion::ShownStage() const {
    for (std::size_t i = 0; i < Javads.size(); ++i) {
        if (Javads[i] && Javads[i]->activeSelf()) return static_cast<int>(i);
    }
    return -1;
}

// Stage 0 is free and has no deal, so stage k lies at Deals[k - 1]. With three looks and two
// deals, stages 1 and 2 give entries 0 and 1, while 0 and 3 give null.
const Story_Companion::Deal* Story_Companion::deal(int stage) const {
    // Only a stage he has a look for can be bought.
    if (stage < 1 || stage > static_cast<int>(Deals.size()) || stage >= StageCount()) return nullptr;
    return &Deals[static_cast<std::size_t>(stage - 1)];
}

int Story_Companion::StagePrice(int stage) const {
    const Deal* d = deal(stage);
    return d != nullptr ? d->Item.CoinPrice : 0;
}

bool Story_Companion::StageBought(int stage) const { return UserData::GetBool(BoughtKey(stage), false); }

void Story_Companion::requiredRefs(eng::RefCheck& check) const {
    check.needEach("Javads", Javads)
        .need("Javads: one more stage than Deals", !Javads.empty() && Javads.size() == Deals.size() + 1)
        .need("Name", !Name.empty())
        .need("StartEvent", !StartEvent.empty());
}

void Story_Companion::BuyStage(int stage) {
    const Deal* d = deal(stage);
    if (d == nullptr) {
        eng::Log::warning("Story_Companion " + Name + ": there is no stage " + std::to_string(stage) + " to buy");
        return;
    }
    // The running story may refuse the purchase; without a Story_GamePlay it goes ahead.
    if (Story_GamePlay* g = Story_GamePlay::Instance.get(); g != nullptr && !g->MayStart(Name + "'s stage " + std::to_string(stage)))
        return;
    // Keeps the stage number, not the Deal pointer, and looks the deal up again, because the talk
    // and the player's answer come between. The talk's result is ignored.
    auto purchase = eng::bindFn(this, [this, stage](bool) {
        const Deal* now = deal(stage);
        if (now == nullptr) return;
        askPurchase(now->Item, UserData::Unit().SetBool(BoughtKey(stage), true), eng::bindFn(this, [this, stage](bool paid) {
            if (!paid) return;
            const Deal* bought = deal(stage);
            eng::Log::info("story: bought " + Name + " stage " + std::to_string(stage) + " for " +
                           std::to_string(bought != nullptr ? bought->Item.CoinPrice : 0) + " coins");
            // The flag was stored with the payment, so this shows the new stage before the thanks
            // begin.
            Check();
            Conversation::ConversationSystem* talk = Conversation::ConversationSystem::Instance.get();
            if (bought != nullptr && talk != nullptr && bought->Item.SuccessConversation) talk->PlayConversation(bought->Item.SuccessConversation, {});
        }));
    });
    Conversation::ConversationSystem* talk = Conversation::ConversationSystem::Instance.get();
    if (talk != nullptr && d->Conversation) talk->PlayConversation(d->Conversation, purchase);
    else purchase(true);
}

void Story_Companion::askPurchase(const BuyItem& item, const UserData::Unit& with, std::function<void(bool)> paid) {
    // The street's purchase page, as every purchase there; with no page (a
    // scene built without one) the message box asks instead.
    if (Story_GamePlay* gameplay = Story_GamePlay::Instance.get(); gameplay != nullptr && gameplay->ShopPage) {
        gameplay->ShopPage->Ask(item.Icon, item.FarsiName, item.CoinPrice, std::move(paid), with);
        return;
    }
    CoinSystem* wallet = CoinSystem::Instance.get();
    MessageBox* box = MessageBox::Instance.get();
    // paid is called on this way out as well, so the caller learns that nothing was bought.
    if (wallet == nullptr || box == nullptr) {
        eng::Log::warning("Story_Companion on " + gameObject().name() + ": no wallet or message box to buy '" + item.Name + "' with; nothing is bought");
        paid(false);
        return;
    }
    std::string title = item.FarsiName;
    for (char& c : title) {
        // The purchase page's line breaks become spaces in the message box title: "A$B" reads "A
        // B".
        if (c == '$') c = ' ';
    }
    const int price = item.CoinPrice;
    // "for N coins?" after the item's name (shaped, display order: read right to left).
    box->AskMeessage(title, "؟ﻪﮑﺳ " + std::to_string(price), eng::bindFn(this, [price, with, paid = std::move(paid)](bool yes) {
        CoinSystem* w = CoinSystem::Instance.get();
        if (!yes || w == nullptr) {
            paid(false);
            return;
        }
        // The wallet gets paid as its own callback, so it is not called here as well.
        w->UseCoin(price, true, paid, with);
    }));
}

} // namespace game
