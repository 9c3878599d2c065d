#pragma once
// The seller (his figure, walking, voice and stops) and the counter before him.
#include "engine/core/GameObject.h"

namespace game {
class Market;
}

namespace content::market {

// Returns the seller's figure in the world, which the camera follows.
eng::GameObject& buildMarketSeller(eng::GameObject& root, eng::GameObject& world, game::Market& market);

} // namespace content::market
