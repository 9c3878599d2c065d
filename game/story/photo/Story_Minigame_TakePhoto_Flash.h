#pragma once
// The camera's flash: its animation calls OnFlash at the brightest moment and
// OnEndFlashAnimation at its end. Should the animation never call (a missing
// controller, a disabled animator), the flash still fires and ends on its own
// a moment later, so a shot is never lost.
#include <functional>

#include "engine/core/Component.h"

namespace game {

class Story_Minigame_TakePhoto_Flash final : public eng::Component {
public:
    static constexpr float kFallbackSeconds = 0.8f;

    std::function<void()> _onEnd;

    void Active(std::function<void()> onEnd);
    void OnFlash();
    void OnEndFlashAnimation();
    [[nodiscard]] bool Pending() const { return static_cast<bool>(_onEnd); }

    void awake() override;

private:
    void fallback();
    eng::TimerId m_fallback = 0;
};

} // namespace game
