#pragma once
// What the frames sent to SDL: draw calls, the state changes between
// consecutive calls (blend mode, texture) and the pixels they cover. Unlike
// frame times these do not move with the machine's load, so they show what a
// change to the drawing path did.
#include <algorithm>

#include <SDL.h>

namespace sdl {

class DrawTally final {
public:
    // One draw call: the texture it samples (nullptr for none) and the blend
    // mode it draws with.
    void call(SDL_Texture* texture, SDL_BlendMode blend) {
        ++m_calls;
        if (m_any) {
            if (blend != m_blend) ++m_blendSwitches;
            if (texture != m_texture) ++m_textureSwitches;
        }
        m_any = true;
        m_texture = texture;
        m_blend = blend;
    }
    // Pixels a call covers inside `box`; only the part of the box on the screen counts.
    void cover(const SDL_FRect& box, double pixels) {
        const double w = std::min<double>(box.x + box.w, m_screenW) - std::max<double>(box.x, 0.0);
        const double h = std::min<double>(box.y + box.h, m_screenH) - std::max<double>(box.y, 0.0);
        const double boxArea = static_cast<double>(box.w) * box.h;
        if (w > 0.0 && h > 0.0 && boxArea > 0.0) m_pixels += pixels * std::min(1.0, w * h / boxArea);
    }
    // A new frame on a screen of this size: the first call of it switches nothing.
    void beginFrame(int screenW, int screenH) {
        m_any = false;
        m_screenW = screenW;
        m_screenH = screenH;
    }

    [[nodiscard]] long long calls() const { return m_calls; }
    [[nodiscard]] long long blendSwitches() const { return m_blendSwitches; }
    [[nodiscard]] long long textureSwitches() const { return m_textureSwitches; }
    [[nodiscard]] double pixels() const { return m_pixels; }

private:
    long long m_calls = 0;
    long long m_blendSwitches = 0;
    long long m_textureSwitches = 0;
    double m_pixels = 0.0;
    bool m_any = false;
    int m_screenW = 0;
    int m_screenH = 0;
    SDL_Texture* m_texture = nullptr;
    SDL_BlendMode m_blend = SDL_BLENDMODE_NONE;
};

} // namespace sdl
