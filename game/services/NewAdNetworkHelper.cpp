#include "game/services/NewAdNetworkHelper.h"

#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/services/AdNetwork.h"

namespace game {

void NewAdNetworkHelper::start() {
    eng::AdNetworks::get().configure(AppId);
    auto& api = eng::AdNetworks::listenerApi();
    // The network keeps the listener for the rest of the run: every handler
    // goes quiet once this system is gone.
    eng::AdNetworkListener listener;
    listener.onError = eng::bind(this, &NewAdNetworkHelper::onError);
    listener.onInterstitialLoaded = eng::bind(this, &NewAdNetworkHelper::onInterstitialLoaded);
    listener.onInterstitialClosed = eng::bind(this, &NewAdNetworkHelper::onInterstitialClosed);
    listener.onRewardedLoaded = eng::bind(this, &NewAdNetworkHelper::onRewardedLoaded);
    listener.onRewardedClosed = eng::bind(this, &NewAdNetworkHelper::onRewardedClosed);
    api.registerListener(std::move(listener));
    api.prepareRewarded(RewardAd_ID);
    api.prepareInterstitial(Force_ID);
}

bool NewAdNetworkHelper::IsAdAvailable() { return isAvailble_force || isAvailble_reward; }

void NewAdNetworkHelper::ShowAd(Done done, bool isForce) {
    const std::string& placement = isForce ? Force_ID : RewardAd_ID;
    auto& api = eng::AdNetworks::listenerApi();
    if (IsAdAvailable() && api.isPlacementLoaded(placement)) {
        _done = std::move(done);
        m_shownPlacement = placement;
        api.showPlacement(placement);
        return;
    }
    if (done) done(AdShowResult::Failed, "");
}

void NewAdNetworkHelper::onError(const std::string& placementId, const std::string& reason) {
    if (placementId == RewardAd_ID) isAvailble_reward = false;
    else if (placementId == Force_ID) isAvailble_force = false;
    eng::Log::info("placement: " + placementId + " error: " + reason);
    // An error for the ad being shown means it never closes: without this the
    // caller would wait for ever and the ad would stay marked as running.
    if (_done && placementId == m_shownPlacement) finish(AdShowResult::Failed);
}

void NewAdNetworkHelper::onInterstitialLoaded(const std::string& /*placementId*/) { isAvailble_force = true; }

void NewAdNetworkHelper::onInterstitialClosed(const std::string& /*placementId*/) { finish(AdShowResult::Showed); }

void NewAdNetworkHelper::onRewardedLoaded(const std::string& /*placementId*/) { isAvailble_reward = true; }

void NewAdNetworkHelper::onRewardedClosed(const std::string& /*placementId*/, bool rewardEarned) {
    finish(rewardEarned ? AdShowResult::Showed : AdShowResult::CancelledByUser);
}

void NewAdNetworkHelper::finish(AdShowResult result) {
    m_shownPlacement.clear();
    if (!_done) return;
    // Cleared before the call: the caller may ask for the next ad from inside it.
    Done d = std::move(_done);
    _done = nullptr;
    d(result, "");
}

} // namespace game
