/*
 * Draws the shop's figures, hint arrow and dimming overlay and animates them by code. makeFigure
 * builds the body parts from plain shapes and gives their references to a MarketFigureLook, which
 * reads the shared Market_Pose each frame and sets angles, visibility and face colour from it. A
 * figure is therefore steered through the returned pose, not through its parts. styleOf turns a
 * cast member's avatar into the colours makeFigure takes. The arrow and the overlay keep their own
 * clocks, restarted whenever they are enabled.
 */
#include "scenes/market/MarketKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/dialogue/ConversationAvatarTemplate.h"
#include "game/market/Market_Pose.h"

namespace content::ui {

using eng::SpriteShape;
using eng::Vec2;
using eng::Vec3;

// Sizes and offsets are fractions of the height, measured up from the feet, and the profile faces
// +x. Sort orders run from order to order + 8, so figures that overlap need bases at least 9 apart
// to keep their parts from mixing.
game::Market_Pose& makeFigure(eng::GameObject& root, const FigureStyle& st, int order) {
    auto& pose = root.addComponent<game::Market_Pose>();
    auto& look = root.addComponent<MarketFigureLook>();
    const float h = st.height;
    auto& body = root.createChild("Body");
    look.Body = body;
    // The pivot is the hip, and the shapes hang below it so that turning it swings the leg. At
    // height 2.6 the hip is at 0.988 and the leg is 0.988 long, which puts its lower end at the
    // root's origin.
    auto leg = [&](const char* n, float x) -> eng::GameObject& {
        auto& pivot = body.createChild(n);
        pivot.transform().setLocalPosition({x, h * 0.38f, 0});
        makeShape(pivot, "Leg", SpriteShape::RoundedRectangle, {0, -h * 0.19f, 0}, {h * 0.11f, h * 0.38f}, st.trousers, order);
        makeShape(pivot, "Shoe", SpriteShape::RoundedRectangle, {h * 0.03f, -h * 0.37f, 0}, {h * 0.16f, h * 0.06f},
                  eng::Color::hex(0x2A1A12), order + 1);
        return pivot;
    };
    look.LegL = leg("LegL", -h * 0.07f);
    look.LegR = leg("LegR", h * 0.07f);
    makeShape(body, "Torso", SpriteShape::RoundedRectangle, {0, h * 0.56f, 0}, {h * 0.34f, h * 0.38f}, st.shirt, order + 2)
        .setCornerRadius(h * 0.08f);
    if (st.apron)
        makeShape(body, "Apron", SpriteShape::RoundedRectangle, {0, h * 0.5f, 0}, {h * 0.26f, h * 0.3f},
                  eng::Color::hex(0xFFF4DC), order + 3);
    // The scarf takes the hair colour, since styleOf stores the avatar's accent there for a
    // headscarf; the hair circle drawn over it then blends in.
    if (st.scarf)
        makeShape(body, "Scarf", SpriteShape::Circle, {0, h * 0.84f, 0}, {h * 0.36f, h * 0.36f}, st.hair, order + 3);
    auto arm = [&](const char* n, float x) -> eng::GameObject& {
        auto& pivot = body.createChild(n);
        pivot.transform().setLocalPosition({x, h * 0.72f, 0});
        makeShape(pivot, "Arm", SpriteShape::RoundedRectangle, {0, -h * 0.14f, 0}, {h * 0.09f, h * 0.3f}, st.shirt, order + 4);
        makeShape(pivot, "Hand", SpriteShape::Circle, {0, -h * 0.3f, 0}, {h * 0.09f, h * 0.09f}, st.skin, order + 5);
        return pivot;
    };
    look.ArmL = arm("ArmL", -h * 0.2f);
    look.ArmR = arm("ArmR", h * 0.2f);
    auto& head = body.createChild("Head");
    head.transform().setLocalPosition({0, h * 0.86f, 0});
    makeShape(head, "Hair", SpriteShape::Circle, {-h * 0.01f, h * 0.03f, 0}, {h * 0.3f, h * 0.28f}, st.hair, order + 5);
    look.Face = makeShape(head, "Face", SpriteShape::Circle, {h * 0.02f, -h * 0.01f, 0}, {h * 0.25f, h * 0.26f}, st.skin, order + 6);
    look.SkinColor = st.skin;
    makeShape(head, "Eye", SpriteShape::Circle, {h * 0.08f, h * 0.01f, 0}, {h * 0.035f, h * 0.045f}, eng::Color::hex(0x1B1410),
              order + 7);
    // Darkens the skin unevenly so the nose shows against the face: the default skin 232, 185, 144
    // becomes about 197, 139, 101.
    makeShape(head, "Nose", SpriteShape::Circle, {h * 0.13f, -h * 0.03f, 0}, {h * 0.05f, h * 0.05f},
              eng::Color(st.skin.r * 0.85f, st.skin.g * 0.75f, st.skin.b * 0.7f, 1), order + 7);
    if (st.moustache)
        makeShape(head, "Moustache", SpriteShape::RoundedRectangle, {h * 0.09f, -h * 0.08f, 0}, {h * 0.12f, h * 0.03f}, st.hair,
                  order + 8);
    auto& carried = body.createChild("Carried");
    carried.transform().setLocalPosition({h * 0.24f, h * 0.5f, 0});
    makeShape(carried, "Bag", SpriteShape::RoundedRectangle, {0, 0, 0}, {h * 0.22f, h * 0.26f}, eng::Color::hex(0xC9A06A),
              order + 6);
    carried.setActive(false);
    look.Carried = carried;
    look.Pose = pose;
    return pose;
}

void MarketFigureLook::update() {
    if (!Pose || !Body) return;
    const float dt = eng::Time::deltaTime();
    const bool walking = Pose->GetBool("Walk");
    // The phase is accumulated instead of derived from the clock, so a change of WalkSpeed alters
    // the pace without a jump. At speed 1 a full swing takes about 0.7 s (2 pi / 9); the idle sway
    // takes about 3.1 s.
    m_t += dt * (walking ? 9.0f * Pose->GetFloat("WalkSpeed", 1.0f) : 2.0f);
    const float swing = walking ? std::sin(m_t) * 25.0f : 0.0f;
    // Walking uses the absolute sine, so the body rises twice per swing, by up to 0.06, and
    // doesn't sink below its base. Body's local position is overwritten each frame; to move a
    // figure, move its root.
    Body->transform().setLocalPosition({0, walking ? std::fabs(std::sin(m_t)) * 0.06f : std::sin(m_t) * 0.015f, 0});
    if (LegL) LegL->transform().setLocalEulerAngles({0, 0, swing});
    if (LegR) LegR->transform().setLocalEulerAngles({0, 0, -swing});
    const bool carrying = Pose->GetInteger("Box") > 0;
    const bool busy = Pose->StateTime() < 0.35f && !Pose->State().empty();
    const bool throwing = Pose->SinceTrigger("Throw") < 0.6f;
    // Later cases win: a throw overrides carrying or a fresh state, which override the swing. The
    // throw starts at 150 degrees, passes 90 after 0.3 s and nears 30 at the 0.6 s limit.
    float arm = -swing;
    if (carrying || busy) arm = 70.0f;
    if (throwing) arm = 150.0f - Pose->SinceTrigger("Throw") * 200.0f;
    if (ArmR) ArmR->transform().setLocalEulerAngles({0, 0, arm});
    if (ArmL) ArmL->transform().setLocalEulerAngles({0, 0, carrying ? 60.0f : swing});
    if (Carried) Carried->setActive(carrying);
    if (Face) {
        const bool angry = Pose->GetBool("Angry");
        // The tint moves between 0.30 and 0.60 of the way to red. It shares the walk phase, so it
        // pulses at 27 rad/s when walking at speed 1 and at 6 when standing.
        Face->setColor(angry ? eng::Color::lerp(SkinColor, eng::Color::hex(0xE0463C), 0.45f + 0.15f * std::sin(m_t * 3.0f))
                             : SkinColor);
    }
}

void MarketHintLook::onEnable() {
    // The base is taken only on the first enable. Update leaves the arrow somewhere along its bob,
    // so taking it again would let the arrow drift with each showing.
    if (!m_hasBase) {
        m_base = transform().localPosition();
        m_hasBase = true;
    }
    m_t = 0.0f;
}

void MarketHintLook::update() {
    m_t += eng::Time::deltaTime();
    Vec3 p = m_base;
    p.y += Amplitude * std::sin(m_t * Speed);
    transform().setLocalPosition(p);
}

void MarketDimLook::update() {
    m_t += eng::Time::deltaTime();
    if (!Dim) return;
    // With the defaults, 0.1 s after showing gives 0.4 of full strength, an alpha of 0.24. A
    // FadeIn of zero or less skips the division and shows the overlay at once.
    float a = FadeIn > 0.0f ? std::min(1.0f, m_t / FadeIn) : 1.0f;
    // An "Off" newer than this showing fades the overlay out.
    if (Pose) {
        const float since = Pose->SinceTrigger("Off");
        // Multiplying keeps a fade-out that starts during the fade-in from jumping: 0.25 s after
        // Off, the default FadeOut halves whatever strength has been reached.
        if (since < m_t) a *= FadeOut > 0.0f ? std::max(0.0f, 1.0f - since / FadeOut) : 0.0f;
    }
    Dim->setAlpha(Alpha * a);
}

eng::GameObject& makeHintArrow(eng::GameObject& parent, const std::string& name, Vec3 pos, int order) {
    auto& g = parent.createChild(name);
    g.transform().setLocalPosition(pos);
    const eng::Color fill = eng::Color::hex(0xF2A93B);
    const eng::Color rim = eng::Color::hex(0x8A4B2A);
    // A shaft and a head made of a rotated square, outlined by a slightly larger copy behind.
    makeShape(g, "ShaftRim", SpriteShape::RoundedRectangle, {0, 0.55f, 0}, {0.46f, 0.9f}, rim, order);
    makeShape(g, "Shaft", SpriteShape::RoundedRectangle, {0, 0.55f, 0}, {0.3f, 0.8f}, fill, order + 1);
    // Rims share one order and fills the next, so the head's rim can't cut across the shaft's
    // fill.
    auto& headRim = makeShape(g, "HeadRim", SpriteShape::Rectangle, {0, 0.08f, 0}, {0.72f, 0.72f}, rim, order);
    headRim.transform().setLocalEulerAngles({0, 0, 45});
    auto& head = makeShape(g, "Head", SpriteShape::Rectangle, {0, 0.1f, 0}, {0.56f, 0.56f}, fill, order + 1);
    head.transform().setLocalEulerAngles({0, 0, 45});
    // Added after the position is set, because its first onEnable stores the current position as
    // the centre of the bob.
    g.addComponent<MarketHintLook>();
    return g;
}

FigureStyle styleOf(const std::string& avatarPath, const FigureStyle& fallback) {
    const auto t = game::Conversation::ConversationAvatarTemplate::Load(avatarPath);
    if (!t || !t->Look) return fallback;
    const game::Conversation::AvatarLook& look = *t->Look;
    // Starting from the fallback keeps its height and trousers, which the look doesn't set here.
    FigureStyle st = fallback;
    st.skin = look.Skin;
    const bool scarf = look.Style == game::Conversation::AvatarLook::HairStyle::Headscarf;
    st.hair = scarf ? look.Accent : look.Hair;
    st.shirt = look.Shirt;
    st.apron = look.Apron;
    st.scarf = scarf;
    st.moustache = look.Moustache;
    return st;
}

} // namespace content::ui
