/*
 * Drifts a fixed set of pieces and folds each one back into a box centred on the group, so a few
 * of them make an endless fall.
 */
#include "scenes/story/StoryWeatherLook.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace content::story {

namespace {
float wrap(float v, float half) {
    // Whole spans are added or taken, which keeps the overshoot: with a half of 6, -6.5 comes back
    // as 5.5.
    const float span = 2.0f * half;
    while (v < -half) v += span;
    while (v > half) v -= span;
    return v;
}
} // namespace

void StoryWeatherLook::update() {
    const float dt = eng::Time::deltaTime();
    m_t += dt;
    for (std::size_t i = 0; i < Pieces.size(); ++i) {
        eng::GameObject* g = Pieces[i].get();
        if (g == nullptr) continue;
        eng::Vec3 p = g->transform().localPosition();
        // Five paces by index, from 0.8 to 1.2, break up the pattern: piece 2 gets 0.8 + 0.4 * 2 /
        // 4 = 1.0.
        const float k = 0.8f + 0.4f * static_cast<float>(i % 5) / 4.0f;
        p.x = wrap(p.x + Velocity.x * k * dt, Box.x / 2.0f);
        p.y = wrap(p.y + (Velocity.y * k + Wobble * std::sin(m_t * 3.0f + static_cast<float>(i))) * dt, Box.y / 2.0f);
        g->transform().setLocalPosition(p);
        if (Wobble > 0.0f) g->transform().setLocalEulerAngles({0, 0, std::sin(m_t * 4.0f + static_cast<float>(i)) * 40.0f});
    }
}

} // namespace content::story
