#pragma once
// A renderer that writes down every call, so tests can check what was drawn,
// where, in which colour and in which order.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace testsupport {

enum class Op { FillRect, FillRoundedRect, StrokeRect, FillCircle, FillRing, Line, Image, MirroredImage, Text, PushClip, PopClip };

struct DrawCall final {
    Op op = Op::FillRect;
    eng::Rect rect{};   // circles and rings: the bounding square; lines: from p by q - p
    eng::Color color{};
    float radius = 0;   // corner, circle or outer ring radius; stroke and line thickness
    float inner = 0;    // ring: inner radius
    float fill = 0;     // ring: the part filled, clockwise from twelve o'clock
    float degrees = 0;  // images
    std::string image;  // images
    std::string text;   // texts
    float size = 0;     // texts
    int align = 0;      // texts
};

class RecordingRenderer final : public eng::IRenderer {
public:
    explicit RecordingRenderer(int w = 1280, int h = 720) : m_w(w), m_h(h) {}

    std::vector<DrawCall> calls;

    [[nodiscard]] int width() const override { return m_w; }
    [[nodiscard]] int height() const override { return m_h; }
    void beginFrame(eng::Color) override { calls.clear(); }
    void endFrame() override {}
    void fillRect(const eng::Rect& r, eng::Color c) override { add(Op::FillRect, r, c); }
    void fillRoundedRect(const eng::Rect& r, float radius, eng::Color c) override { add(Op::FillRoundedRect, r, c).radius = radius; }
    void strokeRect(const eng::Rect& r, float t, eng::Color c) override { add(Op::StrokeRect, r, c).radius = t; }
    void fillCircle(eng::Vec2 centre, float radius, eng::Color c) override {
        add(Op::FillCircle, square(centre, radius), c).radius = radius;
    }
    void fillRing(eng::Vec2 centre, float outer, float inner, float fill, eng::Color c) override {
        DrawCall& k = add(Op::FillRing, square(centre, outer), c);
        k.radius = outer;
        k.inner = inner;
        k.fill = fill;
    }
    void drawLine(eng::Vec2 p, eng::Vec2 q, float t, eng::Color c) override {
        add(Op::Line, {p.x, p.y, q.x - p.x, q.y - p.y}, c).radius = t;
    }
    void drawImage(const std::string& image, const eng::Rect& dest, float degrees, eng::Color tint) override {
        DrawCall& k = add(Op::Image, dest, tint);
        k.degrees = degrees;
        k.image = image;
    }
    void drawImageMirrored(const std::string& image, const eng::Rect& dest, float degrees, eng::Color tint) override {
        DrawCall& k = add(Op::MirroredImage, dest, tint);
        k.degrees = degrees;
        k.image = image;
    }
    void drawText(const std::string& utf8, const eng::Rect& box, const eng::TextStyle& style) override {
        DrawCall& k = add(Op::Text, box, style.color);
        k.text = utf8;
        k.size = style.size;
        k.align = style.align;
    }
    // Wider than the headless estimate, so tests see which renderer measured.
    [[nodiscard]] eng::Vec2 measureText(const std::string& utf8, float size) override {
        int n = 0;
        for (unsigned char ch : utf8) {
            if ((ch & 0xC0) != 0x80) ++n;
        }
        return {static_cast<float>(n) * size * 0.6f, size * 1.25f};
    }
    void pushClip(const eng::Rect& r) override { add(Op::PushClip, r, {}); }
    void popClip() override { add(Op::PopClip, {}, {}); }

    // The calls of one kind, in order.
    [[nodiscard]] std::vector<DrawCall> only(Op op) const {
        std::vector<DrawCall> out;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(out), [op](const DrawCall& c) { return c.op == op; });
        return out;
    }
    // The calls drawn in exactly this colour, in order.
    [[nodiscard]] std::vector<DrawCall> inColor(eng::Color color) const {
        std::vector<DrawCall> out;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(out), [color](const DrawCall& c) { return c.color == color; });
        return out;
    }
    // The bounding box of several calls.
    [[nodiscard]] static eng::Rect unionOf(const std::vector<DrawCall>& cs) {
        if (cs.empty()) return {};
        float x0 = cs[0].rect.x, y0 = cs[0].rect.y, x1 = x0 + cs[0].rect.w, y1 = y0 + cs[0].rect.h;
        for (const DrawCall& k : cs) {
            x0 = std::min(x0, k.rect.x);
            y0 = std::min(y0, k.rect.y);
            x1 = std::max(x1, k.rect.x + k.rect.w);
            y1 = std::max(y1, k.rect.y + k.rect.h);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

private:
    DrawCall& add(Op op, const eng::Rect& r, eng::Color c) {
        DrawCall& k = calls.emplace_back();
        k.op = op;
        k.rect = r;
        k.color = c;
        return k;
    }
    static eng::Rect square(eng::Vec2 centre, float radius) { return {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}; }

    int m_w;
    int m_h;
};

} // namespace testsupport
