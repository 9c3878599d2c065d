#pragma once
// A walking figure of the shop (the seller) and the story's simpler figure.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

namespace game {

class Market_Pose;

class Character final : public eng::Component {
public:
    eng::Ref<Market_Pose> Anim; // "WalkSpeed", "State", "Box", "Walk", "Throw"
    float StepValue = 6.0f;     // units per second
    float SpeedRatio = 1.0f;

    void Spawn(eng::Vec3 pos);
    void SetParent(eng::Transform& parent);
    void SetSpeed(float f);
};

class CharacterBase final : public eng::Component {
public:
    eng::Ref<Market_Pose> Anim;
    float StepValue = 6.0f;

    void Spawn(eng::Vec3 pos);
    void SetParent(eng::Transform& parent);
};

} // namespace game
