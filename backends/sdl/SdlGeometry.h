#pragma once
// Triangle lists for the drawn shapes (SDL_RenderGeometry). Every edge gets a
// one-pixel soft fringe that fades to transparent, centred on the true edge, so
// shapes look anti-aliased on any SDL renderer, the software one included.
//
// The solid inside and the soft fringe are kept as two index lists over the
// same vertices: an opaque inside can then be drawn without blending, which
// SDL's software renderer does directly instead of through a scratch surface
// per triangle (many times faster for large shapes).
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"

namespace sdl {

class Geometry final {
public:
    void clear() {
        m_vertices.clear();
        m_solid.clear();
        m_soft.clear();
    }
    [[nodiscard]] bool empty() const { return m_solid.empty() && m_soft.empty(); }
    [[nodiscard]] const std::vector<SDL_Vertex>& vertices() const { return m_vertices; }
    // Triangles of the inside, and of the fringes.
    [[nodiscard]] const std::vector<int>& solidIndices() const { return m_solid; }
    [[nodiscard]] const std::vector<int>& softIndices() const { return m_soft; }
    // True when every vertex of the inside is fully opaque.
    [[nodiscard]] bool solidIsOpaque() const;

    // A convex polygon, points in order (either winding).
    void convex(const std::vector<eng::Vec2>& points, SDL_Color c);
    // A ring (or, with inner 0, a pie) from 12 o'clock, clockwise on screen,
    // covering `fill` (0..1) of the circle.
    void ring(eng::Vec2 centre, float outerRadius, float innerRadius, float fill, SDL_Color c);
    void circle(eng::Vec2 centre, float radius, SDL_Color c) { ring(centre, radius, 0.0f, 1.0f, c); }
    void roundedRect(const eng::Rect& r, float radius, SDL_Color c);
    // A segment `thickness` pixels wide with square ends at a and b.
    void line(eng::Vec2 a, eng::Vec2 b, float thickness, SDL_Color c);

    // Segments an arc of this radius and sweep (radians) needs so that no chord
    // strays more than a quarter pixel from the true curve.
    [[nodiscard]] static int arcSegments(float radius, float sweepRadians);

private:
    int vertex(eng::Vec2 p, SDL_Color c);
    void triangle(std::vector<int>& list, int a, int b, int c);
    void quad(std::vector<int>& list, int a, int b, int c, int d) {
        triangle(list, a, b, c);
        triangle(list, a, c, d);
    }

    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_solid;
    std::vector<int> m_soft;
    std::vector<eng::Vec2> m_points;
    std::vector<std::pair<std::size_t, std::size_t>> m_arcs;
};

} // namespace sdl
