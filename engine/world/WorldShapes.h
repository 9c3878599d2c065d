#pragma once
// Drawing of world sprites through IRenderer, which only knows axis-aligned
// shapes and rotated images: a shape that is turned or stretched into an
// ellipse is filled as horizontal spans of its outline polygon.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/world/SpriteShape.h"

namespace eng {

class WorldShapes final {
public:
    // Fills `shape` covering `local` (x, y its lower-left corner, y up) mapped
    // to screen pixels by `toScreen`. An Image shape fills as a rectangle.
    // `cornerRadius` (local units) is used by RoundedRectangle.
    // The screen rectangle that holds `local` once placed by `toScreen`.
    [[nodiscard]] static Rect screenBounds(const Affine2D& toScreen, const Rect& local);
    static void fill(IRenderer& r, SpriteShape shape, const Affine2D& toScreen, const Rect& local, float cornerRadius, Color c);
    // Draws an image covering `local`; `mirrored` flips it left to right.
    static void image(IRenderer& r, const std::string& path, const Affine2D& toScreen, const Rect& local, bool mirrored,
                      Color tint);
    // Fills a convex polygon given in screen pixels as horizontal spans, all
    // handed to the renderer at once.
    static void fillConvex(IRenderer& r, const std::vector<Vec2>& points, Color c);

    // Rows a filled polygon is cut into at most (very tall shapes use thicker rows).
    static constexpr int kMaxRows = 1024;
};

} // namespace eng
