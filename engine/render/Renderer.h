#pragma once
// What the engine asks of a drawing backend. Coordinates are screen pixels
// (origin top-left, y down). The headless backend implements it as a no-op;
// the SDL backend draws to a window or an off-screen surface.
#include <cstddef>
#include <string>

#include "engine/core/Math.h"

namespace eng {

struct TextStyle final {
    float size = 24.0f;     // pixel height of the font
    Color color = Color::white();
    int align = 0;          // -1 left, 0 centre, 1 right (within the box)
    int valign = 0;         // -1 top, 0 middle, 1 bottom
    float lineSpacing = 1.0f;
    bool wrap = false;      // wrap at the box width; otherwise overflow
    bool bold = false;
};

class IRenderer {
public:
    virtual ~IRenderer() = default;
    [[nodiscard]] virtual int width() const = 0;
    [[nodiscard]] virtual int height() const = 0;
    // False for a renderer that draws nothing: callers may skip work that only
    // makes pixels (cutting shapes into spans, say), never work with effects.
    [[nodiscard]] virtual bool drawsPixels() const { return true; }

    virtual void beginFrame(Color clearColor) = 0;
    virtual void endFrame() = 0;

    virtual void fillRect(const Rect& r, Color c) = 0;
    // Many rectangles of one colour (a shape cut into spans): a backend may
    // send them in one call. They are drawn in order, as fillRect would.
    virtual void fillRects(const Rect* rects, std::size_t count, Color c) {
        for (std::size_t i = 0; i < count; ++i) fillRect(rects[i], c);
    }
    virtual void fillRoundedRect(const Rect& r, float radius, Color c) = 0;
    virtual void strokeRect(const Rect& r, float thickness, Color c) = 0;
    virtual void fillCircle(Vec2 centre, float radius, Color c) = 0;
    // A ring from 12 o'clock, clockwise, covering `fill` (0..1) of the circle.
    virtual void fillRing(Vec2 centre, float outerRadius, float innerRadius, float fill, Color c) = 0;
    virtual void drawLine(Vec2 a, Vec2 b, float thickness, Color c) = 0;
    // A PNG (path below the content root) stretched into `dest`, rotated by
    // `degrees` about the rectangle's centre (counter-clockwise on screen).
    virtual void drawImage(const std::string& image, const Rect& dest, float degrees, Color tint) = 0;
    // The same, mirrored left to right inside `dest` before the rotation
    // (sprites facing the other way). Backends that cannot mirror draw it as is.
    virtual void drawImageMirrored(const std::string& image, const Rect& dest, float degrees, Color tint) {
        drawImage(image, dest, degrees, tint);
    }
    // UTF-8 text drawn left to right, glyph by glyph, with no shaping of its own.
    virtual void drawText(const std::string& utf8, const Rect& box, const TextStyle& style) = 0;
    // Pixel size of the text as drawText would lay it out on one line.
    [[nodiscard]] virtual Vec2 measureText(const std::string& utf8, float size) = 0;

    virtual void pushClip(const Rect& r) = 0;
    virtual void popClip() = 0;
};

// Draws nothing; measures text with a fixed advance per character.
class NullRenderer final : public IRenderer {
public:
    NullRenderer(int w = 1280, int h = 720) : m_w(w), m_h(h) {}
    [[nodiscard]] int width() const override { return m_w; }
    [[nodiscard]] int height() const override { return m_h; }
    [[nodiscard]] bool drawsPixels() const override { return false; }
    void resize(int w, int h) { m_w = w; m_h = h; }
    void beginFrame(Color) override {}
    void endFrame() override {}
    void fillRect(const Rect&, Color) override {}
    void fillRects(const Rect*, std::size_t, Color) override {}
    void fillRoundedRect(const Rect&, float, Color) override {}
    void strokeRect(const Rect&, float, Color) override {}
    void fillCircle(Vec2, float, Color) override {}
    void fillRing(Vec2, float, float, float, Color) override {}
    void drawLine(Vec2, Vec2, float, Color) override {}
    void drawImage(const std::string&, const Rect&, float, Color) override {}
    void drawText(const std::string&, const Rect&, const TextStyle&) override {}
    [[nodiscard]] Vec2 measureText(const std::string& utf8, float size) override;
    void pushClip(const Rect&) override {}
    void popClip() override {}

private:
    int m_w;
    int m_h;
};

} // namespace eng
