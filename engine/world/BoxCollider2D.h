#pragma once
// A rectangle collider: `size` world units (before the object's scale) centred
// on `offset` in the object's local space. It turns and scales with the object.
#include "engine/core/Math.h"
#include "engine/world/Collider2D.h"

namespace eng {

class SpriteRenderer;

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size, Vec2 offset = {}, bool isTrigger = false);

    [[nodiscard]] Vec2 size() const { return m_size; }
    // Negative components are taken as 0 (such a box touches nothing).
    void setSize(Vec2 size);
    // Matches the box to the sprite's drawn rectangle (as it is now).
    void fitTo(const SpriteRenderer& sprite);

    [[nodiscard]] ColliderShape worldShape() const override;

private:
    Vec2 m_size{1.0f, 1.0f};
};

} // namespace eng
