#pragma once
// Base of the 2D colliders. A collider is what the pointer touches and what
// trigger contacts are found between; its tag is its object's tag.
//
// Trigger contacts: when two colliders start to overlap, at least one of them
// is a trigger and at least one belongs to a Rigidbody2D (on its object or a
// parent), every enabled component of each collider's object gets
// onTriggerEnter(the other collider), once per contact: again only after they
// have separated. Colliders of the same object, or of the same body, never
// meet. A contact that ends raises triggerExited() on both colliders; a
// collider that is disabled or destroyed ends its contacts silently.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/world/ColliderShape.h"

namespace eng {

class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override = default;

    [[nodiscard]] bool isTrigger() const { return m_isTrigger; }
    void setIsTrigger(bool trigger) { m_isTrigger = trigger; }
    // Centre of the shape in the object's local space (scaled and turned with it).
    [[nodiscard]] Vec2 offset() const { return m_offset; }
    void setOffset(Vec2 offset) { m_offset = offset; }

    [[nodiscard]] const std::string& tag() const;
    [[nodiscard]] bool compareTag(const std::string& tag) const;

    // The outline in world space, as the object is placed now.
    [[nodiscard]] virtual ColliderShape worldShape() const = 0;
    // World axis-aligned bounds (x, y the lower-left corner).
    [[nodiscard]] Rect bounds() const { return worldShape().bounds; }
    [[nodiscard]] bool overlapPoint(Vec2 world) const { return worldShape().contains(world); }
    [[nodiscard]] bool overlaps(const Collider2D& other) const { return worldShape().overlaps(other.worldShape()); }
    // The enabled body on this object or the nearest parent, or null.
    [[nodiscard]] Rigidbody2D* attachedRigidbody() const;

    // Raised after the objects' onTriggerEnter calls, with the other collider.
    [[nodiscard]] Event<Collider2D&>& triggerEntered() { return m_entered; }
    [[nodiscard]] Event<Collider2D&>& triggerExited() { return m_exited; }

    void onEnable() final;
    void onDisable() final;

protected:
    Collider2D() = default;

private:
    friend class Physics2DSystem;
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t m_slot = kNoSlot;
    bool m_isTrigger = false;
    Vec2 m_offset{};
    Event<Collider2D&> m_entered;
    Event<Collider2D&> m_exited;
};

} // namespace eng
