#pragma once
// What the street's gameplay needs of a point the player touches or walks
// into: its flags, where to stand near it, its marker and its job list.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class InteractivePointBase : public eng::Component {
public:
    bool IsTrigger = false;
    bool ForceToWalkNear = false;
    bool DontStopWhenEnterTrigger = false;
    bool IsSelected = false;

    // Runs the point's jobs from `index` on.
    virtual void DoYourJob(int index) = 0;
    // Where the character should stand to use the point, seen from `from`.
    [[nodiscard]] virtual eng::Vec3 GetNearPos(eng::Vec3 from) const;
    [[nodiscard]] virtual bool HasMarker() const { return false; }
    virtual void SetMarkerOpen(bool /*open*/) {}
};

} // namespace game
