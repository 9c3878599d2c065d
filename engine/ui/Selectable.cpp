/*
 * Turns pointer events into a pressed state, a tint on the target graphic and the pressed() and
 * released() hooks for derived controls. A press is accepted when the control is interactable and
 * not already held. Pointer up, disabling and switching the flag off end it through release(),
 * except on an object being destroyed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIStructure.h"

namespace eng {

Selectable::Selectable() { UIStructure::structureChanged(); }
Selectable::~Selectable() { UIStructure::structureChanged(); }

void Selectable::awake() { (void)RectTransform::of(gameObject()); }

void Selectable::onEnable() {
    Engine::current().system<UIEventSystem>().addSelectable(*this);
    refreshVisual();
}

void Selectable::onDisable() {
    if (auto* es = Engine::current().findSystem<UIEventSystem>()) es->removeSelectable(*this);
    // A held control that goes away must not stay held (a walking button would keep walking).
    if (!gameObject().destroyPending()) {
        release();
    } else {
        // On an object being destroyed the flag is just cleared: no tint is applied and released()
        // is not called.
        m_pressed = false;
    }
}

void Selectable::setInteractable(bool on) {
    if (on == m_interactable) return;
    m_interactable = on;
    // The flag is already off here, so a released() override sees isInteractable() return false.
    if (!on) release();
    UIStructure::stateChanged();
    refreshVisual();
}

bool Selectable::isInteractable() const {
    if (!m_interactable) return false;
    for (const GameObject* g = &gameObject(); g != nullptr; g = g->parent()) {
        const auto* group = g->getComponent<CanvasGroup>();
        if (group != nullptr && group->isActiveAndEnabled() && !group->interactable()) return false;
    }
    return true;
}

void Selectable::setTargetGraphic(UIGraphic* g) {
    if (auto* old = m_target.get(); old != nullptr && old != g) old->setStateTint(Color::white());
    m_target = g;
    // Set even when g is null, which turns off the automatic pick of the object's own graphic.
    m_targetChosen = true;
    refreshVisual();
}

void Selectable::refreshVisual() {
    // Without a chosen target, the graphic on the same object (which may be added after the control).
    if (!m_targetChosen && !m_target) m_target = getComponent<UIGraphic>();
    UIGraphic* g = m_target.get();
    if (g == nullptr) return;
    if (!isInteractable()) {
        g->setStateTint(disabledColor);
    } else if (m_pressed) {
        g->setStateTint(pressedColor);
    } else {
        g->setStateTint(normalColor);
    }
}

void Selectable::onPointerDown(const PointerEvent& /*e*/) {
    if (!isInteractable() || m_pressed) return;
    m_pressed = true;
    refreshVisual();
    pressed();
}

void Selectable::onPointerUp(const PointerEvent& /*e*/) { release(); }

void Selectable::release() {
    // A refused press never set the flag, so its pointer up stops here without calling released().
    if (!m_pressed) return;
    m_pressed = false;
    refreshVisual();
    released();
}

} // namespace eng
