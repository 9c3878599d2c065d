#pragma once
// The shop-parts panel of the start page: previews and buys the next look of
// one part at a time, framing it with the camera. The price follows the
// wallet; while it is short the buy button offers the currency shop.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "game/economy/ShortOfMoney.h"

namespace eng {
class GameObject;
class Text;
} // namespace eng

namespace game {

class Market_UI_StartGame;

class Market_UI_StartGame_UpgradeMarket final : public eng::Component {
public:
    eng::Ref<Market_UI_StartGame> Parent;
    eng::Ref<eng::GameObject> Root;
    eng::Ref<eng::GameObject> _activePage;
    eng::Ref<eng::GameObject> _deactivePage;
    eng::Ref<eng::Text> _partName;
    eng::Ref<eng::Text> _priceText;
    eng::Ref<eng::Text> _shortText; // optional: the short-of-coins line
    int currentPart = 0;
    bool cantClick = false;
    // Makes the sparkle at a bought look (none: no sparkle).
    std::function<void(eng::Vec3)> SparkleAt;

    void Active();
    void Deactive();
    void Refresh();
    void OnBuyClick();
    void OnNextPartClick();
    void OnPreviusPartClick();
    void OnBack();
    // The price of the look offered now, or -1 with none (all bought).
    [[nodiscard]] int OfferedPrice() const;
    [[nodiscard]] bool ShowsShortOfCoins() const { return m_wallet.isShort(); }
    void update() override;
    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Parent", Parent).need("Root", Root).need("_activePage", _activePage)
            .need("_deactivePage", _deactivePage).need("_partName", _partName).need("_priceText", _priceText);
    }

private:
    ShortOfMoney m_wallet;
};

} // namespace game
