/*
 * Sells the next look of one shop part at a time and lets the player step through the parts.
 * Refresh is the centre: opening, stepping and the end of a purchase all go through it, and it
 * resets the parts, aims the camera, previews the next state and sets the price. currentPart is
 * kept while the panel is closed, so it reopens on the same part. Leaving through OnBack calls
 * RefreshAll with no preview after it.
 */
#include "game/market/Market_UI_StartGame_UpgradeMarket.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinSystem.h"
#include "game/market/Market.h"
#include "game/market/Market_Camera.h"
#include "game/market/Market_UI_StartGame.h"
#include "game/market/Market_UI_StartGame_UpgradeItems.h"
#include "game/market/Market_Upgrades.h"

namespace game {

void Market_UI_StartGame_UpgradeMarket::Active() {
    cantClick = false;
    Root->setActive(true);
    Refresh();
}

void Market_UI_StartGame_UpgradeMarket::Deactive() {
    Root->setActive(false);
}

void Market_UI_StartGame_UpgradeMarket::Refresh() {
    Market_Upgrades* mu = Market_Upgrades::Instance.get();
    if (mu == nullptr || mu->Upgrades.empty()) return;
    // Comes before ShowNextState, so the preview below is the last change made to the part.
    mu->RefreshAll();
    const int n = static_cast<int>(mu->Upgrades.size());
    // Falls back to the first part if the stored index doesn't fit the list.
    if (currentPart < 0 || currentPart >= n) currentPart = 0;
    Market_Upgrades::Upgrade& part = mu->Upgrades[static_cast<std::size_t>(currentPart)];
    _partName->setText(part.FarsiName);
    if (Market::Instance && Market::Instance->_camera) {
        Market_Camera& cam = *Market::Instance->_camera;
        // Profile 2 is shared by all parts, so its zoom is rewritten for the part on show each
        // time.
        if (cam.Profiles.size() > 2) cam.Profiles[2].Zoom = part.CameraZoom;
        Parent->SetCameraPos({part.CameraPos}, 2);
    }
    const int index = part.CurrentIndex();
    // The price of a step is stored with the state being left. With 3 states, index 0 sells at the
    // price of state 0 and index 1 at that of state 1; index 2 is the last look, so the page with
    // nothing to buy is shown.
    if (index < static_cast<int>(part.States.size()) - 1) {
        part.ShowNextState();
        _activePage->setActive(true);
        _deactivePage->setActive(false);
        const int price = part.States[static_cast<std::size_t>(index)].Price;
        if (_priceText) _priceText->setText(Market_UI_StartGame_UpgradeItems::PriceText(price));
        m_wallet.bind(_priceText.get(), _shortText.get());
        (void)m_wallet.follow(price);
    } else {
        _activePage->setActive(false);
        _deactivePage->setActive(true);
    }
}

int Market_UI_StartGame_UpgradeMarket::OfferedPrice() const {
    const Market_Upgrades* mu = Market_Upgrades::Instance.get();
    if (mu == nullptr || currentPart < 0 || currentPart >= static_cast<int>(mu->Upgrades.size())) return -1;
    const Market_Upgrades::Upgrade& part = mu->Upgrades[static_cast<std::size_t>(currentPart)];
    const int i = part.CurrentIndex();
    // The last state has nothing after it, so it counts as no offer, just as in Refresh.
    if (i < 0 || i >= static_cast<int>(part.States.size()) - 1) return -1;
    return part.States[static_cast<std::size_t>(i)].Price;
}

void Market_UI_StartGame_UpgradeMarket::update() {
    // Nothing is followed while a purchase settles; the Refresh that ends it binds and follows the
    // new price.
    if (cantClick || !_activePage || !_activePage->activeInHierarchy()) return;
    if (const int price = OfferedPrice(); price >= 0) (void)m_wallet.follow(price);
}

void Market_UI_StartGame_UpgradeMarket::OnBuyClick() {
    Market_Upgrades* mu = Market_Upgrades::Instance.get();
    if (cantClick || mu == nullptr || currentPart < 0 || currentPart >= static_cast<int>(mu->Upgrades.size())) return;
    // A short wallet ends here, before the lock is set, so the button keeps working. The message
    // appears only if no currency shop took the call.
    if (const int offered = OfferedPrice(); offered >= 0 && m_wallet.follow(offered)) {
        // The page says so already: the tap is the way to coins, not a failed purchase.
        if (!CoinSystem::OpenCurrencyShop.call(CoinSystem::ShopTabCoin) && Parent) Parent->OnNotEnoughCoins(offered);
        return;
    }
    cantClick = true;
    Market_Upgrades::Upgrade& part = mu->Upgrades[static_cast<std::size_t>(currentPart)];
    const int i = part.CurrentIndex();
    const int price = i >= 0 && i < static_cast<int>(part.States.size()) ? part.States[static_cast<std::size_t>(i)].Price : 0;
    // The callback holds its own reference to the start page and doesn't use this panel, so it can
    // report the result without it.
    eng::Ref<Market_UI_StartGame> parent = Parent;
    part.OnBuyCurrentState([parent, price](bool ok) {
        if (!parent) return;
        if (ok) parent->OnPurchased();
        else if (price > CoinSystem::Coin()) parent->OnNotEnoughCoins(price);
    });
    part.UpdateStates();
    if (SparkleAt) SparkleAt(part.GetCurrentPos());
    // The new look stays on view for 0.2 seconds before Refresh previews the state after it and
    // taps count again.
    invoke([this] {
        cantClick = false;
        Refresh();
    }, 0.2f);
}

void Market_UI_StartGame_UpgradeMarket::OnNextPartClick() {
    const int n = Market_Upgrades::Instance ? static_cast<int>(Market_Upgrades::Instance->Upgrades.size()) : 0;
    if (n == 0) return;
    // Wraps round: with 4 parts, 3 is followed by 0. OnPreviusPartClick goes from 0 to 3 in the
    // same way.
    currentPart = currentPart + 1 >= n ? 0 : currentPart + 1;
    Refresh();
}

void Market_UI_StartGame_UpgradeMarket::OnPreviusPartClick() {
    const int n = Market_Upgrades::Instance ? static_cast<int>(Market_Upgrades::Instance->Upgrades.size()) : 0;
    if (n == 0) return;
    currentPart = currentPart - 1 < 0 ? n - 1 : currentPart - 1;
    Refresh();
}

void Market_UI_StartGame_UpgradeMarket::OnBack() {
    if (cantClick) return;
    // Done before the main page returns, so the shop isn't left showing a look that was only
    // previewed.
    if (Market_Upgrades::Instance) Market_Upgrades::Instance->RefreshAll();
    if (Parent) {
        Parent->SetCameraToNormal();
        Parent->BackToMainPage();
    }
}

} // namespace game
