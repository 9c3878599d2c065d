/*
 * Cuts a text into lines and measures a width in pixels for each. build() starts from empty
 * vectors, splits the text at '\n' and hands each paragraph to addLine() or to one of the two
 * wrappers, which themselves end in addLine(). As that is the one place that appends, m_lines and
 * m_widths keep the same length and share indices. m_scratch is a reused buffer for the candidate
 * being measured, so its content means nothing between calls.
 */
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
    // A sequence cut off by the end of the string is clamped to the bytes left: a lead byte 0xE2
    // in last place asks for 3 but gets 1, so the callers cannot step past the end.
    return std::min(n, s.size() - i);
}

} // namespace

float TextLayout::maxLineWidth() const {
    float w = 0.0f;
    for (float v : m_widths) w = std::max(w, v);
    return w;
}

void TextLayout::build(IRenderer& measurer, std::string_view text, float pixelSize, float maxWidth, bool wrap,
                       bool rightToLeft) {
    m_lines.clear();
    m_widths.clear();
    m_lineHeight = measurer.measureText("M", pixelSize).y;
    if (m_lineHeight <= 0.0f) m_lineHeight = pixelSize;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (wrap && maxWidth > 0.0f && rightToLeft) {
            wrapParagraphRtl(measurer, para, pixelSize, maxWidth);
        } else if (wrap && maxWidth > 0.0f) {
            wrapParagraph(measurer, para, pixelSize, maxWidth);
        } else {
            addLine(measurer, para, pixelSize);
        }
        // Tested after the paragraph is added, so what follows the last '\n' counts too: "a\n"
        // gives "a" and an empty line, and an empty text without wrapping gives one empty line.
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
            // The whole candidate is measured from lineStart, inner spaces included. With room for
            // 5 equal characters, "aa bb cc" accepts "aa" and "aa bb", then stops with fitEnd = 5;
            // the next line starts at 6 with "cc".
            if (measurer.measureText(m_scratch, pixelSize).x > maxWidth) break;
            fitEnd = wordEnd;
            pos = wordEnd + 1;
        }
        if (fitEnd == lineStart) {
            // Not even the first word fits: take as many characters as fit (at least one).
            std::size_t end = lineStart + codePointLength(para, lineStart);
            // The first character was taken unmeasured, so lineStart advances and the outer loop
            // ends even when maxWidth is narrower than one character.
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

void TextLayout::wrapParagraphRtl(IRenderer& measurer, std::string_view para, float pixelSize, float maxWidth) {
    if (para.empty()) {
        addLine(measurer, para, pixelSize);
        return;
    }
    std::vector<std::string_view> lines;
    std::size_t lineEnd = para.size();
    while (lineEnd > 0 && para[lineEnd - 1] == ' ') --lineEnd;
    while (lineEnd > 0) {
        // Grow word by word towards the start while the line fits.
        std::size_t fitStart = lineEnd; // start of the longest fitting suffix made of whole words
        std::size_t pos = lineEnd;
        while (pos > 0) {
            // pos is lineEnd or the space found last, so the search starts one before it; starting
            // at pos would find that same space again and never finish.
            const std::size_t space = para.rfind(' ', pos - 1);
            const std::size_t wordStart = space == std::string_view::npos ? 0 : space + 1;
            m_scratch.assign(para.substr(wordStart, lineEnd - wordStart));
            // With room for 5 equal characters, "aa bb cc" accepts "cc" and "bb cc" but not the
            // whole, so the first line is "bb cc" and the second "aa".
            if (measurer.measureText(m_scratch, pixelSize).x > maxWidth) break;
            fitStart = wordStart;
            if (space == std::string_view::npos) break;
            pos = space;
        }
        if (fitStart == lineEnd) {
            // Not even the last word fits: take as many characters from its end as fit (at least one).
            std::size_t begin = lineEnd;
            do {
                --begin;
            } while (begin > 0 && (static_cast<unsigned char>(para[begin]) & 0xC0) == 0x80);
            while (begin > 0 && para[begin - 1] != ' ') {
                std::size_t prev = begin - 1;
                while (prev > 0 && (static_cast<unsigned char>(para[prev]) & 0xC0) == 0x80) --prev;
                m_scratch.assign(para.substr(prev, lineEnd - prev));
                if (measurer.measureText(m_scratch, pixelSize).x > maxWidth) break;
                begin = prev;
            }
            fitStart = begin;
        }
        // Each space in a run is a word boundary, so the fitting suffix can begin with spaces that
        // must not count towards the line's width.
        std::size_t shown = fitStart;
        while (shown < lineEnd && para[shown] == ' ') ++shown;
        lines.push_back(para.substr(shown, lineEnd - shown));
        lineEnd = fitStart;
        while (lineEnd > 0 && para[lineEnd - 1] == ' ') --lineEnd;
    }
    for (auto l : lines) addLine(measurer, l, pixelSize);
}

} // namespace eng
