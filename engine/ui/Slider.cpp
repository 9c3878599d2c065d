/*
 * Pointer drags and direction keys both end in setValue, which clamps, stores, moves the fill and
 * handle anchors, then raises the event. A press jumps to the pointer at once; update keeps
 * following while it is held. Dragging measures against the control's own graphic in the current
 * UI draw list, so without one the value stays put.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGraphic.h"

namespace eng {

void Slider::setValue(float v, bool notify) {
    v = clamp01(std::isfinite(v) ? v : 0.0f);
    const bool changed = v != m_value;
    m_value = v;
    show();
    if (changed && notify && onValueChanged.hasSubscribers()) onValueChanged.invoke(m_value);
}

void Slider::setFill(RectTransform* fill) {
    m_fill = fill;
    show();
}

void Slider::setHandle(RectTransform* handle) {
    m_handle = handle;
    show();
}

void Slider::show() {
    if (RectTransform* f = m_fill.get()) f->setAnchors({0.0f, 0.0f}, {m_value, 1.0f});
    if (RectTransform* h = m_handle.get()) h->setAnchors({m_value, 0.5f}, {m_value, 0.5f});
}

bool Slider::navigate(Vec2 dir) {
    if (dir.x == 0.0f || !isInteractable()) return false;
    // Whole steps, so a value set by dragging comes back onto the grid.
    const float steps = std::round(m_value / step) + (dir.x > 0.0f ? 1.0f : -1.0f);
    // With step 0.1, 0.47 rounds to 5 steps, so right gives 0.6 and left 0.4.
    setValue(steps * step);
    return true;
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    if (isPressed()) follow(e.position);
}

void Slider::update() {
    if (isPressed() && Input::pointerHeld()) follow(Input::pointerPosition());
}

void Slider::follow(Vec2 screenPoint) {
    const UIGraphic* own = getComponent<UIGraphic>();
    auto* es = Engine::current().findSystem<UIEventSystem>();
    if (own == nullptr || es == nullptr) return;
    for (const UIDrawList::Item& it : es->currentList().items()) {
        if (it.kind != UIDrawList::Item::Kind::Graphic || it.graphic != own || it.bounds.w <= 0.0f) continue;
        // Bounds starting at 100 and 200 wide turn pointer x 150 into 0.25; positions past either
        // end clamp.
        setValue((screenPoint.x - it.bounds.x) / it.bounds.w);
        return;
    }
}

} // namespace eng
