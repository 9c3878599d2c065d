#include "game/story/street/CameraLookAt.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void CameraLookAt::update() {
    m_t += eng::Time::deltaTime();
    const eng::Vec3 p{radius * std::cos(m_t * vel), radius * std::sin(m_t * vel), -10.0f};
    transform().setPosition(p);
    if (!target) return;
    // In the plane the game draws in, looking at a point is turning about z towards it.
    const eng::Vec3 t = target->transform().position();
    transform().setRotationZ(std::atan2(t.y - p.y, t.x - p.x) * 180.0f / 3.14159265f);
}

} // namespace game
