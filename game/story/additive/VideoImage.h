#pragma once
// The screen image a film is drawn into, with the film player behind it:
// advances the film with the real time of each frame and draws its picture
// over a black ground.
#include <memory>
#include <string>

#include "engine/services/VideoPlayer.h"
#include "engine/ui/UIGraphic.h"

namespace game {

class VideoImage final : public eng::UIGraphic {
public:
    // Opens `file`; false with the reason when it cannot be played.
    bool Play(const std::string& file, std::string& error);
    void Stop();
    [[nodiscard]] eng::IVideoPlayer* Player() const { return m_player.get(); }
    [[nodiscard]] bool Playing() const { return m_playing; }

    void update() override;
    void drawUI(eng::IRenderer& renderer, const eng::UIDrawArgs& args) override;

private:
    std::unique_ptr<eng::IVideoPlayer> m_player;
    bool m_playing = false;
};

} // namespace game
