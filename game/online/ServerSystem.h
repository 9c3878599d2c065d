#pragma once
// The game's online session with the hosted back-end: its state, the player id
// of a successful login, the price discount and the seasonal gift flags.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {

class ServerSystem final : public eng::Component {
public:
    enum class State { Offline = 0, Connecting = 1, Online = 2 };
    enum class Error { NoInternet = 0, FailedToConnect = 1 };

    static inline eng::Ref<ServerSystem> Instance;

    State CurrentState = State::Offline;
    std::string BackUpTitleID;
    std::string BackEndPlayerID; // empty until a login has succeeded
    eng::Event<> OnConnectEvent;
    eng::Event<> OnGiftEvent;
    bool GiftUpdated = false;
    std::vector<std::string> Gifts;
    float discountPrice = 1.0f;
    eng::Event<float> OnDiscountPrice;

    void awake() override { Instance = this; }

    [[nodiscard]] float GetDiscount() const { return discountPrice; }
    // The back-end title id kept in the preferences store (empty when none).
    [[nodiscard]] static std::string BackEndTitleID();
};

} // namespace game
