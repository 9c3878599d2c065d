/*
 * Registers a collider with Physics2DSystem while it is enabled, and finds the body it belongs to
 * by walking up from its own object.
 */
#include "engine/world/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/world/Physics2DSystem.h"
#include "engine/world/Rigidbody2D.h"

namespace eng {

const std::string& Collider2D::tag() const { return gameObject().tag(); }

bool Collider2D::compareTag(const std::string& tag) const { return gameObject().compareTag(tag); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const GameObject* g = &gameObject(); g != nullptr; g = g->parent()) {
        for (Rigidbody2D* b : g->getComponents<Rigidbody2D>()) {
            // A disabled body does not end the search: other bodies on this object, then those on
            // its parents, are still tried.
            if (b->isActiveAndEnabled()) return b;
        }
    }
    return nullptr;
}

void Collider2D::onEnable() { Engine::current().system<Physics2DSystem>().addCollider(*this); }

void Collider2D::onDisable() {
    if (auto* sys = Engine::current().findSystem<Physics2DSystem>()) sys->removeCollider(*this);
}

} // namespace eng
