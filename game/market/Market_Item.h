#pragma once
// A good on the shelves. A quick tap asks the round to put it into the bag;
// holding it shows its name. It is on sale exactly while its object is active.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/RefCheck.h"

namespace eng {
class AudioClip;
class Graphic;
class GlowOutline;
} // namespace eng

namespace game {

class Market_Item final : public eng::Component {
public:
    std::string FarsiName;  // logical Persian, shaped where shown
    std::string IconSprite; // PNG below the content root
    eng::AudioClipPtr SfxClip;
    eng::Ref<eng::Graphic> Sprite; // what the highlight fades
    eng::Ref<eng::GlowOutline> _glow;
    eng::Vec3 scale{1, 1, 1};
    bool inited = false;
    float mouseDownTime = 0.0f;
    bool isMouseDown = false;
    bool isMouseHold = false;
    bool isBouncing = false;

    void SetActive(bool active);
    [[nodiscard]] eng::Vec3 GetWorldPos() const;
    void SetHighlightActive();
    void StopHighlight();
    [[nodiscard]] bool IsHighlighted() const { return m_highlight; }

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onTouchDown() override;
    void onTouchUp() override;
    void update() override;

    void requiredRefs(eng::RefCheck& check) const override { check.need("Sprite", Sprite); }

private:
    void init();
    void bounce();
    float m_bounceT = 0.0f;
    bool m_highlight = false;
    float m_highlightT = 0.0f;
};

} // namespace game
