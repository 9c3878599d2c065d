#pragma once
// The customers and what they meet: the door and the buying spot, the list
// board over the counter, the paying coins and the spot that takes the bag.
#include "engine/core/GameObject.h"

namespace game {
class Market;
class Market_CustomerManager;
class Market_UI_BagControl_CustomerButton;
} // namespace game

namespace content::market {

struct MarketCustomers final {
    game::Market_CustomerManager& manager;
    game::Market_UI_BagControl_CustomerButton& spotButton;
};

MarketCustomers buildMarketCustomers(eng::GameObject& root, eng::GameObject& world, game::Market& market);

} // namespace content::market
