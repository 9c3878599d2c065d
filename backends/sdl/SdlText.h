#pragma once
// Text through SDL_ttf: one font file, opened once per pixel size, and a
// bounded cache of rendered lines. Glyphs are drawn left to right exactly as
// given (no shaping, no reordering): Persian text arrives already shaped, in
// display order. Combining marks are the exception: each is drawn on the glyph
// before it (SdlMarks.h).
//
// Lines are rendered white and tinted when drawn, so one cached texture serves
// every colour and alpha of the same line (a fading text costs no new
// textures).
#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "backends/sdl/DrawTally.h"
#include "backends/sdl/LruCache.h"
#include "backends/sdl/SdlHandles.h"
#include "engine/render/Renderer.h"

namespace sdl {

// Used when the font asked for cannot be opened.
inline constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextRenderer final {
public:
    static constexpr std::size_t kMaxLines = 512;
    static constexpr std::size_t kMaxPixels = 16u * 1024u * 1024u;

    // Draw calls are counted in `tally` when one is given.
    TextRenderer(SDL_Renderer* renderer, const std::filesystem::path& font, DrawTally* tally = nullptr);
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False when neither the font nor the fallback could be opened: texts then
    // draw nothing and measure with a fixed advance.
    [[nodiscard]] bool available() const { return !m_fontFile.empty(); }
    // The font file in use (the fallback when the one asked for failed).
    [[nodiscard]] const std::filesystem::path& fontFile() const { return m_fontFile; }

    // Width of the widest line and the height of all lines ('\n' breaks).
    [[nodiscard]] eng::Vec2 measure(const std::string& utf8, float size);
    void draw(const std::string& utf8, const eng::Rect& box, const eng::TextStyle& style);
    [[nodiscard]] std::size_t cachedLines() const { return m_lines.size(); }

private:
    struct FontKey {
        int px;
        bool bold;
        bool operator==(const FontKey&) const = default;
    };
    struct FontKeyHash {
        std::size_t operator()(const FontKey& k) const { return std::hash<int>()(k.px * 2 + (k.bold ? 1 : 0)); }
    };
    struct LineKey {
        std::string text;
        int px;
        bool bold;
        bool operator==(const LineKey&) const = default;
    };
    struct LineKeyHash {
        std::size_t operator()(const LineKey& k) const {
            return std::hash<std::string>()(k.text) ^ (std::hash<int>()(k.px * 2 + (k.bold ? 1 : 0)) << 1);
        }
    };
    struct Line {
        Ptr<SDL_Texture> texture;
        int w = 0;
        int h = 0;
    };

    [[nodiscard]] static int pixelSize(float size);
    [[nodiscard]] TTF_Font* font(int px, bool bold);
    [[nodiscard]] float lineWidth(TTF_Font* f, const std::string& line);
    [[nodiscard]] const Line* line(const std::string& text, int px, bool bold);

    TtfLibrary m_ttf;
    SDL_Renderer* m_renderer;
    DrawTally* m_tally;
    std::filesystem::path m_fontFile;
    LruCache<FontKey, Ptr<TTF_Font>, FontKeyHash> m_fonts{32, 32};
    LruCache<LineKey, Line, LineKeyHash> m_lines{kMaxLines, kMaxPixels};
    bool m_renderFailureLogged = false;
};

} // namespace sdl
