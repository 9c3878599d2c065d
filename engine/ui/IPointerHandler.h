#pragma once
// Implemented by components that want the pointer from the UI event system.
//
// The event system raycasts the pointer against the UI, then walks up from
// the graphic it hit to the first object with an enabled component that
// implements this interface, and delivers to every such component there:
//   onPointerDown   the press began on it
//   onPointerUp     the press that began on it ended (wherever the pointer is)
//   onPointerClick  ... and ended over it again (after onPointerUp)
// Below a CanvasGroup that is not interactable nothing is delivered (the press
// is still caught by the UI).
#include "engine/core/Math.h"

namespace eng {

struct PointerEvent final {
    Vec2 position;      // screen pixels, y down
    Vec2 pressPosition; // where the press began
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void onPointerDown(const PointerEvent& /*e*/) {}
    virtual void onPointerUp(const PointerEvent& /*e*/) {}
    virtual void onPointerClick(const PointerEvent& /*e*/) {}
};

} // namespace eng
