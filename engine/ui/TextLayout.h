#pragma once
// Breaks a UTF-8 string into the lines a Text draws: at every '\n', and, when
// wrapping, greedily at spaces so each line fits the width (a word wider than
// the width is broken between characters). Characters are kept in the order
// given: the text is already in display order, nothing is reordered or shaped.
//
// Right-to-left wrapping is for text already in display order whose reading
// order runs right to left (shaped Persian): the words are taken from the end
// of each paragraph, so the first line holds the words read first and every
// line keeps its characters as given.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class TextLayout final {
public:
    // `maxWidth` <= 0 or !wrap: lines break only at '\n'. Sizes are pixels.
    void build(IRenderer& measurer, std::string_view text, float pixelSize, float maxWidth, bool wrap,
               bool rightToLeft = false);

    [[nodiscard]] const std::vector<std::string>& lines() const { return m_lines; }
    [[nodiscard]] const std::vector<float>& widths() const { return m_widths; }
    // Height of one line before line spacing.
    [[nodiscard]] float lineHeight() const { return m_lineHeight; }
    [[nodiscard]] float maxLineWidth() const;

private:
    void addLine(IRenderer& measurer, std::string_view line, float pixelSize);
    void wrapParagraph(IRenderer& measurer, std::string_view para, float pixelSize, float maxWidth);
    void wrapParagraphRtl(IRenderer& measurer, std::string_view para, float pixelSize, float maxWidth);

    std::vector<std::string> m_lines;
    std::vector<float> m_widths;
    float m_lineHeight = 0.0f;
    std::string m_scratch;
};

} // namespace eng
