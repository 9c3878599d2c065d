/*
 * Evaluates each easing curve as a direct formula on progress that is first clamped to 0..1, so a
 * time past the end gives the end value.
 */
#include "engine/anim/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace eng {

float applyEase(Ease ease, float t) {
    t = clamp01(t);
    // The usual overshoot of the "back" curves (about 10 %).
    constexpr float s = 1.70158f;
    constexpr float pi = 3.14159265358979323846f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    // The halves meet at t = 0.5, where both give 0.5: 2 * 0.25, and -1 + (4 - 1) * 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        const float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u + 1.0f;
    }
    // Negative until t reaches s / (s + 1), about 0.63, so the motion first backs away from its
    // goal.
    case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutSine: return -0.5f * (std::cos(pi * t) - 1.0f);
    }
    return t;
}

} // namespace eng
