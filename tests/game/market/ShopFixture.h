#pragma once
// A small shop without pictures: bags at x 0, goods at x 0.5, the counter at
// x 1 (all within reach of a seller standing at 0), the door at x 3, stops at
// 0 and 4 and walking limits -2..8.
#include <functional>
#include <vector>

#include "engine/testing/HeadlessWorld.h"
#include "game/frame/Core.h"
#include "game/market/Bag.h"
#include "game/market/Character.h"
#include "game/market/Market.h"
#include "game/market/Market_CharacterMovement.h"
#include "game/market/Market_Customer.h"
#include "game/market/Market_CustomerManager.h"
#include "game/market/Market_Item.h"
#include "game/market/Market_Items.h"
#include "game/market/Market_Pose.h"
#include "game/market/Market_Seller.h"
#include "game/market/Market_SellerStops.h"

namespace markettest {

struct ShopOptions {
    int goods = 2;
    int figures = 1;
    int basicPrice = 100;
};

class Shop {
public:
    // `beforeStart` runs once the shop is built and before its first frame (its start hooks).
    explicit Shop(ShopOptions o = {}, const std::function<void(Shop&)>& beforeStart = {});
    ~Shop();

    // Lets the customer walk in and stand at the counter.
    void bringCustomer(int listLength);
    void wait(float seconds) { w.stepSeconds(seconds); }
    // Begins the day as the start page's button does: the page goes, the clock starts.
    void startDay();
    // Fails the test for any required reference the fixture leaves unwired
    // beyond the pages and frame it leaves out on purpose.
    void expectWiredButForThePages() const;

    eng::testing::HeadlessWorld w;
    game::Market* market = nullptr;
    game::Market_Seller* seller = nullptr;
    game::Market_CharacterMovement* move = nullptr;
    game::Character* figure = nullptr;
    game::Market_SellerStops* stops = nullptr;
    game::Market_Items* items = nullptr;
    std::vector<game::Market_Item*> goods;
    std::vector<game::Bag*> bags; // capacities 1, 2, 3
    game::Market_CustomerManager* customers = nullptr;
    std::vector<game::Market_Customer*> figures;
};

} // namespace markettest
