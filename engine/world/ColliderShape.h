#pragma once
// A collider's outline in world space: a small convex polygon (either winding)
// with its axis-aligned bounds. Touching edges count as overlapping; an
// outline without area (a collider scaled to nothing) touches nothing.
#include <array>

#include "engine/core/Math.h"

namespace eng {

struct ColliderShape final {
    static constexpr int kMaxPoints = 8;
    std::array<Vec2, kMaxPoints> points{};
    int count = 0;
    Rect bounds{}; // x, y its lower-left corner

    // Adds a corner (ignored beyond kMaxPoints) and grows the bounds.
    void add(Vec2 p);
    // Replaces the outline with these corners (at most kMaxPoints are kept).
    void set(const Vec2* corners, int n);
    // Inside or on the edge; false for an outline without area.
    [[nodiscard]] bool contains(Vec2 p) const;
    // Separating-axis test of two convex outlines (false if either has no area).
    [[nodiscard]] bool overlaps(const ColliderShape& other) const;
    [[nodiscard]] bool boundsOverlap(const ColliderShape& other) const {
        return bounds.x <= other.bounds.x + other.bounds.w && other.bounds.x <= bounds.x + bounds.w &&
               bounds.y <= other.bounds.y + other.bounds.h && other.bounds.y <= bounds.y + bounds.h;
    }
    [[nodiscard]] float area() const;
};

} // namespace eng
