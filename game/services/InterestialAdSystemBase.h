#pragma once
// One ad system behind the ad manager: a component that wraps an ad network's
// client in its own way.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/common/AdShowResult.h"

namespace game {

class InterestialAdSystemBase : public eng::Component {
public:
    using Done = std::function<void(AdShowResult, const std::string&)>;

    std::string systemName;     // as analytics hears it
    bool ManualEnabled = true;  // authored
    bool systemEnabled = true;  // from the stored mask

    [[nodiscard]] bool IsEnabled() const { return ManualEnabled && systemEnabled; }
    [[nodiscard]] virtual bool IsAdAvailable() = 0;
    virtual void ShowAd(Done done, bool isForce) = 0;
};

} // namespace game
