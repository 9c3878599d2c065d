#pragma once
// The page before the day: start, the day's boosters, and the goods and
// shop-parts upgrade panels.
#include "scenes/ui/Layout.h"
#include "engine/core/GameObject.h"

namespace game {
class Market;
}

namespace content::market {

void buildMarketStartPage(game::Market& m, eng::GameObject& canvas, const ui::Layout& layout);

} // namespace content::market
