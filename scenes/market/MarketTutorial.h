#pragma once
// The guided first day: its conversations, the one good asked for, the hidden
// controls, the hints in the shop and the two overlays over the HUD. On a
// normal day the tutorial object removes itself and hides the hints.
#include "scenes/market/MarketHud.h"
#include "scenes/ui/Layout.h"
#include "engine/core/GameObject.h"

namespace game {
class Market;
class Market_Item;
} // namespace game

namespace content::market {

// `firstItem` is the good the first customer asks for; the HUD's handles name
// what stays hidden until the guide reaches it.
void buildMarketTutorial(game::Market& m, eng::GameObject& root, eng::GameObject& world, eng::GameObject& canvas, const MarketHud& hud,
                         game::Market_Item& firstItem, const ui::Layout& layout);

} // namespace content::market
