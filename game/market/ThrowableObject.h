#pragma once
// The flying copy of a thrown bag: an arc from the seller's hand to the bin's
// door, spinning on the way. A throw whose start and target share their x
// lands at once (the arc has no width to fly over).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class ThrowableObject final : public eng::Component {
public:
    float rotateSpeed = 540.0f;
    bool isThrowing = false;
    bool isGoingRight = false;
    eng::Vec3 targetPos{};
    float speed = 10.0f;
    float arcHeight = 1.0f;
    eng::Vec3 startPos{};
    eng::Vec3 nextPos{};

    void Throw(eng::Vec3 start, eng::Vec3 targetPoint);
    // The arc's height at x for a throw from x0 to x1 (the straight line plus the bulge).
    [[nodiscard]] static float ArcY(float x, eng::Vec3 from, eng::Vec3 to, float arcHeight);

    void update() override;

private:
    void arrive();
};

} // namespace game
