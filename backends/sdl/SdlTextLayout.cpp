/*
 * Takes the text apart at each '\n', then either fills lines word by word or keeps the paragraph
 * whole. Both ways append to the same list, so lines come out in text order.
 */
#include "backends/sdl/SdlTextLayout.h"

namespace sdl {
namespace {

void wrapParagraph(std::string_view para, float maxWidth, const MeasureWidth& measure, std::vector<std::string>& out) {
    std::string line;
    std::string candidate;
    std::size_t pos = 0;
    // `<=` gives a trailing space one last empty word, so "a " stays "a " when it fits.
    while (pos <= para.size()) {
        std::size_t space = para.find(' ', pos);
        if (space == std::string_view::npos) space = para.size();
        const std::string_view word = para.substr(pos, space - pos);
        candidate = line;
        if (!line.empty()) candidate += ' ';
        candidate.append(word);
        // An empty line takes its word unmeasured; this also drops a leading space, so " a"
        // becomes "a".
        if (!line.empty() && measure(candidate) > maxWidth) {
            out.push_back(std::move(line));
            line.assign(word);
        } else {
            line = std::move(candidate);
        }
        pos = space + 1;
    }
    out.push_back(std::move(line));
}

} // namespace

std::vector<std::string> breakLines(std::string_view text, float maxWidth, bool wrap, const MeasureWidth& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // `<=` makes empty text one empty line, and "a\n" the two lines "a" and "".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view para = text.substr(start, end - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (wrap && maxWidth > 0.0f && !para.empty()) {
            wrapParagraph(para, maxWidth, measure, lines);
        } else {
            lines.emplace_back(para);
        }
        start = end + 1;
    }
    return lines;
}

} // namespace sdl
