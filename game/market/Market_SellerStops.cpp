/*
 * Sends the seller to a stop when the walk ends: start subscribes to the OnStop event, and its x
 * goes through GetNearStop to MoveToPos while the round is in play.
 */
#include "game/market/Market_SellerStops.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "game/market/Market.h"
#include "game/market/Market_CharacterMovement.h"

namespace game {

float Market_SellerStops::GetNearStop(float x) const {
    if (Stops.empty()) return x;
    float best = Stops.front();
    float bestD = std::fabs(best - x);
    for (float s : Stops) {
        const float d = std::fabs(s - x);
        // Stops need no sorting. With stops 1 and 4 and x 2.5 both distances are 1.5, so 1 is
        // kept.
        if (d < bestD) {
            best = s;
            bestD = d;
        }
    }
    return best;
}

void Market_SellerStops::addCurrent() { Stops.push_back(transform().position().x); }

void Market_SellerStops::start() {
    if (Seller) m_stop = Seller->OnStop.subscribe([this](float x) { onStop(x); });
}

// The subscribed callback holds this, so the subscription is given up together with the component.
void Market_SellerStops::onDestroy() { m_stop = {}; }

void Market_SellerStops::onStop(float x) {
    if (!Market::Instance || !Market::Instance->IsGamePlay() || !Seller) return;
    Seller->MoveToPos(GetNearStop(x), nullptr);
}

} // namespace game
