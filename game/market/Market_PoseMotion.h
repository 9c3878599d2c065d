#pragma once
// Draws a pose parameter as a movement of its own object: a shake, a wobble,
// a pop, a rise or a shrink for a while after a trigger fires, or a shake,
// a pulse, a grown or a hidden look while a bool is set. Each motion writes
// one channel of the object's local transform (position, rotation or scale)
// over what the object had when it started, so a position motion and a scale
// motion may share an object. The round's timings never depend on it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class Market_Pose;

class Market_PoseMotion final : public eng::Component {
public:
    enum class Motion : int {
        Shake,  // position: side to side (Amplitude units), fading out over Duration after a trigger
        Wobble, // rotation: about z (Amplitude degrees), fading out likewise
        Swing,  // rotation: one swing open and shut over Duration
        Pop,    // scale: up by Amplitude and back over Duration
        Rise,   // position and scale: up by Amplitude units while shrinking away over Duration
        Shrink, // scale: down to nothing over Duration
        Pulse,  // scale: beating by Amplitude while the bool is set
        Grow,   // scale: by 1 + Amplitude while the bool is set (eased)
        Hide,   // scale: none while the bool is set
        Show,   // scale: none unless the bool is set
    };

    eng::Ref<Market_Pose> Pose;
    std::string Trigger;    // a trigger motion reacts for Duration after it fired
    std::string Bool;       // a bool motion acts while it is set (Shake and Wobble too)
    std::string SpeedFloat; // when named, multiplies Frequency (the face's "Speed")
    Motion Kind = Motion::Shake;
    float Amplitude = 0.1f;
    float Duration = 0.4f;
    float Frequency = 8.0f; // cycles per second of shakes, wobbles and pulses

    void start() override;
    void update() override;

private:
    // 0..1 strength now: a fading envelope after a trigger, 1 while a bool is set.
    [[nodiscard]] float strength(float& elapsed) const;

    eng::Vec3 m_position{};
    eng::Vec3 m_euler{};
    eng::Vec3 m_scale{1, 1, 1};
    float m_t = 0.0f;
    float m_grow = 0.0f;
    bool m_started = false;
};

} // namespace game
