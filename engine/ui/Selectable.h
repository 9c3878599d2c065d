#pragma once
// Base of the UI controls the player presses (Button, Toggle): the
// interactable flag, the pressed state, and the look of each state as a tint
// on a target graphic (the UI graphic on the same object unless another is
// set). A control is interactable when its own flag is on and no enabled
// CanvasGroup above it says otherwise; one that is not swallows presses
// without reacting.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/UIGraphic.h"

namespace eng {

class Selectable : public Component, public IPointerHandler {
public:
    Selectable();
    ~Selectable() override;

    [[nodiscard]] bool interactable() const { return m_interactable; }
    // Turning it off while pressed releases the press.
    void setInteractable(bool on);
    // Own flag and every enabled CanvasGroup above.
    [[nodiscard]] bool isInteractable() const;
    [[nodiscard]] bool isPressed() const { return m_pressed; }

    // The graphic tinted by state; until one is set, the UI graphic on the same object.
    [[nodiscard]] UIGraphic* targetGraphic() const { return m_target.get(); }
    void setTargetGraphic(UIGraphic* g);
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Applies the tint of the current state to the target graphic.
    void refreshVisual();

    // A direction key while focused: true when the control used it (a slider
    // moves its value), false to let the focus move on.
    virtual bool navigate(Vec2 /*dir*/) { return false; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

protected:
    // A press began on this interactable control / the press ended.
    virtual void pressed() {}
    virtual void released() {}

private:
    void release();

    bool m_interactable = true;
    bool m_pressed = false;
    Ref<UIGraphic> m_target;
    bool m_targetChosen = false;
};

} // namespace eng
