/*
 * Keeps plain pointers to its toggles and switches the others off when one goes on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace eng {

Toggle* ToggleGroup::activeToggle() const {
    for (Toggle* t : m_toggles) {
        if (t->isOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::add(Toggle& t) {
    if (std::find(m_toggles.begin(), m_toggles.end(), &t) == m_toggles.end()) m_toggles.push_back(&t);
}

void ToggleGroup::remove(Toggle& t) { std::erase(m_toggles, &t); }

void ToggleGroup::turnedOn(Toggle& on) {
    // A copy, because setIsOn raises onValueChanged and a handler may change m_toggles during the
    // loop.
    const std::vector<Toggle*> snapshot = m_toggles;
    for (Toggle* t : snapshot) {
        if (t != &on && t->isOn()) t->setIsOn(false);
    }
}

} // namespace eng
