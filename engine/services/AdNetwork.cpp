/*
 * Keeps one ad network for the whole process and lends it out by reference, filling an empty slot
 * with a fallback that has no ads. The listener-style calls are looked up on that same object, so
 * a network offers them by implementing both interfaces. set() and reset() drop the slot's
 * ownership, so fetch the reference again afterwards.
 */
#include "engine/services/AdNetwork.h"

#include "engine/core/Log.h"

namespace eng {
namespace {

class NoAdNetwork final : public IAdNetwork {
public:
    void configure(const std::string& appId) override { Log::info("ads: no ad network on this platform (app id " + appId + ")"); }
    void load(const std::string& /*placementId*/) override {}
    bool isLoaded(const std::string& /*placementId*/) override { return false; }
    void show(const std::string& placementId, AdShowCallbacks callbacks) override {
        Log::info("ads: no ad network to show " + placementId);
        // The failure arrives before show() returns, and neither onClosed nor onRewardGranted
        // follows it.
        if (callbacks.onShowFailed) callbacks.onShowFailed(-1);
    }
};

class NoListenerApi final : public IAdNetworkListenerApi {
public:
    void registerListener(AdNetworkListener /*listener*/) override {}
    void prepareRewarded(const std::string& placementId) override { Log::info("ads: no ad network to prepare " + placementId); }
    void prepareInterstitial(const std::string& placementId) override { Log::info("ads: no ad network to prepare " + placementId); }
    bool isPlacementLoaded(const std::string& /*placementId*/) override { return false; }
    void showPlacement(const std::string& placementId) override { Log::info("ads: no ad network to show " + placementId); }
};

std::shared_ptr<IAdNetwork>& slot() {
    static std::shared_ptr<IAdNetwork> s;
    return s;
}

} // namespace

void AdNetworks::set(std::shared_ptr<IAdNetwork> network) { slot() = std::move(network); }
IAdNetwork& AdNetworks::get() {
    if (!slot()) slot() = std::make_shared<NoAdNetwork>();
    return *slot();
}
IAdNetworkListenerApi& AdNetworks::listenerApi() {
    // NoAdNetwork lacks the listener interface, so with nothing installed the cast gives null and
    // the shared fallback answers.
    if (auto* api = dynamic_cast<IAdNetworkListenerApi*>(&get())) return *api;
    static NoListenerApi none;
    return none;
}
void AdNetworks::reset() { slot().reset(); }

} // namespace eng
