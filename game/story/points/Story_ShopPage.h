#pragma once
// The purchase page: an item's picture, title and price, and the buy and
// cancel buttons. Buying asks the wallet. While the wallet is short the page
// says so before any tap (a line with the coins held, the price greyed) and
// the buy button offers the currency shop instead; the page follows the
// wallet, so coins bought there light the price again. Each question
// is answered once: a second tap while the answer is on its way does nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RefCheck.h"
#include "game/economy/ShortOfMoney.h"
#include "game/frame/UserData.h"

namespace eng {
class Button;
class Image;
class Text;
class Transform;
} // namespace eng

namespace game {

class Story_ShopPage final : public eng::Component {
public:
    // Persian, stored shaped and in display order: "buy for * coins".
    static constexpr const char* kPriceText = "ﻪﻜﺳ * ﺎﺑ ﺪﯾﺮﺧ";

    eng::Ref<eng::GameObject> PageObj; // shown while asking; this object when unset
    eng::Ref<eng::Image> _iconImage;
    eng::Ref<eng::Text> _textTitle;
    eng::Ref<eng::Text> _textPrice;
    eng::Ref<eng::Text> _textShort; // optional: the short-of-coins line
    eng::Ref<eng::Button> BuyButton; // the bound buttons, for whoever must find them on the screen
    eng::Ref<eng::Button> CancelButton;
    std::vector<eng::Ref<eng::GameObject>> sparklesTransform;
    float rotateSpeed = 40.0f;
    std::function<void(bool)> _end;
    int _price = 0;
    UserData::Unit _with;

    // `t` is shown as given (shaped); "$" breaks the line. `with` (what is
    // bought) is stored in one unit with the payment.
    void Ask(const std::string& s, const std::string& t, int price, std::function<void(bool)> onResult,
             UserData::Unit with = {});
    void Deactive();
    void OnBuyClick();
    void OnCancelClick();
    [[nodiscard]] bool IsAsking() const { return m_asking; }
    [[nodiscard]] bool ShowsShortOfCoins() const { return m_wallet.isShort(); }

    void awake() override;
    void onDestroy() override;
    void update() override;
    void requiredRefs(eng::RefCheck& check) const override {
        check.need("_iconImage", _iconImage).need("_textTitle", _textTitle).need("_textPrice", _textPrice);
    }

private:
    void answer(bool paid);
    [[nodiscard]] eng::GameObject& page();
    bool m_asking = false;
    bool m_paying = false;
    ShortOfMoney m_wallet;
};

} // namespace game
