#pragma once
// The round's coin board: the day's account (red below zero) and the
// double-coin badge.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class GameObject;
class Text;
} // namespace eng

namespace game {

class Market_CoinBoard final : public eng::Component {
public:
    eng::Ref<eng::Text> _coinText;
    eng::Color _normalColor{1, 1, 1, 1};
    eng::Color _redColor{1, 0.25f, 0.25f, 1};
    eng::Ref<eng::GameObject> _doubleCoinObj;

    void start() override;
    void onDestroy() override;
    void OnChangeCoin(int v);
    void OnBoosterChange();

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("_coinText", _coinText).need("_doubleCoinObj", _doubleCoinObj);
    }

private:
    eng::Subscription m_coin;
    eng::Subscription m_booster;
};

} // namespace game
