#pragma once
// The two clocks: scaled game time (stands still at time scale 0) and unscaled
// real time. Values are those of the current frame, set by the engine.
namespace eng {

namespace detail {
struct TimeState {
    double time = 0.0;
    double realtime = 0.0;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float scale = 1.0f;
    long long frame = 0;
};
} // namespace detail

class Time final {
public:
    [[nodiscard]] static float deltaTime() { return s.delta; }
    [[nodiscard]] static float unscaledDeltaTime() { return s.unscaledDelta; }
    // Seconds of game time since the engine started (scaled).
    [[nodiscard]] static float time() { return static_cast<float>(s.time); }
    [[nodiscard]] static double timeAsDouble() { return s.time; }
    // Seconds of real time since the engine started (unscaled).
    [[nodiscard]] static float realtime() { return static_cast<float>(s.realtime); }
    [[nodiscard]] static double realtimeAsDouble() { return s.realtime; }
    [[nodiscard]] static float timeScale() { return s.scale; }
    static void setTimeScale(float scale) { s.scale = scale < 0.0f ? 0.0f : scale; }
    [[nodiscard]] static long long frameCount() { return s.frame; }

    // Engine-only: advances the clocks by one frame of `realDelta` seconds.
    static void advance(float realDelta) {
        s.unscaledDelta = realDelta;
        s.delta = realDelta * s.scale;
        s.time += static_cast<double>(s.delta);
        s.realtime += static_cast<double>(realDelta);
        ++s.frame;
    }
    static void reset() { s = detail::TimeState{}; }

private:
    static inline detail::TimeState s{};
};

} // namespace eng
