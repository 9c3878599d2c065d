#pragma once
// The gift-code phone's entry point: opens the phone, and announces every
// collected gift (category index, item) to whoever listens (the menu pays
// category -1 as coins).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game::Orvane {

class FetchGifts final : public eng::Component {
public:
    static inline eng::Ref<FetchGifts> Instance;
    static inline eng::Event<int, int> OnCollected;

    bool initialized = false;

    void awake() override { Instance = this; }
    void onDestroy() override {
        if (Instance.get() == this) Instance = nullptr;
    }
    // Opens the phone.
    void Activate();
};

} // namespace game::Orvane
