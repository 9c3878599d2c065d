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

class AdNetworks final {
public:
    static void set(std::shared_ptr<IAdNetwork> network);
    // The installed network, or one that never has an ad (and says so in the log).
    [[nodiscard]] static IAdNetwork& get();
    static void reset();
};

} // namespace eng
