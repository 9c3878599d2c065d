/*
 * Translates the game's ad and currency events into the analytics client's own terms and sends
 * them on. Each report is a static call that maps its enums first, through adType,
 * ResourceItemName or a switch, and then makes one client call. Nothing is stored or queued here.
 */
#include "game/services/EventCollector.h"

#include "engine/services/AnalyticsClient.h"

namespace game {

namespace {
eng::AnalyticsAdType adType(bool withReward) {
    return withReward ? eng::AnalyticsAdType::RewardedVideo : eng::AnalyticsAdType::Interstitial;
}
} // namespace

// These strings go out as the item type of resource events, so changing one splits its data under
// two names. The switch has no default, which lets a compiler warn when a new enumerator lacks a
// case; the return after it catches values cast from outside the enum.
const char* EventCollector::ResourceItemName(ResourceItem item) {
    switch (item) {
    case ResourceItem::TryAgain: return "TryAgain";
    case ResourceItem::Car: return "Car";
    case ResourceItem::Sticker: return "Sticker";
    case ResourceItem::Hood: return "Hood";
    case ResourceItem::Spoiler: return "Spoiler";
    case ResourceItem::CarColor: return "CarColor";
    case ResourceItem::Music: return "Music";
    case ResourceItem::Horn: return "Horn";
    case ResourceItem::SpecialItem: return "SpecialItem";
    case ResourceItem::Driver: return "Driver";
    case ResourceItem::StartGamePowerUp: return "StartGamePowerUp";
    case ResourceItem::Reward: return "Reward";
    case ResourceItem::Consumable: return "Consumable";
    case ResourceItem::SkipQuest: return "SkipQuest";
    case ResourceItem::TrafficPenalty: return "TrafficPenalty";
    case ResourceItem::LootBoxSlut: return "LootBoxSlut";
    case ResourceItem::LootBoxChest: return "LootBoxChest";
    case ResourceItem::Purchase: return "Purchase";
    }
    return "";
}

void EventCollector::RequestForWatchAd(const std::string& companyName, const std::string& place, bool WithReward) {
    eng::Analytics::client().adEvent(eng::AnalyticsAdAction::Request, adType(WithReward), companyName, place);
}

void EventCollector::WatchedAd(const std::string& companyName, const std::string& place, bool WithReward,
                               AdShowResult resul) {
    // Undefined is what gets sent if resul matches none of the cases.
    eng::AnalyticsAdAction action = eng::AnalyticsAdAction::Undefined;
    switch (resul) {
    case AdShowResult::Failed:
    // The client's actions are coarser than the game's results: an ad the player cancelled counts
    // as a failed show, just like one that never appeared.
    case AdShowResult::CancelledByUser: action = eng::AnalyticsAdAction::FailedShow; break;
    case AdShowResult::Showed:
    // Showed is reported as RewardReceived for interstitials too; only the ad type tells them
    // apart.
    case AdShowResult::Installed: action = eng::AnalyticsAdAction::RewardReceived; break;
    }
    eng::Analytics::client().adEvent(action, adType(WithReward), companyName, place);
}

void EventCollector::AddCurrency(CurrencyType type, ResourceItem cuz, int value, const std::string& cuzItemID) {
    // Other currencies leave before the client is touched, so no event is sent for them.
    if (type != CurrencyType::Coin && type != CurrencyType::Gem) return;
    // Source marks a gain. The amount travels as a float, which is exact for whole numbers up to
    // 16777216; 16777217 would arrive as 16777216.
    eng::Analytics::client().resourceEvent(eng::AnalyticsResourceFlow::Source, CurrencyName(type),
                                           static_cast<float>(value), ResourceItemName(cuz), cuzItemID);
}

} // namespace game
