#pragma once
// The ad system over a network that reports through one global listener and
// prepares and shows placements by id (eng::AdNetworks::listenerApi()).
#include <string>

#include "engine/core/Object.h"
#include "game/services/InterestialAdSystemBase.h"

namespace game {

class NewAdNetworkHelper final : public InterestialAdSystemBase {
public:
    std::string AppId;
    std::string RewardAd_ID;
    std::string Force_ID;
    bool isAvailble_reward = false;
    bool isAvailble_force = false;

    bool IsAdAvailable() override;
    void ShowAd(Done done, bool isForce) override;
    void start() override;

private:
    void onError(const std::string& placementId, const std::string& reason);
    void onInterstitialLoaded(const std::string& placementId);
    void onInterstitialClosed(const std::string& placementId);
    void onRewardedLoaded(const std::string& placementId);
    void onRewardedClosed(const std::string& placementId, bool rewardEarned);
    void finish(AdShowResult result);
    Done _done;
    std::string m_shownPlacement;  // the placement _done waits for
};

} // namespace game
