/*
 * Turns UTF-8 text into tinted SDL textures and reports how much room it takes. The constructor
 * settles on a font file, and every later font size or weight is opened from that file on demand.
 * Drawing breaks the text into lines, fetches each non-empty one from the line cache or renders it
 * on a miss, then places it in the box by the style's alignment. Measuring uses the same line
 * breaking and width code but renders nothing. Without a usable font, drawing does nothing and
 * measuring estimates.
 */
#include "backends/sdl/SdlText.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/SdlMarks.h"
#include "backends/sdl/SdlTextLayout.h"
#include "engine/core/Log.h"

namespace sdl {
namespace {

// Clamps before scaling, so out-of-range colours saturate instead of wrapping in the 8-bit cast:
// 1.5 gives 255, and 0.5 gives 127.5, rounded to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Left to right, glyph by glyph: no script shaping of our own or the library's.
void configure(TTF_Font* f, bool bold) {
    TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    (void)TTF_SetFontDirection(f, TTF_DIRECTION_LTR); // -1 without HarfBuzz: nothing to turn off then
    (void)TTF_SetFontScriptName(f, "Zyyy");
}

} // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontFile, DrawTally* tally)
    : m_renderer(renderer), m_tally(tally) {
    // Leaves m_fontFile empty, which makes available() false and font() return nullptr from then
    // on.
    if (!m_ttf.ok()) return;
    auto tryOpen = [&](const std::filesystem::path& p) -> bool {
        Ptr<TTF_Font> f(TTF_OpenFont(p.c_str(), 16));
        if (!f) return false;
        configure(f.get(), false);
        m_fontFile = p;
        // The font opened as a test is kept under its real key, so the first request for regular
        // 16 px text needn't open the file again.
        m_fonts.put(FontKey{16, false}, std::move(f));
        return true;
    };
    if (tryOpen(fontFile)) return;
    eng::Log::warning("text: cannot open the font " + fontFile.string() + " (" + TTF_GetError() +
                      "); falling back to " + kFallbackFont);
    if (tryOpen(kFallbackFont)) return;
    eng::Log::error(std::string("text: cannot open the fallback font ") + kFallbackFont + " either (" + TTF_GetError() +
                    "); texts will not be drawn");
}

// Returns 0 for "no font" when the size is NaN, infinite or below half a pixel; font() turns that
// into nullptr. Otherwise the result is 1 to 1024: 0.5 rounds to 1, 15.5 to 16, and 3000 is capped
// at 1024 before rounding.
int TextRenderer::pixelSize(float size) {
    if (!std::isfinite(size) || size < 0.5f) return 0;
    return static_cast<int>(std::lround(std::min(size, 1024.0f)));
}

// The cache keeps ownership of the returned font, so callers must not close it.
TTF_Font* TextRenderer::font(int px, bool bold) {
    if (!available() || px <= 0) return nullptr;
    const FontKey key{px, bold};
    if (Ptr<TTF_Font>* f = m_fonts.get(key)) return f->get();
    Ptr<TTF_Font> f(TTF_OpenFont(m_fontFile.c_str(), px));
    if (!f) {
        // The file opened before, so this is a passing failure (memory, a size
        // FreeType refuses): remember nothing and try again next time.
        eng::Log::warning("text: cannot open " + m_fontFile.string() + " at " + std::to_string(px) + " px (" +
                          TTF_GetError() + ")");
        return nullptr;
    }
    configure(f.get(), bold);
    return m_fonts.put(key, std::move(f)).get();
}

float TextRenderer::lineWidth(TTF_Font* f, const std::string& text) {
    if (text.empty()) return 0.0f;
    int w = 0;
    int h = 0;
    // Measured as drawn: the marks sit on their letters and add no width.
    if (TTF_SizeUTF8(f, splitMarks(text).base.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

eng::Vec2 TextRenderer::measure(const std::string& utf8, float size) {
    const int px = pixelSize(size);
    TTF_Font* f = font(px, false);
    if (f == nullptr) {
        int n = 0;
        // UTF-8 continuation bytes look like 10xxxxxx and are skipped, so this counts code points:
        // a two-byte letter adds 1. Ten of them at size 20 give an estimate of 100 by 20.
        for (unsigned char ch : utf8) n += (ch & 0xC0) != 0x80 ? 1 : 0;
        return {static_cast<float>(n) * size * 0.5f, size};
    }
    const std::vector<std::string> lines = breakLines(utf8, 0.0f, false, {});
    float width = 0.0f;
    for (const std::string& l : lines) width = std::max(width, lineWidth(f, l));
    return {width, static_cast<float>(TTF_FontLineSkip(f)) * static_cast<float>(lines.size())};
}

// The returned pointer refers to an entry in m_lines, which is bounded, so draw() finishes with it
// before asking for the next line.
const TextRenderer::Line* TextRenderer::line(const std::string& text, int px, bool bold) {
    LineKey key{text, px, bold};
    if (Line* cached = m_lines.get(key)) return cached;
    TTF_Font* f = font(px, bold);
    if (f == nullptr) return nullptr;
    const MarkedLine marked = splitMarks(text);
    Ptr<SDL_Surface> surface(TTF_RenderUTF8_Blended(f, marked.base.c_str(), SDL_Color{255, 255, 255, 255}));
    // Marks must be in the surface before the texture is made, because the texture takes a copy of
    // its pixels.
    placeMarks(f, surface, marked);
    Ptr<SDL_Texture> texture;
    if (surface) texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
    // Catches a failed render as well as a failed upload, since no surface leaves the texture
    // empty. Nothing is cached, so the next draw tries again, but only the first failure is
    // logged.
    if (!texture) {
        if (!m_renderFailureLogged) {
            eng::Log::warning("text: cannot draw a line of " + std::to_string(text.size()) + " bytes at " +
                              std::to_string(px) + " px (" + SDL_GetError() + "); such lines are left out");
            m_renderFailureLogged = true;
        }
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    Line entry;
    entry.w = surface->w;
    entry.h = surface->h;
    entry.texture = std::move(texture);
    // An entry costs its area in pixels: a 300 by 20 line counts as 6000.
    const auto cost = static_cast<std::size_t>(entry.w) * static_cast<std::size_t>(entry.h);
    return &m_lines.put(std::move(key), std::move(entry), cost);
}

void TextRenderer::draw(const std::string& utf8, const eng::Rect& box, const eng::TextStyle& style) {
    if (utf8.empty() || style.color.a <= 0.0f) return;
    const int px = pixelSize(style.size);
    TTF_Font* f = font(px, style.bold);
    if (f == nullptr) return;
    const std::vector<std::string> lines =
        breakLines(utf8, box.w, style.wrap, [&](const std::string& s) { return lineWidth(f, s); });
    // Negative spacing becomes 0, stacking lines on one another; NaN or infinity falls back to 1.
    const float spacing = std::isfinite(style.lineSpacing) ? std::max(style.lineSpacing, 0.0f) : 1.0f;
    const float lineH = static_cast<float>(TTF_FontLineSkip(f)) * spacing;
    const float total = lineH * static_cast<float>(lines.size());
    float y = box.y;
    // Two lines of 20 in a box 100 high start 30 below its top. Text taller than the box gets a
    // negative offset and sticks out equally at both ends.
    if (style.valign == 0) y = box.y + (box.h - total) * 0.5f;
    if (style.valign > 0) y = box.y + box.h - total;

    const Uint8 r = channel(style.color.r);
    const Uint8 g = channel(style.color.g);
    const Uint8 b = channel(style.color.b);
    const Uint8 a = channel(style.color.a);
    for (const std::string& text : lines) {
        if (!text.empty()) {
            if (const Line* l = line(text, px, style.bold)) {
                const float w = static_cast<float>(l->w);
                float x = box.x;
                if (style.align == 0) x = box.x + (box.w - w) * 0.5f;
                if (style.align > 0) x = box.x + box.w - w;
                // Whole pixels keep the glyphs as crisp as FreeType drew them.
                const SDL_Rect dst{static_cast<int>(std::lround(x)),
                                   static_cast<int>(std::lround(y + (lineH - static_cast<float>(l->h)) * 0.5f)), l->w,
                                   l->h};
                // The texture is shared by every draw of this line and keeps its last tint, so
                // colour and alpha must be set each time.
                SDL_SetTextureColorMod(l->texture.get(), r, g, b);
                SDL_SetTextureAlphaMod(l->texture.get(), a);
                SDL_RenderCopy(m_renderer, l->texture.get(), nullptr, &dst);
                if (m_tally != nullptr) {
                    m_tally->call(l->texture.get(), SDL_BLENDMODE_BLEND);
                    const SDL_FRect covered{static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w), static_cast<float>(dst.h)};
                    m_tally->cover(covered, static_cast<double>(dst.w) * dst.h);
                }
            }
        }
        // Advances for empty and undrawable lines too, so the lines after them keep their place.
        y += lineH;
    }
}

} // namespace sdl
