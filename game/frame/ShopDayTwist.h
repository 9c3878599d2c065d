#pragma once
// What makes one shop day of the story unlike the others (a festival's rush):
// the street's data sets it as the player goes to the shop, and the shop's
// next day takes it, once.
#include <optional>

namespace game {

struct ShopDayTwist final {
    float Patience = 1.0f; // the customers' waiting times are multiplied by it
    int ExtraGoods = 0;    // goods each customer asks for beyond the usual

    static void Set(const ShopDayTwist& t) { pending() = t; }
    // The twist for the day that starts now, cleared as it is taken.
    [[nodiscard]] static std::optional<ShopDayTwist> Take() {
        std::optional<ShopDayTwist> t = pending();
        pending().reset();
        return t;
    }

private:
    static std::optional<ShopDayTwist>& pending() {
        static std::optional<ShopDayTwist> p;
        return p;
    }
};

} // namespace game
