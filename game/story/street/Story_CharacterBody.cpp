/*
 * Moves the object before activating it, so an inactive body appears already in place.
 */
#include "game/story/street/Story_CharacterBody.h"

#include "engine/core/GameObject.h"

namespace game {

void Story_CharacterBody::Spawn(eng::Vec3 pos) {
    transform().setPosition(pos);
    gameObject().setActive(true);
}

} // namespace game
