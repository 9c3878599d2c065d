#pragma once
// The window's film player: FFmpeg decodes on its own thread, each picture is
// shown once the film's clock reaches it and drawn through the SDL renderer
// as a streaming texture. Given no renderer it keeps time and counts pictures
// without drawing (off-screen runs, tests).
//
// Its sound, when asked for and a sound device is open, goes to SDL_mixer's
// music hook (the music group: films and music do not play together), from
// the moment the first picture is shown until the film stops or runs out.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "backends/video/FfmpegDecoder.h"
#include "engine/services/VideoPlayer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace video {

class FfmpegVideoPlayer final : public eng::IVideoPlayer {
public:
    enum class Sound { Off, Mixer };
    explicit FfmpegVideoPlayer(SDL_Renderer* renderer, Sound sound = Sound::Off) : m_renderer(renderer), m_sound(sound) {}
    FfmpegVideoPlayer(const FfmpegVideoPlayer&) = delete;
    FfmpegVideoPlayer& operator=(const FfmpegVideoPlayer&) = delete;
    ~FfmpegVideoPlayer() override;

    bool open(const std::string& file, std::string& error) override;
    void stop() override;
    void advance(double seconds) override;
    void draw(eng::IRenderer& renderer, const eng::Rect& dest) override;
    void setVolume(float volume) override { m_volume = volume; }
    [[nodiscard]] double time() const override { return m_time; }
    [[nodiscard]] double duration() const override { return m_decoder.duration(); }
    [[nodiscard]] int framesShown() const override { return m_shown; }
    [[nodiscard]] bool finished() const override { return m_open && m_decoder.drained(); }
    [[nodiscard]] std::string failure() const override { return m_open ? m_decoder.failure() : std::string(); }
    [[nodiscard]] double frameRate() const { return m_decoder.frameRate(); }
    // The film time of the picture on show.
    [[nodiscard]] double shownPts() const { return m_current.pts; }
    // True while the film's sound is fed to the sound device.
    [[nodiscard]] bool soundPlaying() const { return m_hooked; }

private:
    void freeTexture();
    void unhook();
    static void mix(void* self, uint8_t* stream, int bytes);
    SDL_Renderer* m_renderer; // not owned: the window's renderer outlives every film
    Sound m_sound;
    SDL_Texture* m_texture = nullptr;
    FfmpegDecoder m_decoder;
    Picture m_current;
    bool m_dirty = false;
    bool m_open = false;
    double m_time = 0.0;
    int m_shown = 0;
    bool m_hooked = false;
    std::atomic<bool> m_started{false}; // the first picture is on show
    std::atomic<float> m_volume{1.0f};
};

} // namespace video
