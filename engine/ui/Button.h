#pragma once
// A pressable button. onClick fires when a press that began on the button
// ends over it; onPress and onRelease bracket the press for buttons that act
// while held (walking buttons): onRelease comes when the pointer goes up
// anywhere, when the button stops being interactable, or when it is disabled
// or its object deactivated mid-press. A button that is not interactable
// swallows the pointer and fires nothing.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button final : public Selectable {
public:
    Event<> onClick;
    Event<> onPress;
    Event<> onRelease;

    void onPointerClick(const PointerEvent& e) override;

protected:
    void pressed() override;
    void released() override;
};

} // namespace eng
