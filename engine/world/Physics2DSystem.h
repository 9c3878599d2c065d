#pragma once
// Colliders in the frame: pointer touches (touch phase, after the UI's event
// system) and trigger contacts (physics phase). Colliders and bodies add
// themselves while enabled.
//
// Touches: when the pointer goes down, and the press did not begin on UI, the
// topmost collider under it gets its object's onTouchDown (every enabled
// component); the release goes to that same object's onTouchUp, wherever the
// pointer is by then. The pointer is read through Camera::main(); without a
// camera the world is not touched.
//
// Topmost, among the colliders under the pointer: the higher (sortingLayer,
// sortingOrder) of the SpriteRenderer on the collider's object (no sprite
// counts as layer 0, order 0); on a tie the smaller world z (nearer the
// camera); then the later in hierarchy order. That is the one drawn on top.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/world/ColliderShape.h"

namespace eng {

class Collider2D;
class GameObject;
class Rigidbody2D;

class Physics2DSystem final : public EngineSystem {
public:
    static constexpr int kTouchOrder = 100;
    [[nodiscard]] int phaseOrder(FramePhase phase) const override { return phase == FramePhase::Touch ? kTouchOrder : 0; }
    void touch() override;
    void physics() override;

    // Colliders containing the world point, topmost first.
    [[nodiscard]] std::vector<Collider2D*> collidersAt(Vec2 world) const;
    // The topmost collider containing the world point, or null.
    [[nodiscard]] Collider2D* topmostAt(Vec2 world) const;
    // True when `a` is drawn above (and so touched before) `b`.
    [[nodiscard]] static bool isAbove(const Collider2D& a, const Collider2D& b);
    // The object that got the current press's touch down (null when none).
    [[nodiscard]] GameObject* pressedObject() const { return m_pressed.get(); }
    // Trigger contacts found by the last physics step.
    [[nodiscard]] std::size_t contactCount() const { return m_contacts.size(); }
    [[nodiscard]] bool inContact(const Collider2D& a, const Collider2D& b) const;
    [[nodiscard]] std::size_t colliderCount() const { return m_colliders.size(); }

    // Registration (from the components' onEnable / onDisable).
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void addBody(Rigidbody2D& b);
    void removeBody(Rigidbody2D& b);

private:
    struct Contact {
        uint64_t a; // instance ids, a < b
        uint64_t b;
        Collider2D* ca;
        Collider2D* cb;
        bool operator<(const Contact& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    struct Entry {
        float minX, maxX, minY, maxY;
        std::size_t shape;
        Collider2D* collider;
        const GameObject* body; // the body's object, or null
        bool trigger;
    };
    void findContacts(std::vector<Contact>& out);
    [[nodiscard]] const GameObject* bodyOf(const GameObject& g) const;

    std::vector<Collider2D*> m_colliders;
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Contact> m_contacts; // sorted
    Ref<GameObject> m_pressed;
    // Scratch kept between steps to avoid reallocating every frame.
    std::vector<const GameObject*> m_bodyOwners;
    std::vector<Entry> m_entries;
    std::vector<ColliderShape> m_shapes;
    std::vector<Contact> m_next;
    std::vector<std::size_t> m_activeBodies;
    std::vector<std::size_t> m_activeOthers;
};

} // namespace eng
