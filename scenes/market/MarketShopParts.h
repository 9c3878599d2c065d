#pragma once
// The shop parts bought on the start page, each with its looks: the sign and the lamps.
#include "engine/core/GameObject.h"

namespace content::market {

void buildMarketShopParts(eng::GameObject& world);

} // namespace content::market
