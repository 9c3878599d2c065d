#pragma once
// One frame's walk of the UI: every canvas in drawing order, each hierarchy
// depth first in sibling order, flattened into the list of graphics to draw
// (with their screen rectangles, rotation, group alpha and flags) and the
// mask clips around them. Drawing runs it forwards; raycasts run it backwards
// (last drawn = topmost). Built afresh for each use, reusing its storage.
//
// Pointers in the list are valid until the UI structure changes (a UI
// component is created or destroyed): check isCurrent() before reuse.
#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIStructure.h"

namespace eng {

class Canvas;
class UIGraphic;
class Outline;

class UIDrawList final {
public:
    struct Item {
        enum class Kind : uint8_t { Graphic, PushClip, PopClip };
        Kind kind = Kind::Graphic;
        bool blocksRaycasts = true;  // no CanvasGroup above stops raycasts
        bool interactable = true;    // no CanvasGroup above refuses presses
        bool rotated = false;
        int clip = -1;               // index into clips() limiting this item, -1 none
        UIGraphic* graphic = nullptr;
        Outline* outline = nullptr;
        RectTransform* rect = nullptr;
        const Canvas* canvas = nullptr;
        Affine2D toScreen;           // local (pivot space) -> screen pixels
        Rect local;
        Rect screen;                 // unrotated rectangle on screen about the mapped centre
        Rect bounds;                 // axis-aligned bounds on screen, rotation applied
        float degrees = 0.0f;
        Vec2 pixelScale{1, 1};
        float alpha = 1.0f;
    };

    // `canvases` in drawing order (root canvases only).
    void build(const std::vector<Canvas*>& canvases);
    [[nodiscard]] bool isCurrent() const { return m_structure == UIStructure::structure(); }

    [[nodiscard]] const std::vector<Item>& items() const { return m_items; }
    [[nodiscard]] const std::vector<Rect>& clips() const { return m_clips; }
    // The topmost item whose graphic catches the pointer at `screenPixel`, or nullptr.
    [[nodiscard]] const Item* raycast(Vec2 screenPixel) const;
    // Draws every item in order; graphics lying wholly outside the renderer's
    // surface are left out.
    void draw(IRenderer& renderer) const;
    // How many graphics the last draw left out for lying off the surface.
    [[nodiscard]] std::size_t culledLastDraw() const { return m_culled; }

private:
    void visit(RectTransform& rt, const RectSpace& space, float alpha, bool blocks, bool interactable, int clip);

    std::vector<Item> m_items;
    std::vector<Rect> m_clips;
    const Canvas* m_canvas = nullptr;
    Affine2D m_canvasToScreen;
    uint64_t m_structure = 0;
    mutable std::size_t m_culled = 0;
};

} // namespace eng
