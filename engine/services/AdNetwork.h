#pragma once
// An ad network's client: video ads by placement id, loaded ahead and shown
// full screen. The phone build plugs in the network's SDK; the desktop has
// none and shows the game's own house ad instead (game::HouseAdPage).
#include <functional>
#include <memory>
#include <string>

namespace eng {

// What the network reports while one ad is shown. Each may be unset.
struct AdShowCallbacks {
    std::function<void()> onRewardGranted;  // the player watched long enough for the reward
    std::function<void()> onClosed;         // the ad is gone (after or without the reward)
    std::function<void(int code)> onShowFailed;
};

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;
    virtual void configure(const std::string& appId) = 0;
    virtual void load(const std::string& placementId) = 0;
    [[nodiscard]] virtual bool isLoaded(const std::string& placementId) = 0;
    virtual void show(const std::string& placementId, AdShowCallbacks callbacks) = 0;
};

// What a network with one global listener reports, for every placement. Each may be unset.
struct AdNetworkListener {
    std::function<void(const std::string& placementId, const std::string& reason)> onError;
    std::function<void(const std::string& placementId)> onInterstitialLoaded;
    std::function<void(const std::string& placementId)> onInterstitialClosed;
    std::function<void(const std::string& placementId)> onRewardedLoaded;
    std::function<void(const std::string& placementId, bool rewardEarned)> onRewardedClosed;
};

// The listener-style calls some networks offer instead of one ad object per
// placement: the placement is prepared and shown by id, and what happens is
// heard by the one registered listener.
class IAdNetworkListenerApi {
public:
    virtual ~IAdNetworkListenerApi() = default;
    virtual void registerListener(AdNetworkListener listener) = 0;
    virtual void prepareRewarded(const std::string& placementId) = 0;
    virtual void prepareInterstitial(const std::string& placementId) = 0;
    [[nodiscard]] virtual bool isPlacementLoaded(const std::string& placementId) = 0;
    virtual void showPlacement(const std::string& placementId) = 0;
};

class AdNetworks final {
public:
    static void set(std::shared_ptr<IAdNetwork> network);
    // The installed network, or one that never has an ad (and says so in the log).
    [[nodiscard]] static IAdNetwork& get();
    // The installed network's listener-style calls, or ones that never have an
    // ad when the installed network offers none.
    [[nodiscard]] static IAdNetworkListenerApi& listenerApi();
    static void reset();
};

} // namespace eng
