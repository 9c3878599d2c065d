#pragma once
// Marks an object (and the colliders on it and below it) as a moving body for
// trigger contacts. Bodies are kinematic: nothing pushes them; scripts and
// tweens move them by their transform, and the physics phase of the frame
// finds the triggers they entered.
#include "engine/core/Component.h"

namespace eng {

class Rigidbody2D final : public Component {
public:
    void onEnable() override;
    void onDisable() override;
};

} // namespace eng
