#pragma once
// A walking figure of the shop (the seller) and the story's simpler figure.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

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
    void requiredRefs(eng::RefCheck& check) const override { check.need("Anim", Anim); }
};

class CharacterBase final : public eng::Component {
public:
    eng::Ref<Market_Pose> Anim;
    float StepValue = 6.0f;

    void Spawn(eng::Vec3 pos);
    void SetParent(eng::Transform& parent);
    void requiredRefs(eng::RefCheck& check) const override { check.need("Anim", Anim); }
};

} // namespace game
