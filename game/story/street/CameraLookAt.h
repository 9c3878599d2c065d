#pragma once
// Orbits its object round the origin at `radius`, `vel` radians a second,
// 10 units in front, turning it to face `target` when one is set.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class CameraLookAt final : public eng::Component {
public:
    eng::Ref<eng::GameObject> target;
    float radius = 10.0f;
    float vel = 5.0f;

    void start() override { m_t = 0.0f; }
    void update() override;

private:
    float m_t = 0.0f;
};

} // namespace game
