#include "backends/sdl/SdlMarks.h"

#include <algorithm>

#include "backends/sdl/SdlHandles.h"

namespace sdl {
namespace {

// Decodes the code point at `i`; false on a malformed sequence.
bool decode(const std::string& s, std::size_t& i, Uint32& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    std::size_t len = 1;
    if (b0 < 0x80) {
        cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        cp = b0 & 0x1Fu;
        len = 2;
    } else if ((b0 & 0xF0) == 0xE0) {
        cp = b0 & 0x0Fu;
        len = 3;
    } else if ((b0 & 0xF8) == 0xF0) {
        cp = b0 & 0x07u;
        len = 4;
    } else {
        return false;
    }
    if (i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    i += len;
    return true;
}

// Ink bounds of a blended glyph surface (alpha above a faint threshold).
struct Ink {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1; // inclusive; empty when x1 < x0
};

Ink inkOf(SDL_Surface* s) {
    Ink ink;
    if (SDL_LockSurface(s) != 0) return ink;
    bool any = false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            if (a < 24) continue;
            if (!any) {
                ink = {x, y, x, y};
                any = true;
            }
            ink.x0 = std::min(ink.x0, x);
            ink.x1 = std::max(ink.x1, x);
            ink.y0 = std::min(ink.y0, y);
            ink.y1 = std::max(ink.y1, y);
        }
    }
    SDL_UnlockSurface(s);
    return ink;
}

// Drawn as nothing by the font's layout.
bool isInvisible(Uint32 cp) { return (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2060 && cp <= 0x2064) || cp == 0xFEFF; }

struct Placed {
    int x0, x1;     // ink left and right in the line
    int top, bottom; // highest and lowest ink row taken so far, marks included
};

} // namespace

bool isArabicMark(Uint32 cp) {
    if (cp >= 0x064B && cp <= 0x065F) return true;
    if (cp == 0x0670) return true;
    if (cp >= 0x0610 && cp <= 0x061A) return true;
    if (cp >= 0x06D6 && cp <= 0x06ED) return cp != 0x06DD && cp != 0x06DE && cp != 0x06E5 && cp != 0x06E6 && cp != 0x06E9;
    return false;
}

MarkedLine splitMarks(const std::string& utf8) {
    MarkedLine m;
    // Every mark is in U+0610–U+06ED, whose UTF-8 lead bytes are 0xD8–0xDB.
    if (std::none_of(utf8.begin(), utf8.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return b >= 0xD8 && b <= 0xDB;
        })) {
        m.base = utf8;
        return m;
    }
    m.base.reserve(utf8.size());
    std::size_t codePoints = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t start = i;
        Uint32 cp = 0;
        if (!decode(utf8, i, cp)) return MarkedLine{utf8, {}};
        if (isArabicMark(cp) && codePoints > 0) {
            m.marks.push_back({codePoints - 1, cp});
            continue;
        }
        m.base.append(utf8, start, i - start);
        ++codePoints;
    }
    return m;
}

void placeMarks(TTF_Font* font, Ptr<SDL_Surface>& line, const MarkedLine& m) {
    if (m.marks.empty() || !line) return;
    // Pen and ink of every base glyph, as the font lays the line out. The line
    // surface starts at the leftmost ink when that lies left of the first pen.
    std::vector<Placed> glyphs;
    int pen = 0;
    int minX = 0;
    bool kerned = false; // a Latin letter since the last space: the font may have moved the pen
    const int ascent = TTF_FontAscent(font);
    std::size_t i = 0;
    while (i < m.base.size()) {
        Uint32 cp = 0;
        if (!decode(m.base, i, cp)) return;
        int gx0 = 0, gx1 = 0, gy0 = 0, gy1 = 0, advance = 0;
        if (isInvisible(cp) || TTF_GlyphMetrics32(font, cp, &gx0, &gx1, &gy0, &gy1, &advance) != 0) {
            gx0 = gx1 = gy0 = gy1 = advance = 0;
        }
        glyphs.push_back({pen + gx0, pen + gx1, ascent - gy1, ascent - gy0});
        if (gx1 > gx0) minX = std::min(minX, pen + gx0);
        pen += advance;
        kerned = kerned || (cp >= u'A' && cp < 0x0600);
        if (cp == u' ' && kerned) {
            // The advances of the glyphs leave out the font's kerning of Latin
            // pairs; the width of the line up to a space has it.
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, m.base.substr(0, i).c_str(), &w, &h) == 0) pen = std::min(pen, w + minX);
            kerned = false;
        }
    }
    for (Placed& g : glyphs) {
        g.x0 -= minX;
        g.x1 -= minX;
    }
    const int gap = std::max(1, TTF_FontHeight(font) / 40);
    const int baseline = TTF_FontAscent(font);
    struct Draw {
        Ptr<SDL_Surface> glyph;
        SDL_Rect src;
        SDL_Rect dst;
    };
    std::vector<Draw> draws;
    int top = 0;
    int bottom = line->h;
    for (const MarkedLine::Mark& mark : m.marks) {
        if (mark.base >= glyphs.size()) continue;
        Placed& base = glyphs[mark.base];
        Ptr<SDL_Surface> glyph(TTF_RenderGlyph32_Blended(font, mark.cp, SDL_Color{255, 255, 255, 255}));
        if (!glyph) continue;
        const Ink ink = inkOf(glyph.get());
        if (ink.x1 < ink.x0) continue;
        // The glyph surface shares the line's baseline: its rows are line rows.
        const int w = ink.x1 - ink.x0 + 1;
        const int h = ink.y1 - ink.y0 + 1;
        const bool above = (ink.y0 + ink.y1) / 2 < baseline;
        int y = ink.y0;
        if (above && ink.y1 + gap >= base.top) y = base.top - gap - h;
        if (!above && ink.y0 - gap <= base.bottom) y = base.bottom + gap + 1;
        if (above) {
            base.top = std::min(base.top, y);
        } else {
            base.bottom = std::max(base.bottom, y + h - 1);
        }
        top = std::min(top, y);
        bottom = std::max(bottom, y + h);
        SDL_SetSurfaceBlendMode(glyph.get(), SDL_BLENDMODE_BLEND);
        draws.push_back({std::move(glyph), SDL_Rect{ink.x0, ink.y0, w, h}, SDL_Rect{(base.x0 + base.x1 + 1 - w) / 2, y, w, h}});
    }
    // A mark under a letter's tail or over a tall letter can leave the font's
    // line box: the line grows by the same amount at the top and the bottom, so
    // that it stays centred where it was.
    const int pad = std::max(-top, bottom - line->h);
    int shift = 0;
    if (pad > 0) {
        Ptr<SDL_Surface> taller(SDL_CreateRGBSurfaceWithFormat(0, line->w, line->h + 2 * pad, 32, line->format->format));
        if (taller) {
            SDL_SetSurfaceBlendMode(line.get(), SDL_BLENDMODE_NONE);
            SDL_FillRect(taller.get(), nullptr, SDL_MapRGBA(taller->format, 255, 255, 255, 0));
            SDL_Rect at{0, pad, line->w, line->h};
            SDL_BlitSurface(line.get(), nullptr, taller.get(), &at);
            SDL_SetSurfaceBlendMode(taller.get(), SDL_BLENDMODE_BLEND);
            line = std::move(taller);
            shift = pad;
        }
    }
    for (Draw& d : draws) {
        d.dst.y += shift;
        SDL_BlitSurface(d.glyph.get(), &d.src, line.get(), &d.dst);
    }
}

} // namespace sdl
