#pragma once
// The shop's room and what stands in it: wall, floor, door and shelves, the
// goods on sale, the bag shelf with its bags, and the bin.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {
class Market;
class Market_Item;
class Market_Items;
} // namespace game

namespace content::market {

// The shop's authored layout (world units, y up).
inline constexpr float kFloorY = -4.0f;
inline constexpr float kSellerY = -3.3f;
inline constexpr float kBuyX = 9.0f;
inline constexpr float kDoorX = 13.6f;

void buildMarketBackdrop(eng::GameObject& world);
// Goods: eight on sale from the start, six more with the upgrades; returns the
// first good (the one the guided day asks for).
game::Market_Item& buildMarketGoods(eng::GameObject& world, game::Market_Items& items);
// The bag shelf with its three bags, and the bin; wires the shelf into the market.
void buildMarketBagCorner(eng::GameObject& world, game::Market& market);
// A bag in flight to the customer.
[[nodiscard]] eng::Prefab thrownBag(int size);

} // namespace content::market
