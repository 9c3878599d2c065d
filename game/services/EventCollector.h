#pragma once
// The game's one point of contact with the analytics client: ad requests and
// results, and every gain of coins or gems.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/common/CurrencyType.h"
#include "game/common/AdShowResult.h"

namespace game {

class EventCollector final : public eng::Component {
public:
    // The item type of a resource event. The game sends only Reward; the rest
    // are the client's standard kinds.
    enum class ResourceItem : int {
        TryAgain = 0,
        Car = 1,
        Sticker = 2,
        Hood = 3,
        Spoiler = 4,
        CarColor = 5,
        Music = 6,
        Horn = 7,
        SpecialItem = 8,
        Driver = 9,
        StartGamePowerUp = 10,
        Reward = 11,
        Consumable = 12,
        SkipQuest = 13,
        TrafficPenalty = 14,
        LootBoxSlut = 15,
        LootBoxChest = 16,
        Purchase = 17,
    };
    // The enumerator's own name; "" outside the enum.
    [[nodiscard]] static const char* ResourceItemName(ResourceItem item);

    static inline eng::Ref<EventCollector> Instance;

    void awake() override { Instance = this; }
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    // The three reports keep no state, so they go to the client whether or not
    // a collector has been created yet.
    // An ad is about to be shown.
    static void RequestForWatchAd(const std::string& companyName, const std::string& place, bool WithReward);
    // An ad ended with `resul`.
    static void WatchedAd(const std::string& companyName, const std::string& place, bool WithReward, AdShowResult resul);
    // Coins or gems were gained; Cash (or anything past Gem) is not reported.
    static void AddCurrency(CurrencyType type, ResourceItem cuz, int value, const std::string& cuzItemID);
};

} // namespace game
