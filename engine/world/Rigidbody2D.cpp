/*
 * Puts the body on Physics2DSystem's list when enabled and takes it off when disabled, if that
 * system is found.
 */
#include "engine/world/Rigidbody2D.h"

#include "engine/core/Engine.h"
#include "engine/world/Physics2DSystem.h"

namespace eng {

void Rigidbody2D::onEnable() { Engine::current().system<Physics2DSystem>().addBody(*this); }

void Rigidbody2D::onDisable() {
    if (auto* sys = Engine::current().findSystem<Physics2DSystem>()) sys->removeBody(*this);
}

} // namespace eng
