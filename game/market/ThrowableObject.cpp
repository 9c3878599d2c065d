/*
 * Moves an object along a parabola from a start to a target, spinning it about z, and destroys it
 * on landing. Throw stores both end points and sets isThrowing; update then steps x at constant
 * speed, takes y from ArcY and calls arrive once the distance to the target falls under 0.1.
 */
#include "game/market/ThrowableObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/market/Market.h"

namespace game {

float ThrowableObject::ArcY(float x, eng::Vec3 from, eng::Vec3 to, float arc) {
    const float x0 = from.x;
    const float x1 = to.x;
    const float d = x1 - x0;
    if (d == 0.0f) return to.y;
    const float t = std::clamp((x - x0) / d, 0.0f, 1.0f);
    // The bulge is zero at both ends and reaches arc halfway: with x0 = 0, x1 = 4, arc = 1 and x =
    // 2 it is 2 * -2 / (-0.25 * 16) = 1.
    return from.y + (to.y - from.y) * t + arc * (x - x0) * (x - x1) / (-0.25f * d * d);
}

void ThrowableObject::Throw(eng::Vec3 start, eng::Vec3 targetPoint) {
    transform().setPosition(start);
    startPos = transform().position();
    targetPos = targetPoint;
    isThrowing = true;
    isGoingRight = startPos.x < targetPoint.x;
    if (startPos.x == targetPos.x) arrive();
}

void ThrowableObject::arrive() {
    isThrowing = false;
    transform().setPosition(targetPos);
    if (Market::Instance) Market::Instance->MoveTrashBinDoor();
    eng::Destroy(gameObject());
}

void ThrowableObject::update() {
    if (!isThrowing) return;
    const float dt = eng::Time::deltaTime();
    eng::Transform& t = transform();
    eng::Vec3 p = t.position();
    const float maxStep = speed * dt;
    const float x1 = targetPos.x;
    float x = p.x;
    if (x < x1) x = std::min(x + maxStep, x1);
    else x = std::max(x - maxStep, x1);
    nextPos = {x, ArcY(x, startPos, targetPos, arcHeight), p.z};
    t.setPosition(nextPos);
    eng::Vec3 e = t.localEulerAngles();
    e.z += (isGoingRight ? 1.0f : -1.0f) * rotateSpeed * dt;
    t.setLocalEulerAngles(e);
    if (eng::Vec3::distance(nextPos, targetPos) < 0.1f) arrive();
}

} // namespace game
