/*
 * Fills the start page's booster tiles with stock, icon and a short effect line, and answers taps
 * on them. The row pairs tiles with the entries of BoosterDB by position and fills them again
 * after a special purchase in the currency shop. Each tile remembers only the booster's type and
 * looks the entry up again when its info is asked for.
 */
#include "game/market/Market_UI_StartGame_Boosters.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinSystem.h"
#include "game/economy/CurrencyShop.h"
#include "game/text/PersianLang.h"
#include "game/ui/MessageBox.h"

namespace game {

void Market_UI_StartGame_BoosterButton::Active(const BoosterDB::Booster& booster) {
    _booster = booster.Type;
    Root->setActive(true);
    Icon->setSprite(booster.Icon);
    const int count = booster.Count();
    // An empty stock shows a red "+" on a dimmed tile instead of a 0; a stock of 3 shows "3" on
    // green.
    if (count <= 0) {
        CountText->setText("+");
        CountImage->setColor({1, 0, 0, 1});
        if (BaseImage) BaseImage->setColor(BaseDeactiveColor);
    } else {
        CountText->setText(std::to_string(count));
        CountImage->setColor({0, 1, 0, 1});
        if (BaseImage) BaseImage->setColor(BaseActiveColor);
    }
    // Says what the booster does, not only a bare number.
    ValueText->setText(ShortText(booster));
}

// Without a Short text the line is the bare value, or empty if ShowValue is off. Otherwise the
// first "*" becomes the value, so "+*%" with 20 reads "+20%"; this happens before shaping, so
// PersianLang sees the finished line.
std::string Market_UI_StartGame_BoosterButton::ShortText(const BoosterDB::Booster& booster) {
    std::string line = booster.Short;
    if (line.empty()) return booster.ShowValue ? std::to_string(booster.Value) : std::string();
    if (const auto star = line.find('*'); star != std::string::npos) line.replace(star, 1, std::to_string(booster.Value));
    return PersianLang::Instance ? PersianLang::Instance->GetText(line) : line;
}

void Market_UI_StartGame_BoosterButton::Deactive() {
    Root->setActive(false);
}

void Market_UI_StartGame_BoosterButton::OnBaseClick() {
    // The currency shop's special-offer tab sells boosters.
    constexpr int kSpecialOfferTab = 2;
    CoinSystem::OpenCurrencyShop.call(kSpecialOfferTab);
}

void Market_UI_StartGame_BoosterButton::OnInfoClick() {
    const BoosterDB::Booster* b = BoosterDB::Instance().GetBooster(_booster);
    if (b == nullptr || !MessageBox::Instance) return;
    auto shape = [](const std::string& s) { return PersianLang::Instance ? PersianLang::Instance->GetText(s) : s; };
    MessageBox::Instance->ShowMessage(shape(b->InfoLine1), shape(b->InfoLine2), nullptr);
}

void Market_UI_StartGame_Boosters::start() {
    // Every tile is hidden first, because Refresh only shows tiles and would leave those without a
    // booster as they were.
    for (auto& b : Buttons)
        if (b) b->Deactive();
    Refresh();
    // Boosters bought in the currency shop show their new counts at once.
    if (CurrencyShop::Instance) (void)CurrencyShop::Instance->OnBuySpecial.subscribe(gameObject(), [this] { Refresh(); });
}

// Stops at the shorter list: with 5 tiles and 3 boosters, the last 2 tiles stay untouched. Stock
// is read anew on each call.
void Market_UI_StartGame_Boosters::Refresh() {
    const auto& all = BoosterDB::Instance().Boosters;
    for (std::size_t i = 0; i < Buttons.size() && i < all.size(); ++i)
        if (Buttons[i]) Buttons[i]->Active(all[i]);
}

} // namespace game
