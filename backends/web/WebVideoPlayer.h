#pragma once
// Films in the browser: the page's own decoder in a <video> element (with its
// sound), its pictures copied into an SDL texture and drawn inside the game's
// frame like the desktop player's, so whatever the game draws over a film
// stays on top. The film files are served beside the page (not in the data
// package), by the same path under content/.
#include <string>

#include "engine/services/VideoPlayer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace web {

class WebVideoPlayer final : public eng::IVideoPlayer {
public:
    // `contentRoot`: the content folder in the data package ("/content");
    // films below it are fetched from "content/..." beside the page.
    WebVideoPlayer(SDL_Renderer* renderer, std::string contentRoot);
    ~WebVideoPlayer() override;
    WebVideoPlayer(const WebVideoPlayer&) = delete;
    WebVideoPlayer& operator=(const WebVideoPlayer&) = delete;

    bool open(const std::string& file, std::string& error) override;
    void stop() override;
    void advance(double seconds) override;
    void setVolume(float volume) override;
    void draw(eng::IRenderer& renderer, const eng::Rect& dest) override;
    [[nodiscard]] double time() const override { return m_time; }
    [[nodiscard]] double duration() const override;
    [[nodiscard]] int framesShown() const override { return m_shown; }
    [[nodiscard]] bool finished() const override;
    [[nodiscard]] std::string failure() const override;

private:
    void freeTexture();

    SDL_Renderer* m_renderer;
    std::string m_root;
    int m_id = 0; // the page's element, 0 when none
    double m_time = 0.0;
    double m_shownTime = -1.0;
    int m_shown = 0;
    SDL_Texture* m_texture = nullptr;
    int m_texW = 0;
    int m_texH = 0;
};

} // namespace web
