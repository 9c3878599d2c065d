/*
 * Keeps an on/off value, shows it through the visibility of a graphic, and tells first the group,
 * then the subscribers, when it changes.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace eng {

// The group holds plain pointers, so a toggle has to leave before it dies.
Toggle::~Toggle() {
    if (auto* g = m_group.get()) g->remove(*this);
}

void Toggle::setIsOn(bool on, bool notify) {
    if (on == m_isOn) return;
    // Stored before anyone is told, so the group and the handlers already read the new value.
    m_isOn = on;
    showState();
    if (on) {
        if (auto* g = m_group.get()) g->turnedOn(*this);
    }
    if (notify && onValueChanged.hasSubscribers()) onValueChanged.invoke(on);
}

void Toggle::setGraphic(UIGraphic* g) {
    m_graphic = g;
    showState();
}

void Toggle::setGroup(ToggleGroup* g) {
    if (auto* old = m_group.get()) old->remove(*this);
    m_group = g;
    if (g != nullptr) {
        g->add(*this);
        if (m_isOn) g->turnedOn(*this);
    }
}

void Toggle::onEnable() {
    Selectable::onEnable();
    showState();
}

void Toggle::onPointerClick(const PointerEvent& /*e*/) {
    if (!isInteractable() || !isActiveAndEnabled()) return;
    ToggleGroup* g = m_group.get();
    if (m_isOn && g != nullptr && !g->allowSwitchOff) return;
    setIsOn(!m_isOn);
}

void Toggle::showState() {
    if (auto* g = m_graphic.get()) g->setVisible(m_isOn);
}

} // namespace eng
