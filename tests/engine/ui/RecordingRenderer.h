/*
 * Stands in for a real renderer by turning each drawing request into a DrawCall, appended to one
 * list in the order received. Starting a frame empties the list and ending it changes nothing, so
 * the last frame can be inspected after rendering. Clips are recorded like other calls and never
 * applied to the rectangles that follow.
 */
#pragma once
// A renderer that writes down what it was asked to draw, for checking order,
// rectangles and colours.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace uitest {

// The renderer fills this by position, so reordering or inserting fields means changing each
// push_back.
struct DrawCall {
    std::string op;   // "rect", "rounded", "circle", "ring", "image", "text", "push", "pop", ...
    eng::Rect rect{};
    eng::Color color{};
    std::string text; // image path or text
    float a = 0, b = 0, c = 0; // op-specific: radius / ring outer, inner, fill / text size / degrees
    int align = 0;
};

class RecordingRenderer final : public eng::IRenderer {
public:
    std::vector<DrawCall> calls;

    // Fixed, and independent of the size set on the engine's screen.
    [[nodiscard]] int width() const override { return 1280; }
    [[nodiscard]] int height() const override { return 720; }
    void beginFrame(eng::Color) override { calls.clear(); }
    void endFrame() override {}
    void fillRect(const eng::Rect& r, eng::Color c) override { calls.push_back({"rect", r, c, {}, 0, 0, 0, 0}); }
    void fillRoundedRect(const eng::Rect& r, float radius, eng::Color c) override {
        calls.push_back({"rounded", r, c, {}, radius, 0, 0, 0});
    }
    void strokeRect(const eng::Rect& r, float t, eng::Color c) override { calls.push_back({"stroke", r, c, {}, t, 0, 0, 0}); }
    void fillCircle(eng::Vec2 centre, float radius, eng::Color c) override {
        // Circles and rings store only their centre; width and height stay 0 and the radius goes
        // into a.
        calls.push_back({"circle", {centre.x, centre.y, 0, 0}, c, {}, radius, 0, 0, 0});
    }
    void fillRing(eng::Vec2 centre, float outer, float inner, float fill, eng::Color c) override {
        calls.push_back({"ring", {centre.x, centre.y, 0, 0}, c, {}, outer, inner, fill, 0});
    }
    void drawLine(eng::Vec2 p, eng::Vec2 q, float t, eng::Color c) override {
        // The size part holds the offset to the end point and can be negative: (10, 20) to (4, 50)
        // gives {10, 20, -6, 30}.
        calls.push_back({"line", {p.x, p.y, q.x - p.x, q.y - p.y}, c, {}, t, 0, 0, 0});
    }
    void drawImage(const std::string& image, const eng::Rect& dest, float degrees, eng::Color tint) override {
        calls.push_back({"image", dest, tint, image, degrees, 0, 0, 0});
    }
    void drawText(const std::string& utf8, const eng::Rect& box, const eng::TextStyle& style) override {
        calls.push_back({"text", box, style.color, utf8, style.size, 0, 0, style.align});
    }
    // Wider than the headless estimate, so tests see which renderer measured.
    [[nodiscard]] eng::Vec2 measureText(const std::string& utf8, float size) override {
        int n = 0;
        for (unsigned char ch : utf8) {
            // Skips UTF-8 continuation bytes (10xxxxxx), so code points are counted: a two-byte
            // letter at size 10 measures 6 by 12.5.
            if ((ch & 0xC0) != 0x80) ++n;
        }
        return {static_cast<float>(n) * size * 0.6f, size * 1.25f};
    }
    void pushClip(const eng::Rect& r) override { calls.push_back({"push", r, {}, {}, 0, 0, 0, 0}); }
    void popClip() override { calls.push_back({"pop", {}, {}, {}, 0, 0, 0, 0}); }

    // Returns copies in drawing order, which stay valid after the next beginFrame.
    [[nodiscard]] std::vector<DrawCall> only(const std::string& op) const {
        std::vector<DrawCall> out;
        for (const auto& c : calls) {
            if (c.op == op) out.push_back(c);
        }
        return out;
    }
};

} // namespace uitest
