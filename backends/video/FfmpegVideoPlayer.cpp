#include "backends/video/FfmpegVideoPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace video {

FfmpegVideoPlayer::~FfmpegVideoPlayer() {
    unhook();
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
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Without an open sound device (no card, the dummy driver refused, a run
    // without SDL_mixer) the sound is not even decoded.
    const bool device = m_sound == Sound::Mixer && Mix_QuerySpec(&rate, &format, &channels) != 0 &&
                        format == AUDIO_S16SYS && channels == FfmpegDecoder::kSoundChannels;
    m_decoder.setSoundRate(device ? rate : 0);
    if (!m_decoder.open(file, error)) return false;
    m_open = true;
    if (device && m_decoder.hasSound()) {
        Mix_HookMusic(&FfmpegVideoPlayer::mix, this);
        m_hooked = true;
    }
    return true;
}

void FfmpegVideoPlayer::unhook() {
    if (!m_hooked) return;
    // SDL_mixer holds the device's lock while it swaps the hook, so once this
    // returns mix() is not running and will not run again for this film.
    if (Mix_GetMusicHookData() == this) Mix_HookMusic(nullptr, nullptr);
    m_hooked = false;
    m_started = false;
}

void FfmpegVideoPlayer::mix(void* self, uint8_t* stream, int bytes) {
    auto& p = *static_cast<FfmpegVideoPlayer*>(self);
    auto* out = reinterpret_cast<int16_t*>(stream);
    const std::size_t frames = static_cast<std::size_t>(bytes) / (sizeof(int16_t) * FfmpegDecoder::kSoundChannels);
    std::size_t got = p.m_started ? p.m_decoder.readSound(out, frames) : 0;
    const float v = p.m_volume.load();
    const float gain = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    if (gain < 1.0f) {
        for (std::size_t i = 0; i < got * FfmpegDecoder::kSoundChannels; ++i)
            out[i] = static_cast<int16_t>(static_cast<float>(out[i]) * gain);
    }
    std::fill(out + got * FfmpegDecoder::kSoundChannels, out + frames * FfmpegDecoder::kSoundChannels, int16_t{0});
}

void FfmpegVideoPlayer::stop() {
    unhook();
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
        m_started = true;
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
