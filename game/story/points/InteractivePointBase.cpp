/*
 * Supplies the default standing place: the point's own x, with the caller's y and z.
 */
#include "game/story/points/InteractivePointBase.h"

#include "engine/core/Transform.h"

namespace game {

eng::Vec3 InteractivePointBase::GetNearPos(eng::Vec3 from) const {
    const eng::Vec3 p = transform().position();
    return {p.x, from.y, from.z};
}

} // namespace game
