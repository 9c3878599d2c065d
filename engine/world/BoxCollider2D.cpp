/*
 * Turns a local size and offset into a four-cornered world outline, worked out from the transform
 * on every call.
 */
#include "engine/world/BoxCollider2D.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/world/SpriteRenderer.h"

namespace eng {

BoxCollider2D::BoxCollider2D(Vec2 size, Vec2 offset, bool isTrigger) {
    setSize(size);
    setOffset(offset);
    setIsTrigger(isTrigger);
}

// With 0.0f as its first argument, std::max turns a NaN into 0 as well.
void BoxCollider2D::setSize(Vec2 size) { m_size = {std::max(0.0f, size.x), std::max(0.0f, size.y)}; }

void BoxCollider2D::fitTo(const SpriteRenderer& sprite) {
    const Rect r = sprite.localRect();
    setSize({r.w, r.h});
    setOffset(r.center());
}

ColliderShape BoxCollider2D::worldShape() const {
    const Affine2D m = transform().localToWorld();
    const Vec2 c = offset();
    const float hx = 0.5f * m_size.x;
    const float hy = 0.5f * m_size.y;
    // The corners go round the box in order, as ColliderShape needs. Size (2, 1) at offset (1, 0)
    // gives local corners (0, -0.5), (2, -0.5), (2, 0.5), (0, 0.5).
    const Vec2 corners[4] = {m.apply({c.x - hx, c.y - hy}), m.apply({c.x + hx, c.y - hy}), m.apply({c.x + hx, c.y + hy}),
                             m.apply({c.x - hx, c.y + hy})};
    ColliderShape s;
    s.set(corners, 4);
    return s;
}

} // namespace eng
