#pragma once
// A UI image: a sprite (PNG path below the content root) stretched over the
// rectangle, or, with no sprite, a flat-colour shape. The Graphic colour tints
// the sprite or is the shape's colour.
//
// Fills (fillAmount 0..1):
//   None        the whole image
//   Horizontal  the part from the fill origin's side (left or right) covering
//               fillAmount of the width; the rest is clipped away, so a sprite
//               is cut, not squeezed
//   Radial360   a ring from 12 o'clock clockwise covering fillAmount of the
//               circle, centred in the rectangle with the smaller half-side as
//               its outer radius and `ringThickness` (canvas units) as its
//               width; thickness 0 fills a pie. A radial fill is a drawn
//               shape: the sprite is not used.
#include <string>

#include "engine/ui/UIGraphic.h"

namespace eng {

class Image final : public UIGraphic {
public:
    enum class Shape { Rectangle, RoundedRectangle, Circle };
    enum class FillMethod { None, Horizontal, Radial360 };
    enum class FillOrigin { Left, Right };

    [[nodiscard]] const std::string& sprite() const { return m_sprite; }
    // Empty: draw the shape in the flat colour.
    Image& setSprite(std::string path) {
        m_sprite = std::move(path);
        return *this;
    }
    [[nodiscard]] Shape shape() const { return m_shape; }
    Image& setShape(Shape s) {
        m_shape = s;
        return *this;
    }
    // Corner radius of RoundedRectangle, canvas units.
    [[nodiscard]] float cornerRadius() const { return m_cornerRadius; }
    Image& setCornerRadius(float r) {
        m_cornerRadius = r < 0.0f ? 0.0f : r;
        return *this;
    }
    [[nodiscard]] FillMethod fillMethod() const { return m_fillMethod; }
    Image& setFillMethod(FillMethod m) {
        m_fillMethod = m;
        return *this;
    }
    [[nodiscard]] FillOrigin fillOrigin() const { return m_fillOrigin; }
    Image& setFillOrigin(FillOrigin o) {
        m_fillOrigin = o;
        return *this;
    }
    [[nodiscard]] float fillAmount() const { return m_fillAmount; }
    // Clamped to 0..1.
    Image& setFillAmount(float amount);
    [[nodiscard]] float ringThickness() const { return m_ringThickness; }
    Image& setRingThickness(float t) {
        m_ringThickness = t < 0.0f ? 0.0f : t;
        return *this;
    }

    void drawUI(IRenderer& renderer, const UIDrawArgs& args) override;
    [[nodiscard]] bool hitTest(Vec2 local, const Rect& localRect) const override;

private:
    void drawBody(IRenderer& renderer, const Rect& r, const UIDrawArgs& args, Color c) const;

    std::string m_sprite;
    Shape m_shape = Shape::Rectangle;
    float m_cornerRadius = 8.0f;
    FillMethod m_fillMethod = FillMethod::None;
    FillOrigin m_fillOrigin = FillOrigin::Left;
    float m_fillAmount = 1.0f;
    float m_ringThickness = 0.0f;
};

} // namespace eng
