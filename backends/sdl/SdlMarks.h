#pragma once
// Combining marks drawn on their letters. The font's mark glyphs have no
// advance and sit wherever the pen happens to be, and nothing in our text path
// positions them, so a mark drawn in the flow of a line lands beside its letter.
// A line is therefore laid out by the font without its marks, and each mark is
// then drawn centred over the ink of the glyph before it in the line (its base:
// the Persian shaper hands marks over after their letter) and clear of it
// vertically, marks on the same letter stacked outwards.
#include <cstddef>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "backends/sdl/SdlHandles.h"

namespace sdl {

// Arabic combining marks: tashkeel, tanween, maddah, hamza above and below, the
// superscript alef and the Quranic marks.
[[nodiscard]] bool isArabicMark(Uint32 cp);

struct MarkedLine final {
    struct Mark {
        std::size_t base; // index of the base's code point in `base`
        Uint32 cp;
    };
    std::string base;         // the line without the marks that have a base
    std::vector<Mark> marks;  // in the order of the line
};

// Splits a UTF-8 line. A line without marks (or not valid UTF-8) comes back
// whole with no marks; a mark with nothing before it stays in the line.
[[nodiscard]] MarkedLine splitMarks(const std::string& utf8);

// Draws the marks on `line`, the blended rendering of `m.base` with `font`; the
// line may be replaced by a taller one when a mark leaves it.
void placeMarks(TTF_Font* font, Ptr<SDL_Surface>& line, const MarkedLine& m);

} // namespace sdl
