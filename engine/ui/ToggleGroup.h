#pragma once
// Makes its toggles exclusive: turning one on turns the others off. Unless
// allowSwitchOff, a click on the toggle that is on leaves it on, so one of the
// group always stays on once any was.
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class Toggle;

class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    // The first toggle of the group that is on, or nullptr.
    [[nodiscard]] Toggle* activeToggle() const;
    [[nodiscard]] const std::vector<Toggle*>& toggles() const { return m_toggles; }

private:
    friend class Toggle;
    void add(Toggle& t);
    void remove(Toggle& t);
    // `on` was turned on: the others go off.
    void turnedOn(Toggle& on);

    std::vector<Toggle*> m_toggles; // cleared by the toggles as they leave
};

} // namespace eng
