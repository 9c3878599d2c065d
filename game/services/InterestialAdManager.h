#pragma once
// Stands in front of the ad systems: answers whether an ad can be shown,
// picks the first enabled system that has one, shows it, hands the result to
// the caller and reports request and result to analytics. Rewarded ads (the
// player chose to watch) may be spaced by TimeToShow seconds of game time.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "game/services/InterestialAdSystemBase.h"

namespace game {

class InterestialAdManager final : public eng::Component {
public:
    using Done = InterestialAdSystemBase::Done;
    static constexpr const char* DisabledSystemsKey = "adsdisbled"; // global: bit i disables adSystems[i]
    static constexpr const char* AdOnRunningKey = "IAOR";           // global: 1 while an ad is shown

    static inline eng::Ref<InterestialAdManager> Instance;

    std::vector<eng::Ref<InterestialAdSystemBase>> adSystems;
    eng::Event<AdShowResult, std::string> OnAdCompleted;
    Done doneMethod;
    bool TimingAd = false;
    int TimeToShow = 300;
    float lastTime = 0.0f;
    bool currentAdIsForce = false;
    std::string currentAdPlace;

    [[nodiscard]] bool IsAdAvailable() const;
    void ShowAd(Done done, const std::string& place, bool isForce);
    void SetDisabledSystems(int number);
    [[nodiscard]] static bool IsAdOnRunning();
    static void SetIsAdOnRunning(bool v);

    void awake() override;
    void start() override;
    void onDestroy() override;
    void requiredRefs(eng::RefCheck& check) const override { check.needEach("adSystems", adSystems); }

private:
    void applyMask();
    void onResult(AdShowResult result, const std::string& name);
};

} // namespace game
