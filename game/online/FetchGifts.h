#pragma once
// The gift-code phone's entry point: opens the phone, and announces every
// collected gift (category index, item) to whoever listens (the menu pays
// category -1 as coins).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "game/online/GiftStruct.h"

namespace game::Orvane {

class Phone;

class FetchGifts final : public eng::Component {
public:
    static inline eng::Ref<FetchGifts> Instance;
    static inline eng::Event<int, int> OnCollected;

    // Empty: the gift service of OnlineSettings.
    std::string webserviceUrl;
    std::vector<RewardCategory> categories;
    std::string noInternetErrorMessage;
    std::string serverNotAvailableErrorMessage;
    std::string generalErrorMessage;
    eng::Ref<Phone> phone;
    bool initialized = false;

    void awake() override;
    void onDestroy() override {
        if (Instance.get() == this) Instance = nullptr;
    }
    void requiredRefs(eng::RefCheck& check) const override { check.need("phone", phone); }
    // Opens the phone.
    void Activate();

private:
    void onGiftCollected(int category, int item);
};

} // namespace game::Orvane
