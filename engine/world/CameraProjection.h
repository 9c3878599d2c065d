#pragma once
// The mapping between world units (y up) and the pixels of a drawing surface
// (origin top-left, y down) for one orthographic camera. A value type: the
// camera makes one for the screen, the world renderer one for its target.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace eng {

struct CameraProjection final {
    Vec2 centre{};            // world point at the middle of the surface
    float halfWidth = 1.0f;   // world units from the centre to the left/right edge
    float halfHeight = 1.0f;  // world units from the centre to the top/bottom edge
    float pixelWidth = 1.0f;
    float pixelHeight = 1.0f;

    // Viewport: 0..1 across the surface, origin bottom-left, y up.
    [[nodiscard]] Vec2 worldToViewport(Vec2 world) const {
        return {(world.x - centre.x) / (2.0f * halfWidth) + 0.5f, (world.y - centre.y) / (2.0f * halfHeight) + 0.5f};
    }
    [[nodiscard]] Vec2 viewportToWorld(Vec2 vp) const {
        return {centre.x + (vp.x - 0.5f) * 2.0f * halfWidth, centre.y + (vp.y - 0.5f) * 2.0f * halfHeight};
    }
    [[nodiscard]] Vec2 viewportToScreen(Vec2 vp) const { return {vp.x * pixelWidth, (1.0f - vp.y) * pixelHeight}; }
    [[nodiscard]] Vec2 screenToViewport(Vec2 px) const { return {px.x / pixelWidth, 1.0f - px.y / pixelHeight}; }
    [[nodiscard]] Vec2 worldToScreen(Vec2 world) const { return viewportToScreen(worldToViewport(world)); }
    [[nodiscard]] Vec2 screenToWorld(Vec2 px) const { return viewportToWorld(screenToViewport(px)); }

    [[nodiscard]] float pixelsPerUnitX() const { return pixelWidth / (2.0f * halfWidth); }
    [[nodiscard]] float pixelsPerUnitY() const { return pixelHeight / (2.0f * halfHeight); }
    // World -> screen pixels as an affine map (compose with Transform::localToWorld()).
    [[nodiscard]] Affine2D worldToScreenMatrix() const {
        const float sx = pixelsPerUnitX();
        const float sy = pixelsPerUnitY();
        return {sx, 0.0f, 0.0f, -sy, pixelWidth * 0.5f - centre.x * sx, pixelHeight * 0.5f + centre.y * sy};
    }
    // The visible world area; x, y is its lower-left corner.
    [[nodiscard]] Rect worldRect() const {
        return {centre.x - halfWidth, centre.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
    }
};

} // namespace eng
