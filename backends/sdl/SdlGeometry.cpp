/*
 * Builds anti-aliased shapes as indexed triangles that pile up in shared vertex and index lists
 * until clear(). Rounded rectangles and lines are reduced to an outline and handed to convex(),
 * while ring() lays out its own bands of vertices. In both, solid vertices sit half a pixel inside
 * the true edge and transparent ones half a pixel outside, so colour interpolation produces the
 * soft edge. Solid and soft triangles reuse the same vertices, which leaves no seam between them.
 */
#include "backends/sdl/SdlGeometry.h"

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

using eng::Vec2;

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfFringe = 0.5f;

// Keeps the colour and clears only alpha, so a fringe fades out without darkening towards black.
SDL_Color transparent(SDL_Color c) { return SDL_Color{c.r, c.g, c.b, 0}; }

// A vector too short to have a direction gives zero instead of a division by nearly nothing.
Vec2 normalized(Vec2 v) {
    const float len = v.length();
    return len > 1e-6f ? v / len : Vec2{};
}

// Screen direction of an angle measured from 12 o'clock, clockwise (y down).
Vec2 clockDirection(float radians) { return {std::sin(radians), -std::cos(radians)}; }

} // namespace

// A chord spanning angle s strays radius * (1 - cos(s / 2)) from its arc; setting that to 0.25 and
// solving for s gives the step. For radius 10 the step is about 0.448, so a quarter turn (1.571)
// needs 3.5, rounded up to 4 segments.
int Geometry::arcSegments(float radius, float sweepRadians) {
    // Written as negated comparisons so that NaN is caught here too.
    if (!(radius > 0.0f) || !(sweepRadians > 0.0f)) return 1;
    // At a radius of 0.25 or less the acos argument would drop to 0 or below, so a fixed quarter
    // turn is used.
    const float step = radius > 0.25f ? 2.0f * std::acos(1.0f - 0.25f / radius) : kPi / 2.0f;
    const float n = std::ceil(sweepRadians / std::max(step, 1e-3f));
    return static_cast<int>(std::clamp(n, 1.0f, 1024.0f));
}

// Returns the index of the new vertex. The push may reallocate m_vertices, so references into it
// do not survive this call.
int Geometry::vertex(Vec2 p, SDL_Color c) {
    SDL_Vertex v{};
    v.position = SDL_FPoint{p.x, p.y};
    v.color = c;
    v.tex_coord = SDL_FPoint{0.0f, 0.0f};
    m_vertices.push_back(v);
    return static_cast<int>(m_vertices.size()) - 1;
}

void Geometry::triangle(std::vector<int>& list, int a, int b, int c) {
    list.push_back(a);
    list.push_back(b);
    list.push_back(c);
}

// Also true when there are no solid triangles at all.
bool Geometry::solidIsOpaque() const {
    return std::all_of(m_solid.begin(), m_solid.end(),
                       [&](int i) { return m_vertices[static_cast<std::size_t>(i)].color.a == 255; });
}

void Geometry::convex(const std::vector<Vec2>& points, SDL_Color c) {
    // Drop repeated points: their edges have no direction to push the fringe along.
    m_points.clear();
    for (const Vec2& p : points) {
        // Nothing has been appended yet, so a bad point drops the whole shape and leaves the lists
        // untouched.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        if (m_points.empty() || Vec2::distance(m_points.back(), p) > 1e-4f) m_points.push_back(p);
    }
    while (m_points.size() > 1 && Vec2::distance(m_points.front(), m_points.back()) <= 1e-4f) m_points.pop_back();
    const std::size_t n = m_points.size();
    if (n < 3) return;

    // Twice the signed area. With y down it is positive for an outline that runs clockwise on
    // screen, and its sign turns the edge normals outward for either winding.
    float area2 = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2& a = m_points[i];
        const Vec2& b = m_points[(i + 1) % n];
        area2 += a.x * b.y - b.x * a.y;
    }
    if (std::fabs(area2) < 1e-6f) return;
    const float side = area2 > 0.0f ? 1.0f : -1.0f;
    auto edgeNormal = [&](std::size_t i) {
        const Vec2 d = normalized(m_points[(i + 1) % n] - m_points[i]);
        return Vec2{d.y, -d.x} * side;
    };

    const int first = static_cast<int>(m_vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 before = edgeNormal((i + n - 1) % n);
        const Vec2 after = edgeNormal(i);
        const Vec2 dir = normalized(before + after);
        const float cosHalf = before.x * dir.x + before.y * dir.y;
        // Moving a corner along the bisector by 1 / cosHalf keeps the fringe half a pixel from
        // both edges: a right angle gives 1.414, so the offset is 0.707 long, or 0.5 on each axis.
        // The limit of 4 stops sharp corners from growing long spikes.
        const float miter = std::min(cosHalf > 1e-3f ? 1.0f / cosHalf : 4.0f, 4.0f);
        const Vec2 offset = dir * (miter * kHalfFringe);
        vertex(m_points[i] - offset, c);
        vertex(m_points[i] + offset, transparent(c));
    }
    // Vertices alternate inner, outer for each point. The modulo lets index n stand for point 0,
    // which closes the outline.
    auto inner = [&](std::size_t i) { return first + static_cast<int>(2 * (i % n)); };
    auto outer = [&](std::size_t i) { return first + static_cast<int>(2 * (i % n)) + 1; };
    // Balanced triangulation: halving arcs of the outline keeps every
    // triangle's bounding box small, which is what the software renderer's
    // cost follows (a plain fan would sweep the whole shape once per triangle).
    const std::size_t third = n / 3;
    // For a square, n = 4 and third = 1: this adds 0-1-2, and the arc {2, 4} then adds 2-3-0. Arcs
    // with no point between their ends add nothing.
    triangle(m_solid, inner(0), inner(third), inner(2 * third));
    m_arcs.clear();
    m_arcs.push_back({0, third});
    m_arcs.push_back({third, 2 * third});
    m_arcs.push_back({2 * third, n});
    while (!m_arcs.empty()) {
        const auto [from, to] = m_arcs.back();
        m_arcs.pop_back();
        if (to - from < 2) continue;
        const std::size_t mid = (from + to) / 2;
        triangle(m_solid, inner(from), inner(mid), inner(to));
        m_arcs.push_back({from, mid});
        m_arcs.push_back({mid, to});
    }
    for (std::size_t i = 0; i < n; ++i) quad(m_soft, inner(i), outer(i), outer(i + 1), inner(i + 1));
}

void Geometry::ring(Vec2 centre, float outerRadius, float innerRadius, float fill, SDL_Color c) {
    if (!std::isfinite(fill) || !std::isfinite(outerRadius) || !std::isfinite(innerRadius)) return;
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0.0f || outerRadius <= 0.0f || c.a == 0) return;
    innerRadius = std::clamp(innerRadius, 0.0f, outerRadius);
    const bool whole = fill >= 0.9999f;
    const float sweep = 2.0f * kPi * fill;
    // Sized for the fringe radius, the largest one drawn. A whole circle gets at least 8 segments
    // so that tiny ones still look round.
    const int segments = std::max(whole ? 8 : 1, arcSegments(outerRadius + kHalfFringe, sweep));
    const bool pie = innerRadius <= 0.0f;

    // Four radii per step: the inner fringe, the inner and outer solid edges,
    // and the outer fringe. A ring thinner than a pixel keeps one solid radius
    // and fades by its thickness instead.
    float rSolidIn = innerRadius + kHalfFringe;
    float rSolidOut = outerRadius - kHalfFringe;
    SDL_Color solid = c;
    if (rSolidOut < rSolidIn) {
        const float thickness = outerRadius - innerRadius;
        // With radii 10 and 9.6 the solid edges would cross (10.1 and 9.5), so both become 9.8 and
        // an alpha of 255 drops to 102.
        rSolidIn = rSolidOut = pie ? 0.0f : (innerRadius + outerRadius) * 0.5f;
        solid.a = static_cast<Uint8>(std::lround(static_cast<float>(c.a) * std::clamp(thickness, 0.0f, 1.0f)));
    }
    const float rFringeIn = std::max(0.0f, innerRadius - kHalfFringe);
    const float rFringeOut = outerRadius + kHalfFringe;
    const SDL_Color clear = transparent(c);

    const int centreIndex = pie ? vertex(centre, solid) : -1;
    // A whole ring reuses step 0 as its end through the modulo in at(); a partial one needs a
    // separate last step.
    const int steps = whole ? segments : segments + 1;
    const int first = static_cast<int>(m_vertices.size());
    constexpr int kPer = 4;
    for (int k = 0; k < steps; ++k) {
        const Vec2 d = clockDirection(sweep * static_cast<float>(k) / static_cast<float>(segments));
        vertex(centre + d * rFringeIn, clear);
        vertex(centre + d * rSolidIn, solid);
        vertex(centre + d * rSolidOut, solid);
        vertex(centre + d * rFringeOut, clear);
    }
    auto at = [&](int k, int j) { return first + (k % steps) * kPer + j; };
    for (int k = 0; k < segments; ++k) {
        const int k1 = k + 1;
        if (pie) {
            triangle(m_solid, centreIndex, at(k, 2), at(k1, 2));
        } else {
            quad(m_soft, at(k, 0), at(k1, 0), at(k1, 1), at(k, 1));
            quad(m_solid, at(k, 1), at(k1, 1), at(k1, 2), at(k, 2));
        }
        quad(m_soft, at(k, 2), at(k1, 2), at(k1, 3), at(k, 3));
    }
    if (whole) return;

    // Soft straight ends of a partial ring: each solid edge fades out over a
    // pixel along the arc's tangent.
    auto cap = [&](int k, float angle, float towards) {
        const Vec2 tangent = Vec2{std::cos(angle), std::sin(angle)} * (2.0f * kHalfFringe * towards);
        const SDL_Vertex& a = m_vertices[static_cast<std::size_t>(pie ? centreIndex : at(k, 1))];
        const SDL_Vertex& b = m_vertices[static_cast<std::size_t>(at(k, 2))];
        // Positions are copied out before vertex() is called, because its push can leave a and b
        // dangling.
        const Vec2 pa{a.position.x, a.position.y};
        const Vec2 pb{b.position.x, b.position.y};
        const int ia = pie ? centreIndex : at(k, 1);
        const int ib = at(k, 2);
        const int oa = vertex(pa + tangent, clear);
        const int ob = vertex(pb + tangent, clear);
        quad(m_soft, ia, ib, ob, oa);
    };
    // The signs point each cap away from the filled sweep: backwards at the start, forwards at the
    // end.
    cap(0, 0.0f, -1.0f);
    cap(segments, sweep, 1.0f);
}

void Geometry::roundedRect(const eng::Rect& r, float radius, SDL_Color c) {
    if (!(r.w > 0.0f) || !(r.h > 0.0f)) return;
    // Limiting the radius to half the shorter side keeps the corners from overlapping. At that
    // limit neighbouring arcs meet in the same point, and convex() drops the duplicate.
    radius = std::clamp(std::isfinite(radius) ? radius : 0.0f, 0.0f, std::min(r.w, r.h) * 0.5f);
    std::vector<Vec2> outline;
    if (radius < kHalfFringe) {
        outline = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
        convex(outline, c);
        return;
    }
    const int perCorner = std::max(2, arcSegments(radius, kPi * 0.5f));
    const Vec2 centres[4] = {{r.x + radius, r.y + radius},
                             {r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius}};
    // Each corner starts where the previous one ended, beginning at the left edge, so the points
    // run clockwise on screen as one outline.
    const float starts[4] = {kPi, 1.5f * kPi, 0.0f, 0.5f * kPi};
    outline.reserve(static_cast<std::size_t>(4 * (perCorner + 1)));
    for (int corner = 0; corner < 4; ++corner) {
        for (int k = 0; k <= perCorner; ++k) {
            const float a = starts[corner] + 0.5f * kPi * static_cast<float>(k) / static_cast<float>(perCorner);
            outline.push_back(centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    }
    convex(outline, c);
}

void Geometry::line(Vec2 a, Vec2 b, float thickness, SDL_Color c) {
    const Vec2 d = b - a;
    const float len = d.length();
    if (!(len > 1e-4f) || !(thickness > 0.0f) || !std::isfinite(len)) return;
    // A hairline keeps a pixel's width and fades instead of vanishing.
    if (thickness < 1.0f) {
        c.a = static_cast<Uint8>(std::lround(static_cast<float>(c.a) * thickness));
        thickness = 1.0f;
    }
    // Perpendicular to the segment and half the thickness long; dividing by len normalises d in
    // the same step.
    const Vec2 n = Vec2{-d.y, d.x} * (0.5f * thickness / len);
    convex({a + n, b + n, b - n, a - n}, c);
}

} // namespace sdl
