/*
 * Shows the give controls and keeps both ways of giving, the button and the customer's spot, in
 * step with whether the customer is ready. While the controls are active a subscription feeds each
 * status change into Refresh, which stores it and applies it to both. Deactive and onDestroy drop
 * that subscription.
 */
#include "game/market/Market_UI_BagControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/market/Market.h"
#include "game/market/Market_CustomerManager.h"
#include "game/market/Market_Pose.h"

namespace game {

void Market_UI_BagControl_CustomerButton::onTouchDown() {
    Market* m = Market::Instance.get();
    // IsActive is set by Refresh, so a tap on the spot counts only when the give button is enabled
    // too.
    if (m == nullptr || m->PointerOnUI() || !m->IsGamePlay() || !IsActive) return;
    m->OnGiveClick();
}

void Market_UI_BagControl::Active() {
    if (Market_CustomerManager* cm = Market_CustomerManager::Instance.get()) {
        m_status = cm->OnChangeCustomerStatus.subscribe([this](bool can) { Instance_OnChangeCustomerStatus(can); });
        // The event reports changes only from now on, so the present status has to be read once as
        // well.
        _customerStatus = cm->IsCustomerReadyForGet;
    }
    Refresh(_current, 0, _customerStatus);
    eng::Log::info("Active");
    if (Anim) Anim->SetBool("Show", true);
    Root->setActive(true);
}

void Market_UI_BagControl::Deactive() {
    m_status = {};
    if (Anim) Anim->SetBool("Show", false);
    Root->setActive(false);
}

// A new count keeps the last known customer status, so it cannot enable giving by itself.
void Market_UI_BagControl::Refresh(int currentitem, int max) { Refresh(currentitem, max, _customerStatus); }

void Market_UI_BagControl::Refresh(int currentitem, int /*max*/, bool customerStatus) {
    _current = currentitem;
    _customerStatus = customerStatus;
    GiveButton->setInteractable(customerStatus);
    if (InGameGiveButton) InGameGiveButton->IsActive = customerStatus;
}

void Market_UI_BagControl::Instance_OnChangeCustomerStatus(bool canGiveBag) { Refresh(_current, 0, canGiveBag); }

void Market_UI_BagControl::onDestroy() { m_status = {}; }

} // namespace game
