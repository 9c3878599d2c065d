/*
 * Places the shop's figures in the scene. Both classes share two helpers: one moves a figure and
 * turns it on, the other hangs it under a parent.
 */
#include "game/market/Character.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/market/Market_Pose.h"

namespace game {

namespace {
void spawn(eng::Component& c, eng::Vec3 pos) {
    c.transform().setPosition(pos);
    c.gameObject().setActive(true);
}
// The parent is set first: the local zeros then count from it, so the figure lands on the parent's
// origin, turned as it is.
void attach(eng::Component& c, eng::Transform& parent) {
    c.gameObject().setParent(&parent.gameObject());
    c.transform().setLocalPosition({0, 0, 0});
    c.transform().setLocalEulerAngles({0, 0, 0});
}
} // namespace

void Character::Spawn(eng::Vec3 pos) { spawn(*this, pos); }
void Character::SetParent(eng::Transform& parent) { attach(*this, parent); }
void Character::SetSpeed(float f) {
    SpeedRatio = f;
    Anim->SetFloat("WalkSpeed", f);
}

void CharacterBase::Spawn(eng::Vec3 pos) { spawn(*this, pos); }
void CharacterBase::SetParent(eng::Transform& parent) { attach(*this, parent); }

} // namespace game
