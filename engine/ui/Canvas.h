#pragma once
// The root of a UI: a screen-space overlay drawn over the world, in canvas
// units of a reference resolution that is scaled to fit the screen.
//
// Coordinate systems:
//   canvas  units of the reference resolution, origin bottom-left, y up; the
//           canvas covers (0, 0) .. size() and size() follows the screen's
//           aspect ratio
//   screen  pixels of eng::Screen, origin top-left, y down (as eng::Input and
//           eng::IRenderer use)
//
// Scale with screen size: the scale factor blends the width ratio
// (screen / reference) and the height ratio geometrically by
// matchWidthOrHeight (0 = follow the width, 1 = follow the height), so a
// 1280x720 reference on a 2560x1440 screen has scale 2 whatever the match.
//
// Canvases draw in ascending sortingOrder (ties: the order in which they were
// enabled), each one over the ones before. A Canvas on an object below another
// Canvas is part of the outer one (its own settings are ignored).
//
// The Canvas adds a RectTransform to its object when it wakes if there is
// none; that rectangle always covers the whole canvas.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace eng {

struct RectSpace;

class Canvas final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    Canvas();
    ~Canvas() override;

    [[nodiscard]] ScaleMode scaleMode() const { return m_scaleMode; }
    Canvas& setScaleMode(ScaleMode mode) {
        m_scaleMode = mode;
        return *this;
    }
    [[nodiscard]] Vec2 referenceResolution() const { return m_reference; }
    // Sides <= 0 are refused (logged).
    Canvas& setReferenceResolution(Vec2 resolution);
    [[nodiscard]] float matchWidthOrHeight() const { return m_match; }
    // Clamped to 0..1.
    Canvas& setMatchWidthOrHeight(float match);
    // Used by ConstantPixelSize (canvas units per pixel = 1 / factor); <= 0 refused.
    Canvas& setConstantScaleFactor(float factor);
    [[nodiscard]] int sortingOrder() const { return m_sortingOrder; }
    Canvas& setSortingOrder(int order) {
        m_sortingOrder = order;
        return *this;
    }

    // Screen pixels per canvas unit for the current screen size.
    [[nodiscard]] float scaleFactor() const;
    // The canvas in canvas units: the screen size divided by the scale factor.
    [[nodiscard]] Vec2 size() const;
    [[nodiscard]] Vec2 screenToCanvas(Vec2 screenPixel) const;
    [[nodiscard]] Vec2 canvasToScreen(Vec2 canvasPoint) const;
    // The same mapping as a matrix (canvas point -> screen pixel).
    [[nodiscard]] Affine2D canvasToScreenMatrix() const;

    // False for a Canvas below another Canvas.
    [[nodiscard]] bool isRootCanvas() const;
    // The outermost Canvas on this object or above it (this one when root).
    [[nodiscard]] const Canvas& rootCanvas() const;
    // The placement of the canvas's own rectangle (the whole canvas).
    [[nodiscard]] RectSpace rootSpace() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    // The outermost Canvas, looked up again only when a UI component comes or
    // goes or the tree changes (every element's layout asks for it).
    mutable const Canvas* m_root = nullptr;
    mutable uint64_t m_rootStructure = 0;
    mutable uint64_t m_rootHierarchy = 0;
    ScaleMode m_scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 m_reference{1280.0f, 720.0f};
    float m_match = 0.5f;
    float m_constantScale = 1.0f;
    int m_sortingOrder = 0;
};

} // namespace eng
