#pragma once
// The shop's drawn look: the figures (seller and
// customers) built from shapes that move with their pose, and a few HUD pieces.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Graphic.h"
#include "engine/world/SpriteRenderer.h"
#include "scenes/ui/Drawing.h"

namespace game {
class Market_Pose;
}

namespace content::ui {

struct FigureStyle {
    eng::Color skin = eng::Color::hex(0xE8B990);
    eng::Color hair = eng::Color::hex(0x3B2A20);
    eng::Color shirt = eng::Color::hex(0x1F9E96);
    eng::Color trousers = eng::Color::hex(0x2B3A55);
    float height = 2.6f;
    bool apron = false;
    bool scarf = false;
    bool moustache = false;
};

// The shop's figure of a cast member, in the colours the street and the
// conversations draw them in (the avatar's Look); `fallback` when it has none.
[[nodiscard]] FigureStyle styleOf(const std::string& avatarPath, const FigureStyle& fallback);

// Moves a figure's parts from its pose: bobs and swings while walking, lifts
// the arms while carrying, reddens when angry, waves on a throw.
class MarketFigureLook final : public eng::Component {
public:
    eng::Ref<game::Market_Pose> Pose;
    eng::Ref<eng::GameObject> Body;
    eng::Ref<eng::GameObject> ArmL;
    eng::Ref<eng::GameObject> ArmR;
    eng::Ref<eng::GameObject> LegL;
    eng::Ref<eng::GameObject> LegR;
    eng::Ref<eng::SpriteRenderer> Face;
    eng::Ref<eng::GameObject> Carried;
    eng::Color SkinColor;
    void update() override;

private:
    float m_t = 0.0f;
};

// Builds a figure under `root` (its feet at the root's origin) with a pose.
game::Market_Pose& makeFigure(eng::GameObject& root, const FigureStyle& style, int order);

// A guided-day hint: an arrow that bobs over what it points at.
class MarketHintLook final : public eng::Component {
public:
    float Amplitude = 0.25f;
    float Speed = 5.0f;
    void onEnable() override;
    void update() override;

private:
    eng::Vec3 m_base{};
    bool m_hasBase = false;
    float m_t = 0.0f;
};

// The guided day's dimming overlay: fades in when shown, out on the pose's "Off".
class MarketDimLook final : public eng::Component {
public:
    eng::Ref<game::Market_Pose> Pose;
    eng::Ref<eng::Graphic> Dim;
    float Alpha = 0.6f;
    float FadeIn = 0.25f;
    float FadeOut = 0.5f;
    void onEnable() override { m_t = 0.0f; }
    void update() override;

private:
    float m_t = 0.0f;
};

// An arrow pointing down at `pos` (local to the parent), bobbing, drawn at `order`.
eng::GameObject& makeHintArrow(eng::GameObject& parent, const std::string& name, eng::Vec3 pos, int order);

} // namespace content::ui
