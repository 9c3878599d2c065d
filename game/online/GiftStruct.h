#pragma once
// One downloaded gift, and how a gift category is shown.
#include <string>

namespace game::Orvane {

struct GiftStruct final {
    int CategoryID = 0;
    int ItemID = 0;
    std::string Reason;
    bool isFull = false;
};

struct RewardCategory final {
    int categoryIndex = 0;
    std::string icon;       // the picture (a sprite path)
    std::string textFormat; // {0} receives the item id
};

} // namespace game::Orvane
