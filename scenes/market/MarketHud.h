#pragma once
// The day's HUD: timer, coin board, walking and give buttons, the bag panel,
// the customer's board, name boards and price labels; the pause page hangs in it.
#include "scenes/ui/Layout.h"
#include "engine/core/GameObject.h"

namespace game {
class Market;
class Market_CustomerManager;
} // namespace game

namespace content::market {

struct MarketHud final {
    // What the guided day hides until it needs it.
    eng::Ref<eng::GameObject> pause;
    eng::Ref<eng::GameObject> walkLeft;
    eng::Ref<eng::GameObject> walkRight;
};

MarketHud buildMarketHud(game::Market& m, eng::GameObject& canvas, game::Market_CustomerManager& cm, const ui::Layout& layout);

} // namespace content::market
