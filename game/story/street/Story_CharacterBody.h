#pragma once
// The street character's body: the transform that walks, the animator whose
// parameters the drawn figure follows, and its walking speed. (The shop's
// figure lives with the shop; the street keeps its own.)
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Animator;
class Transform;
} // namespace eng

namespace game {

class Story_CharacterBody final : public eng::Component {
public:
    eng::Ref<eng::Animator> MyAnimator; // "WalkSpeed", "Walk", "Wind", "FrontIsLeft"
    float StepValue = 3.0f;             // world units per second

    [[nodiscard]] eng::Transform& MyTransform() const { return transform(); }
    // Places the body at `pos` and shows it.
    void Spawn(eng::Vec3 pos);
};

} // namespace game
