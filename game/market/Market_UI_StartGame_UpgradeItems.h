#pragma once
// The goods upgrade panel of the start page: offers the next goods upgrade
// and frames its goods on the shelves. The price follows the wallet; while it
// is short the buy button offers the currency shop and takes nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "game/economy/ShortOfMoney.h"

namespace eng {
class GameObject;
class Text;
} // namespace eng

namespace game {

class Market_Item;
class Market_UI_StartGame;

class Market_UI_StartGame_UpgradeItems final : public eng::Component {
public:
    // "buy for * coins"; "*" becomes the price.
    static constexpr const char* PriceLabel = "ﻪﻜﺳ * ﺎﺑ ﺪﯾﺮﺧ";
    eng::Ref<Market_UI_StartGame> Parent;
    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::GameObject> _dontHaveAnyUpgrade;
    eng::Ref<eng::GameObject> _selectPage;
    eng::Ref<eng::Text> _nameText;
    eng::Ref<eng::Text> _priceText;
    eng::Ref<eng::Text> _shortText; // optional: the short-of-coins line
    std::vector<eng::Ref<Market_Item>> _items;
    bool cantClick = false;

    [[nodiscard]] static std::string PriceText(int price);
    void Active();
    void Deactive();
    void ShowUpgrade();
    void OnUpgradeClick();
    void OnBack();
    // The price offered now, or -1 with none on the page.
    [[nodiscard]] int OfferedPrice() const;
    [[nodiscard]] bool ShowsShortOfCoins() const { return m_wallet.isShort(); }
    void update() override;

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Parent", Parent).need("Root", Root).need("_dontHaveAnyUpgrade", _dontHaveAnyUpgrade)
            .need("_selectPage", _selectPage).need("_nameText", _nameText).need("_priceText", _priceText);
    }

private:
    void hideOffered();
    ShortOfMoney m_wallet;
};

} // namespace game
