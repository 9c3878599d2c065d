#pragma once
// The walk of one figure across the street, shared by the passers-by and the
// cars: which figure goes next, which way, and where it is along the way.
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

struct Story_Crossing final {
    int currentPasser = -1;
    float lerpStart = 0.0f;
    float lerpEnd = 0.0f;
    float lerpT = 0.0f;
    float lerpD = 0.0f;
    float lerpF = 0.0f;
    bool isLerp = false;

    // An index other than the current one when there is a choice: up to 51
    // redraws, after which the same figure may go again.
    [[nodiscard]] int nextIndex(int count) const;
    // Places the figure at the start of a crossing from `left` or `right`
    // (chosen at random) and faces it the way it goes.
    void begin(eng::GameObject& figure, float left, float right, float walkSpeed, float normalRight);
    // One frame; true in the frame the crossing ends (the figure stands at its end).
    [[nodiscard]] bool step(eng::GameObject& figure, float dt);
};

} // namespace game
