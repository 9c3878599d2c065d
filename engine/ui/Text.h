#pragma once
// A UI text: a UTF-8 string drawn in the rectangle, line by line.
//
// Lines break at '\n' and, with wrap on, at spaces to fit the rectangle's
// width; with wrap off a long line overflows the rectangle. Lines that do not
// fit vertically overflow it too (nothing is clipped unless a RectMask is
// above). Each line is aligned inside the rectangle's width; the block of
// lines is aligned inside its height. The characters are drawn in the order
// given, left to right, with no shaping or reordering: Persian text comes
// here already shaped, in display order.
//
// The font size is in canvas units (so the text scales with the canvas and
// with the Transform's scale). A line is the font's line height times
// lineSpacing tall.
#include <string>

#include "engine/ui/TextLayout.h"
#include "engine/ui/UIGraphic.h"

namespace eng {

class Text final : public UIGraphic {
public:
    enum class Align { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    [[nodiscard]] const std::string& text() const { return m_text; }
    Text& setText(std::string utf8);
    [[nodiscard]] float fontSize() const { return m_fontSize; }
    // Sizes <= 0 are refused (logged).
    Text& setFontSize(float size);
    [[nodiscard]] Align align() const { return m_align; }
    [[nodiscard]] VAlign valign() const { return m_valign; }
    Text& setAlignment(Align h, VAlign v) {
        m_align = h;
        m_valign = v;
        return *this;
    }
    [[nodiscard]] float lineSpacing() const { return m_lineSpacing; }
    Text& setLineSpacing(float spacing) {
        m_lineSpacing = spacing > 0.0f ? spacing : 1.0f;
        return *this;
    }
    [[nodiscard]] bool wrap() const { return m_wrap; }
    // Wrap display-order text that reads right to left (shaped Persian): the
    // first line takes the words at the end of the string. See TextLayout.
    [[nodiscard]] bool rightToLeft() const { return m_rtl; }
    Text& setRightToLeft(bool on) {
        m_rtl = on;
        m_layoutValid = false;
        return *this;
    }
    Text& setWrap(bool on) {
        m_wrap = on;
        m_layoutValid = false;
        return *this;
    }
    [[nodiscard]] bool bold() const { return m_bold; }
    Text& setBold(bool on) {
        m_bold = on;
        return *this;
    }

    // Width (canvas units) of the widest line, lines broken only at '\n':
    // what the rectangle needs to show the text without wrapping. Measured by
    // the renderer the UI draws with (UIRenderSystem::textMeasurer()).
    [[nodiscard]] float preferredWidth() const;
    // Height (canvas units) of all lines, wrapped at the current width when wrap is on.
    [[nodiscard]] float preferredHeight() const;

    void drawUI(IRenderer& renderer, const UIDrawArgs& args) override;

private:
    [[nodiscard]] float canvasScale() const;

    std::string m_text;
    float m_fontSize = 24.0f;
    Align m_align = Align::Center;
    VAlign m_valign = VAlign::Middle;
    float m_lineSpacing = 1.0f;
    bool m_wrap = false;
    bool m_rtl = false;
    bool m_bold = false;

    // The lines last drawn, kept while nothing that shapes them changes.
    TextLayout m_layout;
    bool m_layoutValid = false;
    float m_layoutPixelSize = 0.0f;
    float m_layoutWidth = 0.0f;
    const IRenderer* m_layoutMeasurer = nullptr; // identity only, never used to call
};

} // namespace eng
