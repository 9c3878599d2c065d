#pragma once
// The window's film player: FFmpeg decodes on its own thread, each picture is
// shown once the film's clock reaches it and drawn through the SDL renderer
// as a streaming texture. Given no renderer it keeps time and counts pictures
// without drawing (off-screen runs, tests).
#include <memory>
#include <string>

#include "backends/video/FfmpegDecoder.h"
#include "engine/services/VideoPlayer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace video {

class FfmpegVideoPlayer final : public eng::IVideoPlayer {
public:
    explicit FfmpegVideoPlayer(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~FfmpegVideoPlayer() override;

    bool open(const std::string& file, std::string& error) override;
    void stop() override;
    void advance(double seconds) override;
    void draw(eng::IRenderer& renderer, const eng::Rect& dest) override;
    [[nodiscard]] double time() const override { return m_time; }
    [[nodiscard]] double duration() const override { return m_decoder.duration(); }
    [[nodiscard]] int framesShown() const override { return m_shown; }
    [[nodiscard]] bool finished() const override { return m_open && m_decoder.drained(); }
    [[nodiscard]] std::string failure() const override { return m_open ? m_decoder.failure() : std::string(); }
    [[nodiscard]] double frameRate() const { return m_decoder.frameRate(); }
    // The film time of the picture on show.
    [[nodiscard]] double shownPts() const { return m_current.pts; }

private:
    void freeTexture();
    SDL_Renderer* m_renderer; // not owned: the window's renderer outlives every film
    SDL_Texture* m_texture = nullptr;
    FfmpegDecoder m_decoder;
    Picture m_current;
    bool m_dirty = false;
    bool m_open = false;
    double m_time = 0.0;
    int m_shown = 0;
};

} // namespace video
