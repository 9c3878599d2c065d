#pragma once
// The end-of-day page: the day's takings row by row, the total, next day or back.
#include "scenes/ui/Layout.h"
#include "engine/core/GameObject.h"

namespace game {
class Market;
}

namespace content::market {

void buildMarketGameOver(game::Market& m, eng::GameObject& canvas, const ui::Layout& layout);

} // namespace content::market
