/*
 * Holds a glow's settings and works out its pulse strength on demand from the real-time clock, so
 * no per-frame update is needed. The glow is registered with WorldRenderSystem while enabled.
 */
#include "engine/world/GlowOutline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/world/WorldRenderSystem.h"

namespace eng {

GlowOutline::GlowOutline(Color color, float width, GlowUnits units) : m_color(color) { setWidth(width, units); }

void GlowOutline::setWidth(float width, GlowUnits units) {
    m_width = width > 0.0f ? width : 0.0f;
    m_units = units;
}

void GlowOutline::setPulse(float frequencyHz, float minStrength) {
    m_pulseHz = frequencyHz > 0.0f ? frequencyHz : 0.0f;
    m_pulseMin = clamp01(minStrength);
}

float GlowOutline::strength() const {
    if (m_pulseHz <= 0.0f) return 1.0f;
    constexpr double kTwoPi = 6.283185307179586;
    // Full strength when switched on, so the player sees it at once.
    const double wave = 0.5 + 0.5 * std::cos(kTwoPi * static_cast<double>(m_pulseHz) * (Time::realtimeAsDouble() - m_pulseStart));
    return lerpf(m_pulseMin, 1.0f, static_cast<float>(wave));
}

void GlowOutline::onEnable() {
    m_pulseStart = Time::realtimeAsDouble();
    Engine::current().system<WorldRenderSystem>().addGlow(*this);
}

void GlowOutline::onDisable() {
    if (auto* sys = Engine::current().findSystem<WorldRenderSystem>()) sys->removeGlow(*this);
}

} // namespace eng
