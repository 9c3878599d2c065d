/*
 * Fits shapes and images placed by an affine matrix to the renderer's simpler calls. fill tries
 * the direct circle, rectangle and rounded rectangle calls first; otherwise it builds an outline
 * in local units, maps it to pixels and passes it to fillConvex, which cuts it into horizontal
 * spans. image instead splits the matrix into a size, an angle and a mirror flag. Local y points
 * up and screen y down, so corners change places on the way and bounds have to be found again
 * after mapping.
 */
#include "engine/world/WorldShapes.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr int kCornerSegments = 8;
constexpr int kEllipseSegments = 48;

float len(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

void roundedOutline(const Rect& r, float radius, std::vector<Vec2>& out) {
    const float rad = std::min({radius, r.w * 0.5f, r.h * 0.5f});
    const Vec2 centres[4] = {{r.x + r.w - rad, r.y + rad}, {r.x + r.w - rad, r.y + r.h - rad}, {r.x + rad, r.y + r.h - rad},
                             {r.x + rad, r.y + rad}};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -0.5f * kPi + static_cast<float>(corner) * 0.5f * kPi;
        for (int i = 0; i <= kCornerSegments; ++i) {
            const float t = start + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(kCornerSegments);
            out.push_back({centres[corner].x + rad * std::cos(t), centres[corner].y + rad * std::sin(t)});
        }
    }
}

void ellipseOutline(const Rect& r, std::vector<Vec2>& out) {
    const Vec2 c = r.center();
    // Stops one step short of the full turn, since fillConvex joins the last point to the first.
    for (int i = 0; i < kEllipseSegments; ++i) {
        const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(kEllipseSegments);
        out.push_back({c.x + 0.5f * r.w * std::cos(t), c.y + 0.5f * r.h * std::sin(t)});
    }
}
} // namespace

Rect WorldShapes::screenBounds(const Affine2D& m, const Rect& local) {
    const Vec2 p[4] = {m.apply({local.x, local.y}), m.apply({local.x + local.w, local.y}),
                       m.apply({local.x + local.w, local.y + local.h}), m.apply({local.x, local.y + local.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void WorldShapes::fill(IRenderer& r, SpriteShape shape, const Affine2D& toScreen, const Rect& local, float cornerRadius, Color c) {
    const Vec2 col0{toScreen.a, toScreen.b};
    const Vec2 col1{toScreen.c, toScreen.d};
    const float s0 = len(col0);
    const float s1 = len(col1);
    if (s0 * local.w <= 1e-4f || s1 * local.h <= 1e-4f) return;
    constexpr float eps = 1e-4f;
    // True for turns of 0, 90, 180 or 270 degrees, within a small tolerance; the bounds of the
    // mapped corners are then the rectangle itself.
    const bool axisAligned = (std::fabs(col0.y) <= eps * s0 && std::fabs(col1.x) <= eps * s1) ||
                             (std::fabs(col0.x) <= eps * s0 && std::fabs(col1.y) <= eps * s1);
    const bool orthogonal = std::fabs(col0.x * col1.x + col0.y * col1.y) <= eps * s0 * s1;
    const float pixelRadius = cornerRadius * std::min(s0, s1);

    // A circle may be turned freely here as long as its axes are perpendicular and its pixel width
    // and height differ by at most 0.5; sizes 40 and 40.4 give the mean radius 20.1.
    if (shape == SpriteShape::Circle && orthogonal && std::fabs(s0 * local.w - s1 * local.h) <= 0.5f) {
        r.fillCircle(toScreen.apply(local.center()), 0.25f * (s0 * local.w + s1 * local.h), c);
        return;
    }
    if (axisAligned) {
        const Rect px = screenBounds(toScreen, local);
        switch (shape) {
        case SpriteShape::Image:
        case SpriteShape::Rectangle: r.fillRect(px, c); return;
        case SpriteShape::RoundedRectangle: {
            const float rad = std::min(pixelRadius, 0.5f * std::min(px.w, px.h));
            if (rad > 0.0f) {
                r.fillRoundedRect(px, rad, c);
            } else {
                r.fillRect(px, c);
            }
            return;
        }
        case SpriteShape::Circle: break; // an ellipse: spans below
        }
    }
    // Turned shapes and ellipses become spans, which only matter where pixels are made.
    if (!r.drawsPixels()) return;
    std::vector<Vec2> outline;
    switch (shape) {
    case SpriteShape::Image:
    case SpriteShape::Rectangle:
        outline = {{local.x, local.y}, {local.x + local.w, local.y}, {local.x + local.w, local.y + local.h}, {local.x, local.y + local.h}};
        break;
    case SpriteShape::RoundedRectangle: roundedOutline(local, cornerRadius, outline); break;
    case SpriteShape::Circle: ellipseOutline(local, outline); break;
    }
    // An affine map keeps a convex outline convex, which fillConvex relies on.
    for (Vec2& p : outline) p = toScreen.apply(p);
    fillConvex(r, outline, c);
}

void WorldShapes::image(IRenderer& r, const std::string& path, const Affine2D& toScreen, const Rect& local, bool mirrored,
                        Color tint) {
    Vec2 col0{toScreen.a, toScreen.b};
    const Vec2 col1{toScreen.c, toScreen.d};
    const float w = len(col0) * local.w;
    const float h = len(col1) * local.h;
    if (w <= 1e-4f || h <= 1e-4f) return;
    // Screen y points down, so an unmirrored world maps with a negative determinant.
    if (toScreen.a * toScreen.d - toScreen.b * toScreen.c > 0.0f) {
        // A positive determinant means the transform itself mirrors, as a negative x scale does.
        // Turning the x axis back and toggling the flag moves that into the mirror flag, so a
        // flipped sprite under such a scale comes out unmirrored.
        col0 = -col0;
        mirrored = !mirrored;
    }
    // Negating y undoes the downward screen axis: an x axis pointing up the screen, (0, -100),
    // gives 90 degrees.
    const float degrees = std::atan2(-col0.y, col0.x) * kRad2Deg;
    const Vec2 centre = toScreen.apply(local.center());
    const Rect dest{centre.x - 0.5f * w, centre.y - 0.5f * h, w, h};
    if (mirrored) {
        r.drawImageMirrored(path, dest, degrees, tint);
    } else {
        r.drawImage(path, dest, degrees, tint);
    }
}

void WorldShapes::fillConvex(IRenderer& r, const std::vector<Vec2>& points, Color c) {
    if (points.size() < 3) return;
    float y0 = points[0].y, y1 = points[0].y;
    for (const Vec2& p : points) {
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    const float top = std::floor(y0);
    const float rows = std::ceil(y1) - top;
    if (rows <= 0.0f) return;
    // 2500 rows need ceil(2500 / 1024) = 3 pixels per span, which keeps the count within kMaxRows;
    // up to 1024 rows the step stays 1.
    const float step = std::max(1.0f, std::ceil(rows / static_cast<float>(kMaxRows)));
    const std::size_t n = points.size();
    // One call for all of a shape's spans: a street frame has thousands of them.
    static thread_local std::vector<Rect> spans;
    spans.clear();
    for (float y = top; y < y1; y += step) {
        // Samples mid-row, held inside the polygon: with y0 at 10.7 the first row's middle, 10.5,
        // would miss the outline, so 10.7 is used.
        const float yc = std::clamp(y + 0.5f * step, y0, y1);
        float xl = 0.0f, xr = 0.0f;
        bool any = false;
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 a = points[i];
            const Vec2 b = points[(i + 1) % n];
            // Edges that merely touch the sampled line still count; a shared corner is then seen
            // twice, which min and max absorb.
            if ((yc < a.y && yc < b.y) || (yc > a.y && yc > b.y)) continue;
            float xs[2];
            int count = 0;
            // A level edge that got this far lies on the sampled line, so both ends count; the
            // division below would be by zero.
            if (a.y == b.y) {
                xs[count++] = a.x;
                xs[count++] = b.x;
            } else {
                xs[count++] = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
            }
            for (int k = 0; k < count; ++k) {
                if (!any) {
                    xl = xr = xs[k];
                    any = true;
                } else {
                    xl = std::min(xl, xs[k]);
                    xr = std::max(xr, xs[k]);
                }
            }
        }
        if (any && xr > xl) spans.push_back({xl, y, xr - xl, step});
    }
    if (!spans.empty()) r.fillRects(spans.data(), spans.size(), c);
}

} // namespace eng
