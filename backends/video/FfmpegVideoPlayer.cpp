#include "backends/video/FfmpegVideoPlayer.h"

#include <SDL.h>

#include <algorithm>

namespace video {

FfmpegVideoPlayer::~FfmpegVideoPlayer() {
    m_decoder.close();
    freeTexture();
}

void FfmpegVideoPlayer::freeTexture() {
    if (m_texture != nullptr) SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
}

bool FfmpegVideoPlayer::open(const std::string& file, std::string& error) {
    stop();
    m_time = 0.0;
    m_shown = 0;
    m_current = Picture{};
    if (!m_decoder.open(file, error)) return false;
    m_open = true;
    return true;
}

void FfmpegVideoPlayer::stop() {
    m_decoder.close();
    m_open = false;
    m_dirty = false;
}

void FfmpegVideoPlayer::advance(double seconds) {
    if (!m_open) return;
    m_time += seconds;
    // Every picture that has come due is counted; only the latest is drawn.
    while (auto p = m_decoder.popDue(m_time)) {
        m_current = std::move(*p);
        m_dirty = true;
        ++m_shown;
    }
}

void FfmpegVideoPlayer::draw(eng::IRenderer& /*renderer*/, const eng::Rect& dest) {
    if (m_renderer == nullptr || m_current.rgba.empty()) return;
    if (m_dirty) {
        int tw = 0, th = 0;
        if (m_texture != nullptr) SDL_QueryTexture(m_texture, nullptr, nullptr, &tw, &th);
        if (m_texture == nullptr || tw != m_current.width || th != m_current.height) {
            freeTexture();
            m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, m_current.width, m_current.height);
            if (m_texture == nullptr) return;
        }
        SDL_UpdateTexture(m_texture, nullptr, m_current.rgba.data(), m_current.width * 4);
        m_dirty = false;
    }
    if (m_texture == nullptr) return;
    // Fitted inside the rectangle, keeping the film's shape.
    const float s = std::min(dest.w / static_cast<float>(m_current.width), dest.h / static_cast<float>(m_current.height));
    const float w = static_cast<float>(m_current.width) * s;
    const float h = static_cast<float>(m_current.height) * s;
    const SDL_FRect to{dest.x + (dest.w - w) / 2, dest.y + (dest.h - h) / 2, w, h};
    SDL_RenderCopyF(m_renderer, m_texture, nullptr, &to);
}

} // namespace video
