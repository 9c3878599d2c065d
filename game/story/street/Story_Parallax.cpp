/*
 * Shifts layers against their target's x in lateUpdate, in two ways. PerspectiveObj adds each
 * movement to wherever the layer stands, so its position builds up over time. The two Fix variants
 * compute the position afresh from startX and clamp it to a range. In all three, lastX holds the
 * target x last acted on.
 */
#include "game/story/street/Story_Parallax.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace game {

namespace {
constexpr float kDeadZone = 0.005f;
float targetX(const eng::Ref<eng::GameObject>& t) { return t ? t->transform().position().x : 0.0f; }
} // namespace

void PerspectiveObj::start() { lastX = targetX(Target); }

void PerspectiveObj::lateUpdate() {
    if (!Target) return;
    const float x = targetX(Target);
    const float d = lastX - x;
    // lastX stays as it is inside the dead zone, so slow movement adds up until it exceeds 0.005
    // and is then applied whole.
    if (std::fabs(d) <= kDeadZone) return;
    eng::Transform& t = layer().transform();
    // Along the layer's own x axis: a mirrored layer shifts the other way in the world.
    const eng::Vec3 s = t.localScale();
    const float angle = t.localEulerAngles().z * 3.14159265f / 180.0f;
    const float dx = d * Ratio;
    t.translate({dx * std::cos(angle) * (s.x < 0.0f ? -1.0f : 1.0f), dx * std::sin(angle), 0.0f});
    lastX = x;
}

void PerspectiveObj_Fix::SetPosFromEditor() {
    MyTransform = gameObject();
    const float x = transform().position().x;
    MaxX = x + 10.0f;
    MinX = x - 10.0f;
}

void PerspectiveObj_Fix::apply(float tx) {
    eng::Transform& t = layer().transform();
    const eng::Vec3 p = t.position();
    // With startX 2, Ratio 0.5 and the target at 6, x is 2 + (2 - 6) * 0.5 = 0 before the clamp.
    t.setPosition({std::clamp(startX + (startX - tx) * Ratio, MinX, MaxX), p.y, p.z});
}

void PerspectiveObj_Fix::start() {
    startX = layer().transform().position().x;
    lastX = targetX(Target);
    apply(lastX);
}

void PerspectiveObj_Fix::lateUpdate() {
    if (!Target) return;
    const float x = targetX(Target);
    if (std::fabs(lastX - x) <= kDeadZone) return;
    apply(x);
    lastX = x;
}

// startX and the limits are local here, while tx is still the target's world x.
void PerspectiveObj_FixLocal::apply(float tx) {
    eng::Transform& t = layer().transform();
    const eng::Vec3 p = t.localPosition();
    t.setLocalPosition({std::clamp(startX + (startX - tx) * Ratio, MinX, MaxX), p.y, p.z});
}

void PerspectiveObj_FixLocal::start() {
    startX = layer().transform().localPosition().x;
    lastX = targetX(Target);
    apply(lastX);
}

void PerspectiveObj_FixLocal::lateUpdate() {
    if (!Target) return;
    const float x = targetX(Target);
    if (std::fabs(lastX - x) <= kDeadZone) return;
    apply(x);
    lastX = x;
}

} // namespace game
