#pragma once
// The ad system over the ad network's client (eng::AdNetworks): one rewarded
// and one forced placement, each loaded ahead and asked again when it is not.
#include <string>

#include "engine/core/Object.h"
#include "game/services/InterestialAdSystemBase.h"

namespace game {

class AdNetworkHelper final : public InterestialAdSystemBase {
public:
    std::string AppId;
    std::string RewardAd_ID;
    std::string Force_ID;
    bool isAvailble_reward = false;
    bool isAvailble_force = false;
    bool isRewardGet = false;
    bool isInterstitialRewardGet = false;

    bool IsAdAvailable() override;
    void ShowAd(Done done, bool isForce) override;
    void start() override;

private:
    void onClosed(bool forced);
    void onFailed(int code);
    Done _done;
};

} // namespace game
