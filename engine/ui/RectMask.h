#pragma once
// Clips everything below its object to its rectangle's screen bounds (the
// object's own graphic is not clipped). Clipped-away parts are neither drawn
// nor hit by the pointer. Nested masks clip to the overlap of both. Scroll
// areas (credits, lists) move a content child inside a masked viewport.
#include "engine/core/Component.h"

namespace eng {

class RectMask final : public Component {
public:
    RectMask();
    ~RectMask() override;
    void awake() override;
};

} // namespace eng
