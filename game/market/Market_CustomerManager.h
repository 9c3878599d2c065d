#pragma once
// The cycle of customers: one at a time, each walks in, shows a list of goods,
// waits with a patience clock, judges the bags handed over, pays when the list
// is complete and walks out; then, after a pause, the next one comes.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "game/market/Market_Pace.h"

namespace eng {
class AudioSource;
class GameObject;
}

namespace game {

class Market_Coin;
class Market_Customer;
class Market_CustomerInfo;
class Market_Item;
class Market_TimeBoard;

class Market_CustomerManager final : public eng::Component {
public:
    static inline eng::Ref<Market_CustomerManager> Instance;

    std::vector<eng::Ref<Market_Customer>> Customers;
    eng::Ref<Market_Customer> Farid;
    // The guided day's customer: the neighbour who speaks in it (optional).
    eng::Ref<Market_Customer> TutorialCustomer;
    eng::Ref<Market_CustomerInfo> CustomerInfo;
    eng::Ref<Market_TimeBoard> TimeBoard;
    std::vector<eng::Ref<Market_Coin>> Coins;
    // When set, the day's patience and walking speed come from it (by the
    // shop's day number) as the scene starts, over the fields below.
    std::optional<Market_Pace> Pace;
    float MinBaseWaitTime = 12.0f;
    float MaxBaseWaitTime = 18.0f;
    float ItemWaitTime = 5.0f;
    float WrongPenaltyTime = 0.25f;
    // A day unlike the others (the story's): its patience times the pace's, more goods a customer.
    float DayPatience = 1.0f;
    int ExtraGoods = 0;
    float currentWaitTime = 0.0f;
    float maxWaitTime = 1.0f;
    float extraTime = 0.0f;
    float currectExtraTime = 0.0f;
    std::vector<int> _lastCustomers;
    bool isActive = false;
    // This day's customers who left served or unserved (the game-over page shows them).
    int ServedToday = 0;
    int LostToday = 0;
    bool isCustomerOn = false;
    bool isCustomerReady = false;
    bool isTimeOver = false;
    bool isAngry = false;
    bool isCustomerLeaving = false;
    bool isComplete = false;
    eng::Ref<Market_Customer> currentCustomer;
    std::vector<eng::Ref<Market_Item>> currentCustomerList;
    std::vector<bool> currentCustomerListBool;
    eng::Ref<eng::GameObject> spawnPos;
    eng::Ref<eng::AudioSource> LeaveSfx; // the door, as a customer goes out
    eng::Ref<eng::GameObject> buyPos;
    eng::Ref<eng::GameObject> payMoneyPos;
    eng::Event<bool> OnChangeCustomerStatus;
    bool IsCustomerReadyForGet = false;

    void awake() override { Instance = this; }
    void start() override;
    void update() override;
    void onDestroy() override;

    // The patience and the customers' walk of the shop's day `day` (from 1).
    void ApplyPace(const Market_Pace& pace, int day);
    void MakeCustomer(int itemCount);
    void MakeTutorialCustomer(int count) { MakeCustomer(count); }
    void StartGame();
    [[nodiscard]] bool CanGiveBag() const;
    void GiveBag(const std::vector<eng::Ref<Market_Item>>& items, int maxBag);
    [[nodiscard]] bool IsThereCustomer() const { return static_cast<bool>(currentCustomer); }
    [[nodiscard]] int CurrentItemsCount() const { return static_cast<int>(currentCustomerList.size()); }
    [[nodiscard]] bool IsThereList(const Market_Item& item) const;
    // The list's ticks: what was handed over, and what lies in the bag in the
    // seller's hands (each good in the bag ticks one listed good it matches).
    [[nodiscard]] std::vector<bool> OrderMarks() const;
    void RefreshOrder();
    void CustomerLeave();
    void GameOver();
    void SetCustomerStatus(bool can);
    [[nodiscard]] Market_Coin* GetFreeCoin() const;
    [[nodiscard]] int GetRandomItemCount() const;
    // The figure for the next customer (every figure once before any comes twice).
    [[nodiscard]] Market_Customer* ChooseCustomer();

    void requiredRefs(eng::RefCheck& check) const override {
        check.needEach("Customers", Customers).need("Farid", Farid).need("CustomerInfo", CustomerInfo)
            .need("TimeBoard", TimeBoard).needEach("Coins", Coins).need("spawnPos", spawnPos).need("buyPos", buyPos)
            .need("payMoneyPos", payMoneyPos);
    }

private:
    void onArrive();
    void RefreshForEnd();
    void onLeftShop();
};

} // namespace game
