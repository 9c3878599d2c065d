#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace eng {

namespace {

// Length in bytes of the UTF-8 sequence starting at s[i] (1 for stray bytes).
std::size_t codePointLength(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = 1;
    if (b >= 0xF0) {
        n = 4;
    } else if (b >= 0xE0) {
        n = 3;
    } else if (b >= 0xC0) {
        n = 2;
    }
    return std::min(n, s.size() - i);
}

} // namespace

float TextLayout::maxLineWidth() const {
    float w = 0.0f;
    for (float v : m_widths) w = std::max(w, v);
    return w;
}

void TextLayout::build(IRenderer& measurer, std::string_view text, float pixelSize, float maxWidth, bool wrap) {
    m_lines.clear();
    m_widths.clear();
    m_lineHeight = measurer.measureText("M", pixelSize).y;
    if (m_lineHeight <= 0.0f) m_lineHeight = pixelSize;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (wrap && maxWidth > 0.0f) {
            wrapParagraph(measurer, para, pixelSize, maxWidth);
        } else {
            addLine(measurer, para, pixelSize);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
}

void TextLayout::addLine(IRenderer& measurer, std::string_view line, float pixelSize) {
    m_lines.emplace_back(line);
    m_widths.push_back(line.empty() ? 0.0f : measurer.measureText(m_lines.back(), pixelSize).x);
}

void TextLayout::wrapParagraph(IRenderer& measurer, std::string_view para, float pixelSize, float maxWidth) {
    if (para.empty()) {
        addLine(measurer, para, pixelSize);
        return;
    }
    std::size_t lineStart = 0;
    while (lineStart < para.size()) {
        // Grow word by word while the line fits.
        std::size_t fitEnd = lineStart; // end of the longest fitting prefix made of whole words
        std::size_t pos = lineStart;
        while (pos < para.size()) {
            std::size_t wordEnd = para.find(' ', pos);
            if (wordEnd == std::string_view::npos) wordEnd = para.size();
            m_scratch.assign(para.substr(lineStart, wordEnd - lineStart));
            if (measurer.measureText(m_scratch, pixelSize).x > maxWidth) break;
            fitEnd = wordEnd;
            pos = wordEnd + 1;
        }
        if (fitEnd == lineStart) {
            // Not even the first word fits: take as many characters as fit (at least one).
            std::size_t end = lineStart + codePointLength(para, lineStart);
            while (end < para.size() && para[end] != ' ') {
                const std::size_t next = end + codePointLength(para, end);
                m_scratch.assign(para.substr(lineStart, next - lineStart));
                if (measurer.measureText(m_scratch, pixelSize).x > maxWidth) break;
                end = next;
            }
            fitEnd = end;
        }
        addLine(measurer, para.substr(lineStart, fitEnd - lineStart), pixelSize);
        lineStart = fitEnd;
        while (lineStart < para.size() && para[lineStart] == ' ') ++lineStart;
    }
}

} // namespace eng
