#pragma once
// One pack button of the currency shop: the amount (or a chest's name), the
// price with the icon of its currency and, for cash prices under a discount,
// the discounted price beside the full one. A price in coins or gems greys
// while the wallet is short of it and lights again as the money comes in.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "game/economy/CurrencyDB.h"
#include "game/economy/ShortOfMoney.h"

namespace eng {
class GameObject;
class Text;
} // namespace eng

namespace game {

class UI_CurrencyShop_Item final : public eng::Component {
public:
    eng::Ref<eng::Text> AmountText;
    eng::Ref<eng::Text> PriceText;
    eng::Ref<eng::GameObject> CashValueObj;
    eng::Ref<eng::GameObject> GemValueObj;
    eng::Ref<eng::GameObject> CoinValueObj;
    eng::Ref<eng::GameObject> DiscountObj; // may be absent
    eng::Ref<eng::Text> DiscountPrice;
    int _type = 0;
    int _index = 0;

    void Init(int type, int index, const CurrencyDB::CurrencyBuyPack& pack);
    void OnClick();
    void update() override;
    [[nodiscard]] bool ShowsShort() const { return m_currency != CurrencyType::Cash && m_wallet.isShort(); }

    // factor x price, to the nearest whole Toman, halves to even.
    [[nodiscard]] static int DiscountedPrice(int price, float factor);

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("AmountText", AmountText).need("PriceText", PriceText).need("CashValueObj", CashValueObj)
            .need("GemValueObj", GemValueObj).need("CoinValueObj", CoinValueObj).need("DiscountPrice", DiscountPrice);
    }

private:
    CurrencyType m_currency = CurrencyType::Cash;
    int m_price = 0;
    ShortOfMoney m_wallet;
};

} // namespace game
