/*
 * Fills one pack button of the shop and starts its purchase. The currency and price kept by Init()
 * decide the later path: a coin or gem price is compared with the wallet in update() and bought
 * through CurrencyDB, while a cash price skips the wallet and goes to CurrencyShop. The type and
 * index given to Init() identify the pack when OnClick() buys it.
 */
#include "game/economy/UI_CurrencyShop_Item.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyShop.h"
#include "game/economy/DiscountText.h"
#include "game/text/MathHelper.h"
#include "game/text/PersianLang.h"

namespace game {

int UI_CurrencyShop_Item::DiscountedPrice(int price, float factor) {
    // In the default rounding mode 0.5 x 25 = 12.5 gives 12, and 0.5 x 27 = 13.5 gives 14.
    return static_cast<int>(std::nearbyint(factor * static_cast<float>(price)));
}

void UI_CurrencyShop_Item::Init(int type, int index, const CurrencyDB::CurrencyBuyPack& pack) {
    _type = type;
    _index = index;
    m_currency = pack.BuyWithCurrency;
    m_price = pack.Price;
    if (m_currency != CurrencyType::Cash) {
        m_wallet.bind(PriceText.get(), nullptr, m_currency == CurrencyType::Gem ? ShortOfMoney::Held::Gems : ShortOfMoney::Held::Coins);
        m_wallet.forget();
    }
    if (AmountText) {
        if (type == CurrencyDB::ChestList)
            AmountText->setText(PersianLang::Instance ? PersianLang::Instance->GetText(pack.FarsiName) : pack.FarsiName);
        else
            AmountText->setText(MathHelper::GetStringWithComma(pack.Amount));
    }
    PriceText->setText(MathHelper::GetStringWithComma(pack.Price));
    // All are switched off first, so an item filled again does not keep the icon of its former
    // currency.
    for (auto* g : {CashValueObj.get(), GemValueObj.get(), CoinValueObj.get(), DiscountObj.get()})
        if (g) g->setActive(false);
    switch (pack.BuyWithCurrency) {
    case CurrencyType::Gem:
        GemValueObj->setActive(true);
        break;
    case CurrencyType::Coin:
        CoinValueObj->setActive(true);
        break;
    case CurrencyType::Cash: {
        CashValueObj->setActive(true);
        const float factor = CurrencyShop::DiscountFactor();
        if (IsUsableDiscountFactor(factor) && factor < 1.0f) {
            if (DiscountObj) DiscountObj->setActive(true);
            DiscountPrice->setText(MathHelper::GetStringWithComma(DiscountedPrice(pack.Price, factor)));
        }
        break;
    }
    }
}

void UI_CurrencyShop_Item::update() {
    if (m_currency != CurrencyType::Cash) (void)m_wallet.follow(m_price);
}

void UI_CurrencyShop_Item::OnClick() {
    CurrencyShop* shop = CurrencyShop::Instance.get();
    if (m_currency == CurrencyType::Cash) {
        // The money goes through the app store; the catalogue grants once it is paid.
        if (shop) shop->BuyWithCash(_type, _index);
        return;
    }
    const int type = _type;
    eng::Ref<CurrencyShop> ref = CurrencyShop::Instance;
    // The callback holds copies of the shop reference and the type, not this item, so it does not
    // need the item to exist when it runs. On false it turns the shop to the Gem tab for a chest
    // and to the Coin tab for a coin pack.
    CurrencyDB::Instance().Buy(_type, _index, [ref, type](bool r) {
        if (r || !ref) return;
        if (type == CurrencyDB::ChestList) ref->SetCurrentTab(CurrencyShop::Tab::Gem);
        else if (type == CurrencyDB::CoinPackList) ref->SetCurrentTab(CurrencyShop::Tab::Coin);
    });
}

} // namespace game
