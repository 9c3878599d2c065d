#pragma once
// Lines of a text box: a break at every '\n' and, when wrapping, greedy breaks
// at spaces so each line fits the width. A word wider than the box keeps a
// line of its own and overflows it. The characters stay in the order given.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sdl {

// Width in pixels of a run of text.
using MeasureWidth = std::function<float(const std::string&)>;

[[nodiscard]] std::vector<std::string> breakLines(std::string_view text, float maxWidth, bool wrap,
                                                  const MeasureWidth& measure);

} // namespace sdl
