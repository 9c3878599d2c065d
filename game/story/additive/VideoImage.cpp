/*
 * Drives a lazily created film player: Play opens a file, update advances it and drawUI paints it.
 */
#include "game/story/additive/VideoImage.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace game {

bool VideoImage::Play(const std::string& file, std::string& error) {
    if (!m_player) m_player = eng::VideoPlayers::create();
    // A failed open leaves m_playing false, so update and drawUI skip the player.
    m_playing = m_player->open(file, error);
    return m_playing;
}

void VideoImage::Stop() {
    if (m_player) m_player->stop();
    m_playing = false;
}

void VideoImage::update() {
    if (m_playing && m_player) m_player->advance(eng::Time::unscaledDeltaTime());
}

void VideoImage::drawUI(eng::IRenderer& renderer, const eng::UIDrawArgs& args) {
    // Filled even with no film playing, so the area stays black.
    renderer.fillRect(args.screen, eng::Color(0, 0, 0, args.alpha));
    if (m_playing && m_player && renderer.drawsPixels()) m_player->draw(renderer, args.screen);
}

} // namespace game
