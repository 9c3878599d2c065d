#pragma once
// Base of the UI's drawn elements (Image, Text). It adds to eng::Graphic what
// the UI needs: whether the element catches the pointer, a tint that buttons
// set for their pressed and disabled looks (kept apart from the colour so it
// never fights an animation or fade of the colour), and the drawing hook the
// UI render system calls.
//
// Drawn colour = color() * stateTint(), its alpha multiplied by the alpha of
// every enabled CanvasGroup above (and on) the object. Hidden graphics
// (setVisible(false)) neither draw nor catch the pointer; a graphic with
// alpha 0 still catches it (an invisible hit area), unless a CanvasGroup
// above stops raycasts.
#include "engine/render/Graphic.h"
#include "engine/render/Renderer.h"

namespace eng {

struct Affine2D;

// Everything a graphic needs to draw itself this frame.
struct UIDrawArgs final {
    Rect screen;            // the rectangle on screen, pixels (unrotated bounds about its centre)
    float degrees = 0.0f;   // rotation about the rectangle's centre, counter-clockwise on screen
    Vec2 pixelScale{1, 1};  // screen pixels per canvas unit of this element, per axis
    float alpha = 1.0f;     // product of the canvas groups above
    const Rect* clip = nullptr;    // the active mask rectangle (screen pixels), if any
    const Color* color = nullptr;  // replaces the graphic's colour (outline copies)
};

class UIGraphic : public Graphic {
public:
    UIGraphic();
    ~UIGraphic() override;

    [[nodiscard]] bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool on) { m_raycastTarget = on; }
    [[nodiscard]] Color stateTint() const { return m_stateTint; }
    void setStateTint(Color c) { m_stateTint = c; }

    // The colour to draw with for these arguments (alpha already multiplied).
    [[nodiscard]] Color drawColor(const UIDrawArgs& args) const {
        Color c = args.color != nullptr ? *args.color : color() * m_stateTint;
        c.a *= args.alpha;
        return c;
    }
    virtual void drawUI(IRenderer& renderer, const UIDrawArgs& args) = 0;
    // Whether a point of the local rectangle (pivot-relative, canvas units) hits
    // the drawn shape; the rectangle itself by default.
    [[nodiscard]] virtual bool hitTest(Vec2 local, const Rect& localRect) const { return localRect.contains(local); }

    void awake() override;

private:
    bool m_raycastTarget = true;
    Color m_stateTint = Color::white();
};

} // namespace eng
