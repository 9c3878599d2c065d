#pragma once
// The street's record: the world x of its two ends.
#include "engine/core/Component.h"

namespace game {

class Story_Env final : public eng::Component {
public:
    static inline eng::Ref<Story_Env> Instance;
    float LeftLimit = -10.0f;
    float RightLimit = 10.0f;

    void awake() override { Instance = this; }
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

} // namespace game
