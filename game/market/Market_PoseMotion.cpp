/*
 * Turns a pose value into movement of the object. start keeps the rest position, angles and scale;
 * update then advances the clock, asks strength for the current weight and writes the rest values
 * changed by the chosen Kind. Since each write begins from the rest values and not from the last
 * frame, offsets do not pile up.
 */
#include "game/market/Market_PoseMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/market/Market_Pose.h"

namespace game {

namespace {
constexpr float kPi = 3.14159265f;
} // namespace

void Market_PoseMotion::start() {
    m_position = transform().localPosition();
    m_euler = transform().localEulerAngles();
    m_scale = transform().localScale();
    m_started = true;
}

// Trigger wins when both Trigger and Bool are named. With Duration 0.4 and 0.1 s since the
// trigger, the weight is 0.75. A Duration of 0 or less gives 0, which also keeps update from
// dividing by it.
float Market_PoseMotion::strength(float& elapsed) const {
    if (!Pose) return 0.0f;
    if (!Trigger.empty()) {
        elapsed = Pose->SinceTrigger(Trigger);
        if (Duration <= 0.0f || elapsed >= Duration) return 0.0f;
        return 1.0f - elapsed / Duration;
    }
    elapsed = m_t;
    return !Bool.empty() && Pose->GetBool(Bool) ? 1.0f : 0.0f;
}

void Market_PoseMotion::update() {
    if (!m_started) return;
    const float dt = eng::Time::deltaTime();
    const float speed = SpeedFloat.empty() || !Pose ? 1.0f : Pose->GetFloat(SpeedFloat, 1.0f);
    // Speed scales the step and not the total, so a change of speed does not make the wave jump.
    m_t += dt * speed;
    float elapsed = 0.0f;
    const float k = strength(elapsed);
    const bool on = Pose && !Bool.empty() && Pose->GetBool(Bool);
    const float wave = std::sin(2.0f * kPi * Frequency * (Trigger.empty() ? m_t : elapsed));
    // One arch over the trigger's duration: 0 at both ends, 1 half-way.
    const float arch = Trigger.empty() || k <= 0.0f ? 0.0f : std::sin(kPi * elapsed / Duration);
    eng::Transform& t = transform();
    switch (Kind) {
    case Motion::Shake: t.setLocalPosition(m_position + eng::Vec3{Amplitude * wave * k, 0, 0}); break;
    case Motion::Wobble: t.setLocalEulerAngles(m_euler + eng::Vec3{0, 0, Amplitude * wave * k}); break;
    case Motion::Swing: t.setLocalEulerAngles(m_euler + eng::Vec3{0, 0, Amplitude * arch}); break;
    case Motion::Pop: t.setLocalScale(m_scale * (1.0f + Amplitude * arch)); break;
    case Motion::Rise: {
        // Half-way, k is 0.5 and arch 1: the object is up by half of Amplitude and its scale is 1
        // + 0.4 - 0.5 = 0.9 of rest.
        const float gone = k > 0.0f ? 1.0f - k : 0.0f;
        t.setLocalPosition(m_position + eng::Vec3{0, Amplitude * gone, 0});
        t.setLocalScale(m_scale * (k > 0.0f ? 1.0f + 0.4f * arch - gone : 1.0f));
        break;
    }
    case Motion::Shrink: t.setLocalScale(m_scale * (k > 0.0f ? k : 1.0f)); break;
    case Motion::Pulse: t.setLocalScale(m_scale * (1.0f + (on ? Amplitude * 0.5f * (1.0f + wave) : 0.0f))); break;
    case Motion::Grow: {
        // Closes a share of the remaining gap per frame. The clamp keeps a long frame from
        // overshooting: a dt of 0.2 would otherwise give 1.6.
        m_grow += ((on ? 1.0f : 0.0f) - m_grow) * std::clamp(dt * 8.0f, 0.0f, 1.0f);
        t.setLocalScale(m_scale * (1.0f + Amplitude * m_grow));
        break;
    }
    case Motion::Hide: t.setLocalScale(on ? eng::Vec3{0, 0, 0} : m_scale); break;
    case Motion::Show: t.setLocalScale(on ? m_scale : eng::Vec3{0, 0, 0}); break;
    }
}

} // namespace game
