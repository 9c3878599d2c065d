/*
 * Passes presses, releases and clicks on to the matching events, dropping a click while the button
 * is disabled or not interactable.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::pressed() {
    if (onPress.hasSubscribers()) onPress.invoke();
}

void Button::released() {
    if (onRelease.hasSubscribers()) onRelease.invoke();
}

void Button::onPointerClick(const PointerEvent& /*e*/) {
    if (!isInteractable() || !isActiveAndEnabled()) return;
    if (onClick.hasSubscribers()) onClick.invoke();
}

} // namespace eng
