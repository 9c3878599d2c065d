#pragma once
// Settings for a whole branch of the UI: its object and everything below.
// Alphas of nested groups multiply; a group that is not interactable makes
// everything below refuse presses and clicks (the pointer is still caught);
// a group that does not block raycasts lets the pointer through everything
// below it. A disabled group has no effect.
#include "engine/core/Component.h"

namespace eng {

class CanvasGroup final : public Component {
public:
    CanvasGroup();
    ~CanvasGroup() override;

    [[nodiscard]] float alpha() const { return m_alpha; }
    // Clamped to 0..1.
    CanvasGroup& setAlpha(float a);
    [[nodiscard]] bool interactable() const { return m_interactable; }
    CanvasGroup& setInteractable(bool on);
    [[nodiscard]] bool blocksRaycasts() const { return m_blocksRaycasts; }
    CanvasGroup& setBlocksRaycasts(bool on) {
        m_blocksRaycasts = on;
        return *this;
    }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

} // namespace eng
