#pragma once
// A value from 0 to 1 set by dragging along the control (the pointer held on
// it) or, when it has the focus, by Left and Right in steps. The `fill`
// rectangle grows from the left edge to the value and the `handle` stands at
// it; onValueChanged reports every change, from the player and from setValue.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace eng {

class RectTransform;

class Slider final : public Selectable {
public:
    Event<float> onValueChanged;
    float step = 0.1f; // per key press

    [[nodiscard]] float value() const { return m_value; }
    // Clamped to 0..1; notify = false sets it without raising onValueChanged.
    void setValue(float v, bool notify = true);
    void setFill(RectTransform* fill);
    void setHandle(RectTransform* handle);

    bool navigate(Vec2 dir) override;
    void onPointerDown(const PointerEvent& e) override;
    void update() override;

private:
    void follow(Vec2 screenPoint);
    void show();

    float m_value = 1.0f;
    Ref<RectTransform> m_fill;
    Ref<RectTransform> m_handle;
};

} // namespace eng
