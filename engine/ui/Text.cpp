/*
 * Breaks text into lines and draws them one by one. drawUI keeps its layout between calls and
 * rebuilds it when the text, pixel size, renderer or, with wrapping on, the width changes. The
 * preferred-size methods build a temporary layout instead, measuring in scaled pixels and dividing
 * back to canvas units, so they leave the drawing layout untouched.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderSystem.h"

namespace eng {

Text& Text::setText(std::string utf8) {
    if (utf8 != m_text) {
        m_text = std::move(utf8);
        m_layoutValid = false;
    }
    return *this;
}

Text& Text::setFontSize(float size) {
    // The negated comparison also refuses NaN; the previous size is kept.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Log::warning("Text: font size " + std::to_string(size) + " refused on '" +
                     gameObject().name() + "' (must be > 0)");
        return *this;
    }
    m_fontSize = size;
    return *this;
}

float Text::canvasScale() const {
    const GameObject& go = gameObject();
    if (const auto* rt = go.getComponent<RectTransform>()) {
        if (const Canvas* c = rt->canvas()) return c->scaleFactor();
    }
    return 1.0f;
}

float Text::preferredWidth() const {
    const float s = canvasScale();
    TextLayout layout;
    layout.build(UIRenderSystem::textMeasurer(), m_text, m_fontSize * s, 0.0f, false);
    return layout.maxLineWidth() / s;
}

float Text::preferredHeight() const {
    const float s = canvasScale();
    float width = 0.0f;
    if (const auto* rt = gameObject().getComponent<RectTransform>()) width = rt->size().x * s;
    TextLayout layout;
    layout.build(UIRenderSystem::textMeasurer(), m_text, m_fontSize * s, width, m_wrap, m_rtl);
    return static_cast<float>(layout.lines().size()) * layout.lineHeight() * m_lineSpacing / s;
}

void Text::drawUI(IRenderer& renderer, const UIDrawArgs& args) {
    if (m_text.empty()) return;
    const Color c = drawColor(args);
    if (c.a <= 0.0f) return;
    const Rect& r = args.screen;
    const float px = m_fontSize * args.pixelScale.y;
    if (!m_layoutValid || px != m_layoutPixelSize || (m_wrap && r.w != m_layoutWidth) || m_layoutMeasurer != &renderer) {
        m_layout.build(renderer, m_text, px, r.w, m_wrap, m_rtl);
        m_layoutValid = true;
        m_layoutPixelSize = px;
        m_layoutWidth = r.w;
        m_layoutMeasurer = &renderer;
    }

    const float lineH = m_layout.lineHeight() * m_lineSpacing;
    const float total = lineH * static_cast<float>(m_layout.lines().size());
    float y = r.y;
    // A 60 pixel block in a height of 100 starts 20 down; a block taller than the rectangle gets a
    // negative offset and spills equally past both edges.
    if (m_valign == VAlign::Middle) y = r.y + (r.h - total) * 0.5f;
    if (m_valign == VAlign::Bottom) y = r.y + r.h - total;

    TextStyle style;
    style.size = px;
    style.color = c;
    style.align = m_align == Align::Left ? -1 : (m_align == Align::Right ? 1 : 0);
    style.valign = 0;
    style.lineSpacing = 1.0f;
    style.wrap = false;
    style.bold = m_bold;
    for (const std::string& line : m_layout.lines()) {
        // Blank lines draw nothing but still advance y, which keeps their gap.
        if (!line.empty()) renderer.drawText(line, Rect{r.x, y, r.w, lineH}, style);
        y += lineH;
    }
}

} // namespace eng
