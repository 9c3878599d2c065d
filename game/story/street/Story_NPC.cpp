/*
 * Turns a figure by setting its local x scale to plus or minus Normal, saving the whole scale
 * first for LookNormal to restore.
 */
#include "game/story/street/Story_NPC.h"

#include "engine/core/Transform.h"

namespace game {

eng::GameObject& Story_NPC::turned() { return MyTransform ? *MyTransform : gameObject(); }

void Story_NPC::LookAtPlayer(float x) {
    eng::Transform& t = turned().transform();
    eng::Vec3 s = t.localScale();
    normalLook = s;
    s.x = x > t.position().x ? Normal : -Normal;
    t.setLocalScale(s);
}

void Story_NPC::LookNormal() { turned().transform().setLocalScale(normalLook); }

} // namespace game
