#pragma once
// Easing curves for tweens: map linear progress 0..1 to eased progress.
// Every curve starts at 0 and ends at 1; the "back" curves overshoot in between.
namespace eng {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutSine,
};

[[nodiscard]] float applyEase(Ease ease, float t);

} // namespace eng
