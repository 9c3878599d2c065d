/*
 * Turns drawing calls into plain records in one public list. Starting a frame empties the list,
 * the drawing methods append to it, and it stays readable after the frame ends until the next one
 * starts. The two helpers work on such records: one filters by colour, the other measures the area
 * covered.
 */
#pragma once
// An IRenderer that remembers every call, so tests can check what the world
// drew, where and in which order.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace worldtest {

// Other marks a call kept without its arguments: strokes, rings, lines and text.
enum class Op { FillRect, FillRoundedRect, FillCircle, Image, MirroredImage, Other };

struct Call {
    Op op = Op::Other;
    eng::Rect rect{}; // FillCircle: the circle's bounding square
    eng::Color color{};
    float radius = 0.0f;
    float degrees = 0.0f;
    std::string image;
};

class RecordingRenderer final : public eng::IRenderer {
public:
    // The size is just reported back; calls reaching outside it are recorded unchanged.
    RecordingRenderer(int w = 1280, int h = 720) : m_w(w), m_h(h) {}
    [[nodiscard]] int width() const override { return m_w; }
    [[nodiscard]] int height() const override { return m_h; }
    void beginFrame(eng::Color) override { calls.clear(); }
    void endFrame() override {}
    void fillRect(const eng::Rect& r, eng::Color c) override { calls.push_back({Op::FillRect, r, c, 0, 0, {}}); }
    void fillRoundedRect(const eng::Rect& r, float radius, eng::Color c) override {
        calls.push_back({Op::FillRoundedRect, r, c, radius, 0, {}});
    }
    // A default record still takes its place in the list, so counts and indices include this call.
    void strokeRect(const eng::Rect&, float, eng::Color) override { calls.push_back({}); }
    void fillCircle(eng::Vec2 centre, float radius, eng::Color c) override {
        // A centre of (400, 300) with radius 50 becomes {350, 250, 100, 100}, so circles can be
        // compared and joined like rectangles.
        calls.push_back({Op::FillCircle, {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, c, radius, 0, {}});
    }
    void fillRing(eng::Vec2, float, float, float, eng::Color) override { calls.push_back({}); }
    void drawLine(eng::Vec2, eng::Vec2, float, eng::Color) override { calls.push_back({}); }
    void drawImage(const std::string& image, const eng::Rect& dest, float degrees, eng::Color tint) override {
        calls.push_back({Op::Image, dest, tint, 0, degrees, image});
    }
    void drawImageMirrored(const std::string& image, const eng::Rect& dest, float degrees, eng::Color tint) override {
        calls.push_back({Op::MirroredImage, dest, tint, 0, degrees, image});
    }
    void drawText(const std::string&, const eng::Rect&, const eng::TextStyle&) override { calls.push_back({}); }
    // The text is ignored: size 20 measures 20 by 20 whatever the string.
    [[nodiscard]] eng::Vec2 measureText(const std::string&, float size) override { return {size, size}; }
    // Clips leave no record and do not cut the rectangles of later calls.
    void pushClip(const eng::Rect&) override {}
    void popClip() override {}

    // Calls drawn in exactly this colour, in order.
    [[nodiscard]] std::vector<Call> inColor(eng::Color c) const {
        std::vector<Call> out;
        for (const Call& k : calls) {
            if (k.color == c) out.push_back(k);
        }
        return out;
    }
    // Bounding box of several calls.
    [[nodiscard]] static eng::Rect unionOf(const std::vector<Call>& cs) {
        // The first rectangle seeds the bounds below, so an empty list has to leave here.
        if (cs.empty()) return {};
        float x0 = cs[0].rect.x, y0 = cs[0].rect.y, x1 = x0 + cs[0].rect.w, y1 = y0 + cs[0].rect.h;
        for (const Call& k : cs) {
            x0 = std::min(x0, k.rect.x);
            y0 = std::min(y0, k.rect.y);
            x1 = std::max(x1, k.rect.x + k.rect.w);
            y1 = std::max(y1, k.rect.y + k.rect.h);
        }
        // Edges go back to a size: {0, 0, 2, 1} and {3, 1, 1, 1} join to {0, 0, 4, 2}.
        return {x0, y0, x1 - x0, y1 - y0};
    }

    std::vector<Call> calls;

private:
    int m_w;
    int m_h;
};

} // namespace worldtest
