/*
 * Offers the goods upgrade at Market_Items' CurrentIndex, showing its goods highlighted on the
 * shelves as a preview with the camera on them. A tap on buy either leads to more coins or asks
 * CoinSystem to take the price, and the answer arrives in a callback. After a purchase the preview
 * is cleared and the panel stays locked for two seconds before the next offer appears. Previewed
 * goods must be put away through hideOffered whenever the panel closes.
 */
#include "game/market/Market_UI_StartGame_UpgradeItems.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinSystem.h"
#include "game/market/Market_Item.h"
#include "game/market/Market_Items.h"
#include "game/market/Market_UI_StartGame.h"
#include "game/text/MathHelper.h"
#include "game/text/PersianLang.h"

namespace game {

// The label is already shaped, so the result goes straight to the text without PersianLang. The
// shop parts panel uses it too.
std::string Market_UI_StartGame_UpgradeItems::PriceText(int price) {
    std::string s = PriceLabel;
    const auto star = s.find('*');
    // Grouped as every other amount of coins is shown.
    if (star != std::string::npos) s.replace(star, 1, MathHelper::GetStringWithComma(price));
    return s;
}

void Market_UI_StartGame_UpgradeItems::Active() {
    cantClick = false;
    Root->setActive(true);
    ShowUpgrade();
}

void Market_UI_StartGame_UpgradeItems::Deactive() {
    // Only an open panel has a preview to clear; the start page also calls this on a closed one,
    // and then the shelves are left alone.
    if (Root && Root->activeSelf()) hideOffered();
    Root->setActive(false);
}

void Market_UI_StartGame_UpgradeItems::hideOffered() {
    for (auto& item : _items) {
        if (!item) continue;
        item->StopHighlight();
        item->SetActive(false);
    }
    _items.clear();
    // Runs after the previewed goods are switched off, so that whatever it switches on isn't
    // undone by the loop.
    if (Market_Items::Instance) Market_Items::Instance->ActiveUpgrades();
}

void Market_UI_StartGame_UpgradeItems::ShowUpgrade() {
    Market_Items* mi = Market_Items::Instance.get();
    // CurrentIndex equal to the number of upgrades means all are used up: with 5 upgrades, 0 to 4
    // are offers and 5 shows the empty page.
    if (mi == nullptr || mi->CurrentIndex >= static_cast<int>(mi->Upgrades.size())) {
        _selectPage->setActive(false);
        if (_shortText) _shortText->gameObject().setActive(false);
        _dontHaveAnyUpgrade->setActive(true);
        Parent->SetCameraToNormal();
        return;
    }
    const Market_Items::Upgrade& up = mi->Upgrades[static_cast<std::size_t>(mi->CurrentIndex)];
    _selectPage->setActive(true);
    _dontHaveAnyUpgrade->setActive(false);
    std::vector<eng::Vec3> poses;
    for (const auto& item : up.Items)
        if (item) poses.push_back(item->GetWorldPos());
    Parent->SetCameraPos(poses, 1);
    if (_nameText && !up.Items.empty() && up.Items[0]) {
        const std::string& n = up.Items[0]->FarsiName;
        _nameText->setText(PersianLang::Instance ? PersianLang::Instance->GetText(n) : n);
    }
    _priceText->setText(PriceText(up.Price));
    m_wallet.bind(_priceText.get(), _shortText.get());
    (void)m_wallet.follow(up.Price);
    // A copy of the list, so hideOffered still reaches the goods on show after CurrentIndex has
    // moved on.
    _items = up.Items;
    for (auto& item : _items) {
        if (!item) continue;
        item->SetActive(true);
        item->SetHighlightActive();
    }
}

void Market_UI_StartGame_UpgradeItems::OnUpgradeClick() {
    if (cantClick || !CoinSystem::Instance || !Market_Items::Instance) return;
    Market_Items* mi = Market_Items::Instance.get();
    if (mi->CurrentIndex >= static_cast<int>(mi->Upgrades.size())) return;
    const std::size_t index = static_cast<std::size_t>(mi->CurrentIndex);
    const int price = mi->Upgrades[index].Price;
    // follow returns true while the coins fall short of the price. The check is repeated at the
    // tap, so it doesn't depend on the last update.
    if (m_wallet.follow(price)) {
        // The page says so already: the tap is the way to coins, not a failed purchase.
        if (!CoinSystem::OpenCurrencyShop.call(CoinSystem::ShopTabCoin) && Parent) Parent->OnNotEnoughCoins(price);
        return;
    }
    // The index and price are captured at the tap, so the callback marks the upgrade that was paid
    // for even if CurrentIndex has changed. A refused payment leaves cantClick unset, and the
    // player can try again.
    CoinSystem::Instance->UseCoin(price, true, [this, index, price](bool ok) {
        Market_Items* items = Market_Items::Instance.get();
        if (!ok) {
            Parent->OnNotEnoughCoins(price);
            return;
        }
        if (items == nullptr || index >= items->Upgrades.size()) return;
        Parent->OnPurchased();
        cantClick = true;
        const Market_Items::Upgrade& up = items->Upgrades[index];
        up.SetIsPurchased(true);
        items->PlaySound(up._clip);
        for (auto& item : up.Items)
            if (item) items->MakeParticle(item->GetWorldPos());
        // Must follow SetIsPurchased, since it calls ActiveUpgrades, which should find the new
        // purchase already marked.
        hideOffered();
        invoke([this] {
            cantClick = false;
            ShowUpgrade();
        }, 2.0f);
    });
}

int Market_UI_StartGame_UpgradeItems::OfferedPrice() const {
    const Market_Items* mi = Market_Items::Instance.get();
    // During the lock after a purchase there is no offer either, so update leaves the old price
    // alone.
    if (cantClick || mi == nullptr || mi->CurrentIndex < 0 || mi->CurrentIndex >= static_cast<int>(mi->Upgrades.size())) return -1;
    return mi->Upgrades[static_cast<std::size_t>(mi->CurrentIndex)].Price;
}

void Market_UI_StartGame_UpgradeItems::update() {
    if (!Root || !Root->activeInHierarchy()) return;
    // Checked every frame while the panel is visible, so coins gained in the currency shop clear
    // the short state without reopening the page.
    if (const int price = OfferedPrice(); price >= 0) (void)m_wallet.follow(price);
}

void Market_UI_StartGame_UpgradeItems::OnBack() {
    if (cantClick) return;
    hideOffered();
    if (Parent) {
        Parent->SetCameraToNormal();
        Parent->BackToMainPage();
    }
}

} // namespace game
