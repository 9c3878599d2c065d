#pragma once
// A speaker's face for the conversation panels, drawn from shapes: a round
// backdrop, shoulders, head, hair or headscarf, eyes, brows and mouth. It
// plays named face animations (AvatarAnimations.h) on track 0, looping or
// holding the last pose, on the game clock.
//
//   auto& face = slot.addComponent<AvatarGraphic>();
//   face.look = {...};
//   face.SetAnimation(0, "smile", true);
//
// An unknown animation name keeps the one playing (logged once per name).
// Only track 0 exists; asking for another track is a programming slip that is
// logged and ignored.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIGraphic.h"
#include "game/dialogue/AvatarAnimations.h"

namespace game::Conversation {

struct AvatarLook final {
    enum class HairStyle { Short, Long, Bald, Headscarf, Cap };

    eng::Color Backdrop = eng::Color::hex(0x1F9E96);
    eng::Color Skin = eng::Color::hex(0xE0AC69);
    eng::Color Hair = eng::Color::hex(0x2B1D14);
    eng::Color Iris = eng::Color::hex(0x3B2A1E);
    eng::Color Shirt = eng::Color::hex(0xF2A93B);
    eng::Color Accent = eng::Color::hex(0xFFF4DC); // apron, headscarf, cap
    eng::Color Lips = eng::Color::hex(0x8E3B32);
    HairStyle Style = HairStyle::Short;
    bool Moustache = false;
    bool Goatee = false;
    bool Glasses = false;
    bool Apron = false;
    bool GreyHair = false; // silver streaks at the temples
};

class AvatarGraphic final : public eng::UIGraphic {
public:
    struct TrackEntry {
        std::string Animation; // empty: nothing set yet (the rest pose)
        bool Loop = true;
        float Time = 0.0f;     // seconds since it was set
    };

    AvatarLook look;

    // Starts `animationName` from its beginning on `trackIndex` (only 0 exists).
    // The name is matched exactly. False when the track or the name is unknown.
    bool SetAnimation(int trackIndex, const std::string& animationName, bool loop);
    [[nodiscard]] const TrackEntry& Track0() const { return m_track; }
    // The pose drawn now.
    [[nodiscard]] AvatarPose Pose() const;

    void update() override;
    void drawUI(eng::IRenderer& renderer, const eng::UIDrawArgs& args) override;
    [[nodiscard]] bool hitTest(eng::Vec2 local, const eng::Rect& localRect) const override;

private:
    TrackEntry m_track;
    std::vector<std::string> m_warned;
};

} // namespace game::Conversation
