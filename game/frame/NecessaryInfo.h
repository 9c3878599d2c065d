#pragma once
// Authored constants of the "Core" scene: store links, free-coin rewards and
// the companions' bonus tables.
#include <array>
#include <string>

#include "engine/core/Component.h"

namespace game {

// The app store the build is published to; an authored build setting.
enum class TargetStore : int { CafeBazaar = 0, Myket = 1 };

class NecessaryInfo final : public eng::Component {
public:
    struct MarketBonus {
        float AddValueRatio = 0.05f;
    };

    static inline eng::Ref<NecessaryInfo> Instance;

    std::string CafeBazaarLink;
    std::string MyketLink;
    std::string CafeBazaarRatePageUrl;
    std::string MyketRatePageUrl;
    int FreeCoin_Telegram = 100;
    int FreeCoin_Instagram = 100;
    int FreeCoin_Share = 100;
    std::array<MarketBonus, 3> JavadBonus{};
    std::array<MarketBonus, 3> FaridBonus{};
    // Stored as an int so that a value outside the two stores can be authored
    // (it selects no link).
    int Store = static_cast<int>(TargetStore::CafeBazaar);

    void awake() override { Instance = this; }
};

} // namespace game
