/*
 * Carries one ad request from the caller to an ad system and back. ShowAd() keeps the callback,
 * place and kind in members, and onResult() reads them when the chosen system reports, so requests
 * must not overlap. The running flag and the mask of disabled systems live in PlayerPrefs and
 * outlast the process, which is why start() has to bring both into line before ads are used.
 */
#include "game/services/InterestialAdManager.h"

#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/services/EventCollector.h"

namespace game {

void InterestialAdManager::awake() {
    if (!Instance) Instance = this; // the first manager created
}

void InterestialAdManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void InterestialAdManager::start() {
    if (TimeToShow < 0) {
        eng::Log::error("ads: TimeToShow " + std::to_string(TimeToShow) + " is negative; ads are not spaced");
        TimeToShow = 0;
    }
    // Makes the first ad available at once: with TimeToShow 300, lastTime is -300 and the wait
    // ends at time 0.
    lastTime = -static_cast<float>(TimeToShow);
    // A run killed while an ad was up leaves the flag set; no ad is up now.
    if (IsAdOnRunning()) {
        eng::Log::info("ads: an ad was still marked as running from an earlier run; cleared");
        SetIsAdOnRunning(false);
    }
    applyMask();
}

void InterestialAdManager::applyMask() {
    const int mask = eng::PlayerPrefs::GetInt(DisabledSystemsKey, 0);
    for (std::size_t i = 0; i < adSystems.size(); ++i) {
        if (!adSystems[i]) continue;
        // A mask of 5 (binary 101) disables systems 0 and 2. An int has 31 value bits, so a system
        // at index 31 or above cannot be masked and is always enabled here. Empty slots are
        // skipped but still use up their bit.
        adSystems[i]->systemEnabled = i >= 31 || (mask & (1 << i)) == 0;
    }
}

void InterestialAdManager::SetDisabledSystems(int number) {
    eng::PlayerPrefs::SetInt(DisabledSystemsKey, number);
    applyMask();
}

bool InterestialAdManager::IsAdOnRunning() { return eng::PlayerPrefs::GetInt(AdOnRunningKey, 0) == 1; }
void InterestialAdManager::SetIsAdOnRunning(bool v) { eng::PlayerPrefs::SetInt(AdOnRunningKey, v ? 1 : 0); }

bool InterestialAdManager::IsAdAvailable() const {
    if (TimingAd && eng::Time::time() < lastTime + static_cast<float>(TimeToShow)) return false;
    for (const auto& s : adSystems)
        if (s && s->IsEnabled() && s->IsAdAvailable()) return true;
    return false;
}

void InterestialAdManager::ShowAd(Done done, const std::string& place, bool isForce) {
    currentAdIsForce = isForce;
    currentAdPlace = place;
    InterestialAdSystemBase* chosen = nullptr;
    // The same test as in IsAdAvailable(), so the two must change together. With lastTime 100 and
    // TimeToShow 300, nothing is chosen before 400.
    if (!(TimingAd && eng::Time::time() < lastTime + static_cast<float>(TimeToShow))) {
        for (const auto& s : adSystems) {
            if (s && s->IsEnabled() && s->IsAdAvailable()) {
                chosen = s.get();
                break;
            }
        }
    }
    if (chosen == nullptr) {
        eng::Log::info("Ad not available");
        // This caller alone hears of the failure: doneMethod and OnAdCompleted are not involved.
        if (done) done(AdShowResult::Failed, "");
        return;
    }
    // A forced ad does not restart the wait.
    if (!isForce) lastTime = eng::Time::time();
    doneMethod = std::move(done);
    // Callback and flag are set before the system is called, because it may report from inside
    // ShowAd(), as NewAdNetworkHelper does when the placement is not loaded. Set afterwards, the
    // flag would stay at 1.
    SetIsAdOnRunning(true);
    chosen->ShowAd(eng::bind(this, &InterestialAdManager::onResult), isForce);
    EventCollector::RequestForWatchAd(chosen->systemName, place, !isForce);
}

void InterestialAdManager::onResult(AdShowResult result, const std::string& name) {
    // Cleared first, so the callbacks below already see that no ad is running.
    SetIsAdOnRunning(false);
    if (doneMethod) doneMethod(result, name);
    if (OnAdCompleted.hasSubscribers()) OnAdCompleted.invoke(result, name);
    EventCollector::WatchedAd(name, currentAdPlace, !currentAdIsForce, result);
}

} // namespace game
