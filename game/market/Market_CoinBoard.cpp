/*
 * Shows the round's coin total and the double-coin badge by listening to two events of Market. If
 * Market::Instance is null at start, nothing is subscribed.
 */
#include "game/market/Market_CoinBoard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/market/Market.h"

namespace game {

void Market_CoinBoard::start() {
    Market* m = Market::Instance.get();
    if (m == nullptr) return;
    m_coin = m->OnChangeCoin.subscribe([this](int v) { OnChangeCoin(v); });
    m_booster = m->OnBoosterChange.subscribe([this] { OnBoosterChange(); });
    // The events report changes only, so the current values are pushed once by hand.
    OnChangeCoin(m->CurrentCoin);
    OnBoosterChange();
}

void Market_CoinBoard::onDestroy() {
    // Both handlers capture this, so the subscriptions are given up with the component.
    m_coin = {};
    m_booster = {};
}

void Market_CoinBoard::OnChangeCoin(int v) {
    if (!_coinText) return;
    _coinText->setText(std::to_string(v));
    // Zero still takes the normal colour; -1 is the first red value.
    _coinText->setColor(v < 0 ? _redColor : _normalColor);
}

void Market_CoinBoard::OnBoosterChange() {
    if (_doubleCoinObj && Market::Instance) _doubleCoinObj->setActive(Market::Instance->IsBooster_DoubleCoin);
}

} // namespace game
