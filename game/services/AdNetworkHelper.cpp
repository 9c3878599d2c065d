/*
 * Runs two ad placements, rewarded and forced, and reports how each shown ad ended through one
 * pending callback. IsAdAvailable polls the network and requests what is not loaded; ShowAd uses
 * up a ready ad; onClosed or onFailed then delivers the result. start must run first, as it
 * configures the network before loading.
 */
#include "game/services/AdNetworkHelper.h"

#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/services/AdNetwork.h"

namespace game {

void AdNetworkHelper::start() {
    auto& net = eng::AdNetworks::get();
    net.configure(AppId);
    net.load(Force_ID);
    net.load(RewardAd_ID);
}

// True means that either kind is ready, so ShowAd still checks the kind it wants. The rewarded
// placement is polled first, because a ready forced ad returns early.
bool AdNetworkHelper::IsAdAvailable() {
    auto& net = eng::AdNetworks::get();
    if (!isAvailble_reward) {
        if (net.isLoaded(RewardAd_ID)) isAvailble_reward = true;
        else net.load(RewardAd_ID);
    }
    if (isAvailble_force) return true;
    if (net.isLoaded(Force_ID)) {
        isAvailble_force = true;
        return true;
    }
    net.load(Force_ID);
    if (isAvailble_force) return true;
    return isAvailble_reward;
}

void AdNetworkHelper::ShowAd(Done done, bool isForce) {
    if (IsAdAvailable()) {
        const bool force = isForce && isAvailble_force;
        const bool reward = !isForce && isAvailble_reward;
        if (force || reward) {
            _done = std::move(done);
            isRewardGet = false;
            isInterstitialRewardGet = false;
            eng::AdShowCallbacks cb;
            // A grant only sets a flag; the result waits for onClosed, which reads it.
            cb.onRewardGranted = eng::bindFn(this, [this, force] { (force ? isInterstitialRewardGet : isRewardGet) = true; });
            cb.onClosed = eng::bindFn(this, [this, force] { onClosed(force); });
            cb.onShowFailed = eng::bind(this, &AdNetworkHelper::onFailed);
            // Clearing the flag makes the next IsAdAvailable ask the network again.
            if (force) isAvailble_force = false;
            else isAvailble_reward = false;
            eng::AdNetworks::get().show(force ? Force_ID : RewardAd_ID, std::move(cb));
            return;
        }
    }
    if (done) done(AdShowResult::Failed, "");
}

void AdNetworkHelper::onClosed(bool forced) {
    if (!_done) return;
    // The callback is taken out and the member emptied before the call, so a callback that starts
    // another ad keeps its new _done, and a second closing event finds nothing to report.
    Done d = std::move(_done);
    _done = nullptr;
    d((forced ? isInterstitialRewardGet : isRewardGet) ? AdShowResult::Showed : AdShowResult::CancelledByUser, "");
}

void AdNetworkHelper::onFailed(int code) {
    eng::Log::info("ads: show failed with code " + std::to_string(code));
    if (!_done) return;
    Done d = std::move(_done);
    _done = nullptr;
    d(AdShowResult::Failed, "");
}

} // namespace game
