/*
 * Builds a person from simple shapes and moves the parts with sine waves. makeStoryFigure hangs
 * the limbs and the hem on pivot objects and stores those in a StoryFigureLook on the root; its
 * update then only turns the pivots and lifts the body, reading what to do from the Animator in
 * Pose. The builder leaves Pose unset, so a caller that wants walking or wind must assign it
 * afterwards. Sizes are fractions of the height, measured up from the feet.
 */
#include "scenes/story/StoryFigure.h"

#include "scenes/ui/Drawing.h"

#include <cmath>

#include "scenes/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/SpriteRenderer.h"
#include "game/dialogue/ConversationAvatarTemplate.h"

namespace content::story {

using content::ui::makePicture;
using content::ui::makeShape;

using eng::Color;
using eng::SpriteShape;
using eng::Vec2;
using eng::Vec3;
using game::Conversation::AvatarLook;

namespace {

// Scales the colour channels and keeps alpha; k below 1 darkens.
Color darker(Color c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

} // namespace

// Returns a copy, so callers may change it (an apron, for example) without touching the loaded
// template. A template that fails to load or has no Look gives a default AvatarLook.
AvatarLook avatarLook(const std::string& resourcePath) {
    auto t = game::Conversation::ConversationAvatarTemplate::Load(resourcePath);
    if (t && t->Look) return *t->Look;
    return AvatarLook{};
}

void StoryFigureLook::update() {
    const float dt = eng::Time::deltaTime();
    const bool walk = Pose && Pose->GetBool("Walk");
    const bool wind = Pose && Pose->GetBool("Wind");
    const float speed = Pose ? Pose->GetFloat("WalkSpeed") : 3.0f;
    m_idle += dt;
    float swing = 0.0f;
    float bob = 0.0f;
    if (walk) {
        // One stride per 0.9 units walked, whatever the speed.
        m_phase += dt * speed / 0.9f * 2.0f * 3.14159265f;
        swing = std::sin(m_phase) * 24.0f;
        // The absolute value lifts the body twice per stride, once for each leg; at a Height of
        // 2.6 the peak is 0.065 units.
        bob = std::fabs(std::sin(m_phase)) * Height * 0.025f;
    } else {
        // Reset so the next walk starts with the legs straight instead of jumping into mid-stride.
        m_phase = 0.0f;
        bob = std::sin(m_idle * 2.2f) * Height * 0.006f; // breathing
    }
    if (Body) Body->transform().setLocalPosition({0, bob, 0});
    if (LegL) LegL->transform().setLocalEulerAngles({0, 0, swing});
    if (LegR) LegR->transform().setLocalEulerAngles({0, 0, -swing});
    // Arms swing against the leg on their own side and less far: 19.2 degrees at most against the
    // leg's 24.
    if (ArmL) ArmL->transform().setLocalEulerAngles({0, 0, -swing * 0.8f});
    if (ArmR) ArmR->transform().setLocalEulerAngles({0, 0, swing * 0.8f});
    if (Hem) {
        // The hem leans away from the wind; the body is mirrored when facing left, so lean in world terms.
        const bool fromRight = Pose && Pose->GetBool("FrontIsLeft");
        // Read from the object that holds this component, so a figure has to be mirrored on its
        // root. Under a negative x scale a local 8 degrees appears as -8, and multiplying by
        // facing cancels that.
        const float facing = transform().localScale().x < 0.0f ? -1.0f : 1.0f;
        const float lean = wind ? (fromRight ? 8.0f : -8.0f) * facing + std::sin(m_idle * 9.0f) * 2.5f : 0.0f;
        Hem->transform().setLocalEulerAngles({0, 0, lean});
    }
}

// Everything that should bob goes under Body and the shadow goes under Figure. Sorting orders run
// from order - 2 (shadow) to order + 8 (glasses), so an order of 20 takes up 18 to 28; keep
// neighbouring scenery outside that span.
StoryFigureLook& makeStoryFigure(eng::GameObject& root, const AvatarLook& look, float h, int order) {
    auto& fig = root.createChild("Figure");
    auto& body = fig.createChild("Body");
    auto& figLook = root.addComponent<StoryFigureLook>();
    figLook.Height = h;
    figLook.Body = body;
    const Color trousers = look.Apron ? Color::hex(0x2B3A55) : darker(look.Shirt, 0.55f);
    // The pivot sits at the hip and the shapes hang below it, so turning the pivot swings the
    // whole leg. For a height of 2.6 the hip is 1.04 above the feet.
    auto leg = [&](const char* n, float x) -> eng::GameObject& {
        auto& pivot = body.createChild(n);
        pivot.transform().setLocalPosition({x, h * 0.4f, 0});
        makeShape(pivot, "Leg", SpriteShape::RoundedRectangle, {0, -h * 0.19f, 0}, {h * 0.11f, h * 0.4f}, trousers, order).setCornerRadius(h * 0.04f);
        makeShape(pivot, "Shoe", SpriteShape::RoundedRectangle, {h * 0.035f, -h * 0.385f, 0}, {h * 0.17f, h * 0.065f}, Color::hex(0x2A1A12), order + 1)
            .setCornerRadius(h * 0.03f);
        return pivot;
    };
    figLook.LegL = leg("LegL", -h * 0.06f);
    figLook.LegR = leg("LegR", h * 0.06f);
    auto arm = [&](const char* n, float x, int o) -> eng::GameObject& {
        auto& pivot = body.createChild(n);
        pivot.transform().setLocalPosition({x, h * 0.72f, 0});
        makeShape(pivot, "Sleeve", SpriteShape::RoundedRectangle, {0, -h * 0.14f, 0}, {h * 0.09f, h * 0.3f}, darker(look.Shirt, 0.9f), o)
            .setCornerRadius(h * 0.04f);
        makeShape(pivot, "Hand", SpriteShape::Circle, {0, -h * 0.3f, 0}, {h * 0.085f, h * 0.085f}, look.Skin, o);
        return pivot;
    };
    // The two arms differ in depth: this one is drawn behind the shirt at order + 2, while ArmR at
    // order + 4 passes in front of the shirt and the apron.
    figLook.ArmL = arm("ArmL", -h * 0.15f, order - 1);
    auto& torso = body.createChild("Torso");
    makeShape(torso, "Shirt", SpriteShape::RoundedRectangle, {0, h * 0.58f, 0}, {h * 0.32f, h * 0.36f}, look.Shirt, order + 2).setCornerRadius(h * 0.08f);
    // An empty pivot at the hem's height. The strip made below hangs from it, so update can tilt
    // the strip while the shirt stays still.
    auto& hem = torso.createChild("Hem");
    hem.transform().setLocalPosition({0, h * 0.44f, 0});
    figLook.Hem = hem;
    if (look.Apron) {
        makeShape(torso, "Apron", SpriteShape::RoundedRectangle, {0, h * 0.52f, 0}, {h * 0.24f, h * 0.3f}, look.Accent, order + 3).setCornerRadius(h * 0.04f);
        makeShape(hem, "ApronHem", SpriteShape::RoundedRectangle, {0, -h * 0.03f, 0}, {h * 0.24f, h * 0.08f}, look.Accent, order + 3);
    } else {
        makeShape(hem, "CoatHem", SpriteShape::RoundedRectangle, {0, -h * 0.03f, 0}, {h * 0.33f, h * 0.09f}, darker(look.Shirt, 0.85f), order + 2);
    }
    figLook.ArmR = arm("ArmR", h * 0.15f, order + 4);
    // Head: neck, face, hair by style, eyes and brows, the moustache.
    makeShape(body, "Neck", SpriteShape::Rectangle, {0, h * 0.77f, 0}, {h * 0.08f, h * 0.06f}, darker(look.Skin, 0.9f), order + 2);
    const float hy = h * 0.88f;
    // The brow and moustache use this colour too, so grey hair greys them as well, and a bald
    // figure still needs it.
    const Color hair = look.GreyHair ? Color::hex(0xB8B8B8) : look.Hair;
    // Drawn at order + 4, under the face at order + 5, so the part beyond the face's outline shows
    // as hair or cloth falling behind the head.
    if (look.Style == AvatarLook::HairStyle::Long || look.Style == AvatarLook::HairStyle::Headscarf) {
        const Color back = look.Style == AvatarLook::HairStyle::Headscarf ? look.Accent : hair;
        makeShape(body, "HairBack", SpriteShape::RoundedRectangle, {-h * 0.02f, hy - h * 0.06f, 0}, {h * 0.26f, h * 0.26f}, back, order + 4)
            .setCornerRadius(h * 0.1f);
    }
    makeShape(body, "Face", SpriteShape::Circle, {0, hy, 0}, {h * 0.22f, h * 0.24f}, look.Skin, order + 5);
    makeShape(body, "Ear", SpriteShape::Circle, {-h * 0.02f, hy, 0}, {h * 0.05f, h * 0.07f}, darker(look.Skin, 0.92f), order + 6);
    switch (look.Style) {
    case AvatarLook::HairStyle::Short:
    case AvatarLook::HairStyle::Long:
        makeShape(body, "Hair", SpriteShape::RoundedRectangle, {-h * 0.015f, hy + h * 0.085f, 0}, {h * 0.23f, h * 0.09f}, hair, order + 6)
            .setCornerRadius(h * 0.045f);
        break;
    case AvatarLook::HairStyle::Headscarf:
        makeShape(body, "Scarf", SpriteShape::RoundedRectangle, {-h * 0.01f, hy + h * 0.07f, 0}, {h * 0.26f, h * 0.13f}, look.Accent, order + 6)
            .setCornerRadius(h * 0.06f);
        break;
    case AvatarLook::HairStyle::Cap:
        makeShape(body, "Cap", SpriteShape::RoundedRectangle, {0, hy + h * 0.09f, 0}, {h * 0.24f, h * 0.08f}, look.Accent, order + 6).setCornerRadius(h * 0.03f);
        makeShape(body, "Peak", SpriteShape::RoundedRectangle, {h * 0.1f, hy + h * 0.06f, 0}, {h * 0.12f, h * 0.03f}, look.Accent, order + 6);
        break;
    case AvatarLook::HairStyle::Bald:
        break;
    }
    // The face looks right; the whole figure mirrors to look left.
    makeShape(body, "Eye", SpriteShape::Circle, {h * 0.06f, hy + h * 0.01f, 0}, {h * 0.035f, h * 0.04f}, look.Iris, order + 7);
    makeShape(body, "Brow", SpriteShape::RoundedRectangle, {h * 0.06f, hy + h * 0.045f, 0}, {h * 0.06f, h * 0.014f}, hair, order + 7);
    makeShape(body, "Nose", SpriteShape::Circle, {h * 0.105f, hy - h * 0.02f, 0}, {h * 0.04f, h * 0.035f}, darker(look.Skin, 0.9f), order + 7);
    if (look.Moustache)
        makeShape(body, "Moustache", SpriteShape::RoundedRectangle, {h * 0.07f, hy - h * 0.05f, 0}, {h * 0.08f, h * 0.025f}, hair, order + 7);
    else
        makeShape(body, "Mouth", SpriteShape::RoundedRectangle, {h * 0.07f, hy - h * 0.06f, 0}, {h * 0.05f, h * 0.014f}, look.Lips, order + 7);
    if (look.Glasses)
        makeShape(body, "Glasses", SpriteShape::Circle, {h * 0.065f, hy + h * 0.01f, 0}, {h * 0.07f, h * 0.07f}, Color(0.1f, 0.1f, 0.1f, 0.35f), order + 8);
    // A soft shadow under the feet.
    makeShape(fig, "Shadow", SpriteShape::Circle, {0, 0.02f, 0}, {h * 0.36f, h * 0.06f}, Color(0, 0, 0, 0.22f), order - 2);
    return figLook;
}

} // namespace content::story
