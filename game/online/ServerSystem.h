#pragma once
// The game's online session with the hosted back-end: its state, the player id
// of a successful login, the price discount and the seasonal gift flags.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "engine/core/Routine.h"
#include "game/online/BackEndClient.h"

namespace game {

class ServerTime;

class ServerSystem final : public eng::Component {
public:
    enum class State { Offline = 0, Connecting = 1, Online = 2 };
    enum class Error { NoInternet = 0, FailedToConnect = 1 };

    static inline eng::Ref<ServerSystem> Instance;

    State CurrentState = State::Offline;
    eng::Ref<ServerTime> MyServerTime;
    std::string BackUpTitleID;
    std::string BackEndPlayerID; // empty until a login has succeeded
    // The login's signed session ticket, which the gift service asks for.
    std::string BackEndSessionTicket;
    eng::Event<> OnConnectEvent;
    eng::Event<> OnGiftEvent;
    bool GiftUpdated = false;
    std::vector<std::string> Gifts;
    float discountPrice = 1.0f;
    eng::Event<float> OnDiscountPrice;
    std::function<void()> connect_onSucces;
    std::function<void(Error)> connect_onError;

    // The back-end's client (its address from OnlineSettings unless authored).
    BackEndClient BackEnd;

    void awake() override;
    void lateUpdate() override { remember(); }
    void onDestroy() override;
    void requiredRefs(eng::RefCheck& check) const override { check.need("MyServerTime", MyServerTime); }

    void Connect(std::function<void()> onSucces, std::function<void(Error)> onError);
    // Logs in again for a fresh session ticket (the old one was refused);
    // `done` says whether it worked.
    void Relogin(std::function<void(bool ok)> done);
    // A remote title id this long is no title id (a broken or hostile
    // configuration would otherwise be kept for good).
    static constexpr std::size_t MaxTitleIdLength = 128;
    // A discount factor outside this range counts as no discount.
    static constexpr float MinDiscount = 0.1f;
    void CheckForUpdate();
    void CheckForGifts();

    [[nodiscard]] float GetDiscount() const { return discountPrice; }
    // The back-end title id kept in the preferences store (empty when none).
    [[nodiscard]] static std::string BackEndTitleID();
    static void SetBackEndTitleID(const std::string& id);
    // The device's identifier for the login: a random id made on first need
    // and kept in the store (never a hardware id).
    [[nodiscard]] static std::string DeviceUniqueIdentifier();

    // What the last live session looked like (kept after it is gone, for the run's report).
    struct Record final {
        bool present = false;
        State state = State::Offline;
        float discount = 1.0f;
        std::string playerId;
        std::vector<std::string> gifts;
        bool giftsRead = false;
    };
    [[nodiscard]] static Record& LastRecord();

    [[nodiscard]] static const char* ErrorName(Error e);
    [[nodiscard]] static const char* StateName(State s);

private:
    eng::Routine connecting();
    eng::Routine waitForTitleId();
    void ConnectToBackEnd();
    void check_discount();
    void setDiscount(float f, bool announce);
    void onOwnConnect();
    void onOwnConnectError(Error e);
    void maybeCheckForUpdate();
    void remember() const;

    bool m_updateChecked = false;
    bool m_menuShown = false;
    eng::Subscription m_sceneSub;
};

} // namespace game
