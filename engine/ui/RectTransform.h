#pragma once
// The layout rectangle of a UI object. Every object of a UI (the Canvas's own
// object included) carries one; objects without one, and everything below
// them, are not part of the UI.
//
// Layout, in the parent's rectangle (canvas units, y up):
//   - the anchors are fractions (0..1) of the parent's rectangle; when
//     anchorMin == anchorMax the rectangle hangs at one point, otherwise it
//     stretches with the parent between the two anchor points;
//   - size = (anchorMax - anchorMin) * parent size + sizeDelta;
//   - the pivot (0..1 of this rectangle) sits at the reference point
//     lerp(anchorMin, anchorMax, pivot) moved by anchoredPosition (plus the
//     Transform's localPosition x/y, so tweens and animation offset tracks
//     move UI objects).
// The object's Transform localScale then scales the rectangle and everything
// below it about the pivot (pop animations), and localEulerAngles z rotates
// it about the pivot. Only sprites are drawn rotated; shapes and texts are
// drawn unrotated about the same centre (hits follow the rotated rectangle).
// Mirroring (negative scale) is not drawn. World-space calls on the Transform
// (position(), setPosition()) mean nothing for UI objects: use
// setPositionOnCanvas() instead.
//
// UI components (Canvas, Image, Text, Button, ...) add a RectTransform when
// they wake if their object has none, so `RectTransform::of(object)` is the
// way to reach it: a second RectTransform added by hand would be ignored.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace eng {

class Canvas;
class CanvasGroup;
class Outline;
class RectMask;
class UIGraphic;
class UIDrawList;

// Where a rectangle lies: its local space has the pivot at the origin (canvas
// units, y up); toCanvas maps local points to canvas points.
struct RectSpace final {
    Affine2D toCanvas;
    Rect local;
};

class RectTransform final : public Component {
public:
    RectTransform();
    ~RectTransform() override;

    // The object's RectTransform, added when it has none.
    static RectTransform& of(GameObject& object);

    [[nodiscard]] Vec2 anchorMin() const { return m_anchorMin; }
    [[nodiscard]] Vec2 anchorMax() const { return m_anchorMax; }
    [[nodiscard]] Vec2 pivot() const { return m_pivot; }
    [[nodiscard]] Vec2 anchoredPosition() const { return m_anchoredPosition; }
    [[nodiscard]] Vec2 sizeDelta() const { return m_sizeDelta; }
    RectTransform& setAnchorMin(Vec2 a) {
        m_anchorMin = a;
        return *this;
    }
    RectTransform& setAnchorMax(Vec2 a) {
        m_anchorMax = a;
        return *this;
    }
    RectTransform& setAnchors(Vec2 min, Vec2 max) {
        m_anchorMin = min;
        m_anchorMax = max;
        return *this;
    }
    RectTransform& setPivot(Vec2 p) {
        m_pivot = p;
        return *this;
    }
    RectTransform& setAnchoredPosition(Vec2 p) {
        m_anchoredPosition = p;
        return *this;
    }
    RectTransform& setSizeDelta(Vec2 s) {
        m_sizeDelta = s;
        return *this;
    }
    // Anchors and pivot at one point of the parent (e.g. {0, 1} top-left),
    // `size` big, `position` away from that point.
    RectTransform& place(Vec2 anchorAndPivot, Vec2 position, Vec2 size);
    // Fills the parent less the given insets (canvas units).
    RectTransform& stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    // Keeps anchors and pivot; sets sizeDelta so the rectangle has this size now.
    RectTransform& setSize(Vec2 size);

    // ---- Layout results (computed on demand from the hierarchy).
    // Size in canvas units before any scale.
    [[nodiscard]] Vec2 size() const;
    // The rectangle in its local space (x, y the lower-left corner relative to the pivot).
    [[nodiscard]] Rect rect() const;
    [[nodiscard]] RectSpace space() const;
    // Axis-aligned bounds on the canvas (canvas units, y up), scales and rotations applied.
    [[nodiscard]] Rect canvasRect() const;
    // Axis-aligned bounds on the screen (pixels, top-left corner, y down).
    [[nodiscard]] Rect screenRect() const;
    // The pivot's canvas point; setting it moves anchoredPosition.
    [[nodiscard]] Vec2 positionOnCanvas() const;
    void setPositionOnCanvas(Vec2 canvasPoint);
    // A screen pixel in this rectangle's local space, and whether it falls inside.
    [[nodiscard]] Vec2 screenToLocal(Vec2 screenPixel) const;
    [[nodiscard]] bool containsScreenPoint(Vec2 screenPixel) const;
    // The root canvas this rectangle belongs to, or nullptr outside any canvas.
    [[nodiscard]] const Canvas* canvas() const;

    // This rectangle's placement inside a parent rectangle placed at `parent`.
    [[nodiscard]] RectSpace childSpace(const RectSpace& parent) const;

    void awake() override;

private:
    friend class UIDrawList;

    // What the UI walk needs from this object, refreshed when UIStructure moves
    // or the children change.
    struct NodeCache {
        uint64_t structure = 0;
        UIGraphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        RectMask* mask = nullptr;
        Outline* outline = nullptr;
        std::vector<const GameObject*> childObjects;
        std::vector<RectTransform*> children; // nullptr: a child outside the UI
        std::vector<uint64_t> warned;         // children already reported as outside the UI
    };
    NodeCache& nodeCache();
    // Where this rectangle hangs: looked up once, again only when a UI
    // component comes or goes (UIStructure) or the tree changes.
    struct CanvasLinks {
        uint64_t structure = 0;
        uint64_t hierarchy = 0;
        const Canvas* root = nullptr;           // the root canvas above, nullptr outside any
        const Canvas* own = nullptr;            // this object's Canvas when it is a root canvas
        const RectTransform* parent = nullptr;  // the parent's rectangle
        const Canvas* parentCanvas = nullptr;   // the parent's Canvas when the parent is a root canvas without a rectangle
    };
    [[nodiscard]] const CanvasLinks& links() const;
    [[nodiscard]] RectSpace parentSpace() const;

    mutable CanvasLinks m_links;
    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition{};
    Vec2 m_sizeDelta{100.0f, 100.0f};
    NodeCache m_cache;
};

// Axis-aligned bounds of a local rectangle mapped by `m`.
[[nodiscard]] Rect transformedBounds(const Affine2D& m, const Rect& local);
// The overlap of two rectangles (empty, not negative, when they miss).
[[nodiscard]] Rect intersectRects(const Rect& a, const Rect& b);

} // namespace eng
