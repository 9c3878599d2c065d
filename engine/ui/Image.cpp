/*
 * Draws an image as a ring or pie, as a horizontally clipped body, or whole. drawUI chooses among
 * these by fill method, and drawBody then prefers the sprite over the flat shape. hitTest does not
 * look at the fill amount, so a bar that is 10% full still takes the pointer over its whole width.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {

Image& Image::setFillAmount(float amount) {
    m_fillAmount = std::isfinite(amount) ? clamp01(amount) : 1.0f;
    return *this;
}

void Image::drawUI(IRenderer& renderer, const UIDrawArgs& args) {
    const Color c = drawColor(args);
    if (c.a <= 0.0f) return;
    const Rect& r = args.screen;

    if (m_fillMethod == FillMethod::Radial360) {
        if (m_fillAmount <= 0.0f) return;
        const float outer = std::min(r.w, r.h) * 0.5f;
        const float px = std::min(args.pixelScale.x, args.pixelScale.y);
        // With a 100 by 80 rectangle, scale 2 and thickness 10, outer is 40 and inner is 40 - 20 =
        // 20. A thickness beyond the radius gives inner 0.
        const float inner = m_ringThickness > 0.0f ? std::max(0.0f, outer - m_ringThickness * px) : 0.0f;
        renderer.fillRing(r.center(), outer, inner, m_fillAmount, c);
        return;
    }
    if (m_fillMethod == FillMethod::Horizontal && m_fillAmount < 1.0f) {
        if (m_fillAmount <= 0.0f) return;
        Rect shown = r;
        shown.w = r.w * m_fillAmount;
        if (m_fillOrigin == FillOrigin::Right) shown.x = r.x + r.w - shown.w;
        // The fill region is cut to the mask's clip as well, so the full-width body drawn next
        // shows only where both allow it.
        renderer.pushClip(args.clip != nullptr ? intersectRects(shown, *args.clip) : shown);
        drawBody(renderer, r, args, c);
        renderer.popClip();
        return;
    }
    drawBody(renderer, r, args, c);
}

void Image::drawBody(IRenderer& renderer, const Rect& r, const UIDrawArgs& args, Color c) const {
    if (!m_sprite.empty()) {
        renderer.drawImage(m_sprite, r, args.degrees, c);
        return;
    }
    switch (m_shape) {
    case Shape::Rectangle: renderer.fillRect(r, c); break;
    case Shape::RoundedRectangle: {
        const float px = std::min(args.pixelScale.x, args.pixelScale.y);
        // Capped at half the shorter side: 30 pixels on a 100 by 40 rectangle becomes 20.
        const float radius = std::min(m_cornerRadius * px, std::min(r.w, r.h) * 0.5f);
        renderer.fillRoundedRect(r, radius, c);
        break;
    }
    case Shape::Circle: renderer.fillCircle(r.center(), std::min(r.w, r.h) * 0.5f, c); break;
    }
}

bool Image::hitTest(Vec2 local, const Rect& localRect) const {
    if (!localRect.contains(local)) return false;
    const bool round = m_fillMethod == FillMethod::Radial360 || (m_sprite.empty() && m_shape == Shape::Circle);
    if (!round) return true;
    const Vec2 d = local - localRect.center();
    const float radius = std::min(localRect.w, localRect.h) * 0.5f;
    return d.x * d.x + d.y * d.y <= radius * radius;
}

} // namespace eng
