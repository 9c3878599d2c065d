#pragma once
// An on/off control. A click flips it (within a ToggleGroup see there);
// onValueChanged reports every change of isOn, from clicks and from setIsOn.
// The `graphic` (a checkmark, a highlight) is shown while on and hidden while
// off.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace eng {

class ToggleGroup;

class Toggle final : public Selectable {
public:
    ~Toggle() override;

    Event<bool> onValueChanged;

    [[nodiscard]] bool isOn() const { return m_isOn; }
    // notify = false sets the state without raising onValueChanged.
    void setIsOn(bool on, bool notify = true);

    [[nodiscard]] UIGraphic* graphic() const { return m_graphic.get(); }
    void setGraphic(UIGraphic* g);
    [[nodiscard]] ToggleGroup* group() const { return m_group.get(); }
    void setGroup(ToggleGroup* g);

    void onEnable() override;
    void onPointerClick(const PointerEvent& e) override;

private:
    void showState();

    bool m_isOn = false;
    Ref<UIGraphic> m_graphic;
    Ref<ToggleGroup> m_group;
};

} // namespace eng
