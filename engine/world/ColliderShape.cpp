/*
 * Builds a convex outline together with its bounds, and answers point and overlap queries on it.
 * Both queries reject by corner count, bounds and area before doing any work per edge. Corners
 * must follow one another round the outline, in either direction, because each edge joins
 * neighbours and the last corner joins the first.
 */
#include "engine/world/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Projection of every corner on `axis`.
void project(const ColliderShape& s, Vec2 axis, float& lo, float& hi) {
    // Seeding from corner 0 needs a shape with at least one corner; overlaps() has already
    // required three.
    lo = hi = s.points[0].x * axis.x + s.points[0].y * axis.y;
    for (int i = 1; i < s.count; ++i) {
        const float d = s.points[static_cast<std::size_t>(i)].x * axis.x + s.points[static_cast<std::size_t>(i)].y * axis.y;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// True when some edge normal of `s` separates the two outlines.
bool separatedByEdgesOf(const ColliderShape& s, const ColliderShape& other) {
    for (int i = 0; i < s.count; ++i) {
        const Vec2 a = s.points[static_cast<std::size_t>(i)];
        const Vec2 b = s.points[static_cast<std::size_t>((i + 1) % s.count)];
        // The edge turned by 90 degrees: (0, 0) to (2, 0) gives axis (0, 2). It is not normalised,
        // which is harmless because both shapes are projected on the same axis.
        const Vec2 axis{a.y - b.y, b.x - a.x};
        if (axis.x == 0.0f && axis.y == 0.0f) continue;
        float lo1, hi1, lo2, hi2;
        project(s, axis, lo1, hi1);
        project(other, axis, lo2, hi2);
        // Strict comparisons let ranges that just meet, such as 0..2 and 2..4, count as
        // overlapping.
        if (hi1 < lo2 || hi2 < lo1) return true;
    }
    return false;
}
} // namespace

void ColliderShape::add(Vec2 p) {
    // Returning before the bounds are touched keeps them from covering a corner that is not
    // stored.
    if (count >= kMaxPoints) return;
    if (count == 0) {
        bounds = {p.x, p.y, 0.0f, 0.0f};
    } else {
        const float x0 = std::min(bounds.x, p.x);
        const float y0 = std::min(bounds.y, p.y);
        const float x1 = std::max(bounds.x + bounds.w, p.x);
        const float y1 = std::max(bounds.y + bounds.h, p.y);
        bounds = {x0, y0, x1 - x0, y1 - y0};
    }
    points[static_cast<std::size_t>(count++)] = p;
}

void ColliderShape::set(const Vec2* corners, int n) {
    // A negative n counts as 0, and in that case `corners` is never read.
    count = std::clamp(n, 0, kMaxPoints);
    if (count == 0) {
        bounds = {};
        return;
    }
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (int i = 0; i < count; ++i) {
        const Vec2 p = corners[i];
        points[static_cast<std::size_t>(i)] = p;
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    bounds = {x0, y0, x1 - x0, y1 - y0};
}

float ColliderShape::area() const {
    float twice = 0.0f;
    // Shoelace sum, whose sign depends on the winding, hence the fabs below. Corners (0, 0), (2,
    // 0), (2, 1), (0, 1) add 0 + 2 + 2 + 0 = 4, so the area is 2.
    for (int i = 0; i < count; ++i) twice += cross(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>((i + 1) % count)]);
    return 0.5f * std::fabs(twice);
}

bool ColliderShape::contains(Vec2 p) const {
    if (count < 3 || !bounds.contains(p) || area() <= 1e-12f) return false;
    bool anyPositive = false;
    bool anyNegative = false;
    for (int i = 0; i < count; ++i) {
        const Vec2 a = points[static_cast<std::size_t>(i)];
        const Vec2 b = points[static_cast<std::size_t>((i + 1) % count)];
        // The sign tells which side of the edge p lies on. An inside point has the same side for
        // every edge, whichever the winding; 0 means on the edge's line and counts for neither.
        const float c = cross(b - a, p - a);
        if (c > 0.0f) anyPositive = true;
        if (c < 0.0f) anyNegative = true;
        if (anyPositive && anyNegative) return false;
    }
    return true;
}

bool ColliderShape::overlaps(const ColliderShape& other) const {
    if (count < 3 || other.count < 3 || !boundsOverlap(other)) return false;
    if (area() <= 1e-12f || other.area() <= 1e-12f) return false;
    // Both outlines must offer their normals, since the separating line may run along an edge of
    // either one.
    return !separatedByEdgesOf(*this, other) && !separatedByEdgesOf(other, *this);
}

} // namespace eng
