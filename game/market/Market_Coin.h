#pragma once
// A paying coin a served customer drops on the counter: a tap collects it,
// or it collects itself after `time` seconds; collecting credits the payment.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class AudioSource;
}

namespace game {

class Market_Pose;

class Market_Coin final : public eng::Component {
public:
    eng::Ref<Market_Pose> Anim; // trigger "Click"
    float time = 5.0f;
    eng::Ref<eng::AudioSource> _sfx;
    float currentTime = 0.0f;
    bool isEnded = true;
    std::function<void()> _end;

    void Active(std::function<void()> end);
    void End();
    void Deactive();
    [[nodiscard]] bool IsActive() const;

    void update() override;
    void onTouchDown() override;
    void requiredRefs(eng::RefCheck& check) const override { check.need("Anim", Anim).need("_sfx", _sfx); }
};

} // namespace game
