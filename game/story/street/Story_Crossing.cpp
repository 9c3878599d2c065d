/*
 * Moves one figure along local x by elapsed time over a duration that is fixed when the crossing
 * begins.
 */
#include "game/story/street/Story_Crossing.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace game {

int Story_Crossing::nextIndex(int count) const {
    int i = eng::Random::Range(0, count);
    for (int tries = 0; i == currentPasser && tries < 51; ++tries) i = eng::Random::Range(0, count);
    return i;
}

void Story_Crossing::begin(eng::GameObject& figure, float left, float right, float walkSpeed, float normalRight) {
    const bool toLeft = eng::Random::Range(0.0f, 1.0f) > 0.5f;
    lerpStart = toLeft ? right : left;
    lerpEnd = toLeft ? left : right;
    lerpT = 0.0f;
    lerpF = 0.0f;
    // Duration in seconds: 40 units at speed 4 take 10. A speed of zero or less gives 0, which
    // step treats as already finished, so the figure jumps to its end on the first step.
    lerpD = walkSpeed > 0.0f ? std::fabs(lerpStart - lerpEnd) / walkSpeed : 0.0f;
    figure.transform().setLocalPosition({lerpStart, 0.0f, 0.0f});
    figure.transform().setLocalScale({toLeft ? -normalRight : normalRight, normalRight, normalRight});
    isLerp = true;
}

bool Story_Crossing::step(eng::GameObject& figure, float dt) {
    if (!isLerp) return false;
    lerpT += dt;
    lerpF = lerpD > 0.0f ? lerpT / lerpD : 1.0f;
    eng::Vec3 p = figure.transform().localPosition();
    if (lerpF < 1.0f) {
        p.x = eng::lerpf(lerpStart, lerpEnd, lerpF);
        figure.transform().setLocalPosition(p);
        return false;
    }
    // Set to the exact end, since the last frame usually overshoots it; with isLerp cleared, later
    // calls return false until begin runs again.
    p.x = lerpEnd;
    figure.transform().setLocalPosition(p);
    isLerp = false;
    return true;
}

} // namespace game
