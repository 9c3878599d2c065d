/*
 * Fills the street with what moves or sounds around the player. Each helper builds its objects
 * under the street or the root, adds the game component that runs them and hands it the references
 * and ranges it needs; after that the components work on their own. The geometry comes from the
 * shared street constants, so the ranges of cars and rain follow the street's limits. The parts
 * must be complete beforehand, above all the clouds, which are collected once.
 */
#include "scenes/story/StreetLifeBuilder.h"
#include "game/story/street/Story_CharacterMove.h"

#include <string>

#include "scenes/story/CompanionsBuilder.h"
#include "scenes/story/StoryCityScene.h"
#include "scenes/ui/Drawing.h"
#include "scenes/story/StoryFigure.h"
#include "scenes/story/StreetLifeShortcuts.h"
#include "scenes/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/story/street/Story_AmbientSfx.h"
#include "game/story/street/Story_CarLocator.h"
#include "game/story/street/Story_MovingCars.h"
#include "game/story/street/Story_NPC.h"
#include "game/story/street/Story_NPC_Move.h"
#include "game/story/street/Story_Passers.h"
#include "game/story/street/Story_SideWalk.h"
#include "game/story/street/Story_Sky.h"
#include "game/story/progress/StoryStreetData.h"

namespace content::story {

using eng::Color;
using eng::SpriteShape;
using eng::Vec2;
using eng::Vec3;
using namespace content::ui;

namespace {


// A walking figure: its pose animator walks as long as it lives.
eng::GameObject& walker(eng::GameObject& parent, const std::string& name, const std::string& avatar, float height, int order, bool walking) {
    // The animator and the drawn figure share one object, and the look is given the animator as
    // its pose, so the animator is added first.
    auto& g = parent.createChild(name);
    auto& pose = g.addComponent<eng::Animator>();
    (void)pose.setController("anim/story/Character");
    if (walking) pose.SetBool("Walk", true);
    StoryFigureLook& look = makeStoryFigure(g, avatarLook(avatar), height, order);
    look.Pose = pose;
    return g;
}

// A small car facing right, its wheels at the origin.
eng::GameObject& car(eng::GameObject& parent, const std::string& name, Color paint, bool van) {
    auto& g = parent.createChild(name);
    const int o = 30; // on the road, in front of the people on the pavement
    // A van is longer and its cabin reaches further back, yet both kinds keep the same bonnet: 1.6
    // - 0.75 = 0.85 for the car and 1.8 - 0.95 = 0.85 for the van.
    const float len = van ? 3.6f : 3.2f;
    makeShape(g, "Shadow", SpriteShape::Circle, {0, 0.02f, 0}, {len + 0.3f, 0.28f}, Color(0, 0, 0, 0.25f), o);
    makeShape(g, "Body", SpriteShape::RoundedRectangle, {0, 0.55f, 0}, {len, 0.75f}, paint, o + 1).setCornerRadius(0.25f);
    const float cabW = van ? 2.6f : 1.8f;
    const float cabX = van ? -0.35f : -0.15f;
    // Cabin and body share a paint and a sorting order, so they read as one shell; glass, wheels
    // and hubs take the next orders up, each over the one before.
    makeShape(g, "Cabin", SpriteShape::RoundedRectangle, {cabX, 1.15f, 0}, {cabW, 0.7f}, paint, o + 1).setCornerRadius(0.28f);
    const Color glass = Color::hex(0xBFE3F2);
    // The windows are offset from the cabin's centre by a share of its width, so they fit both
    // kinds. For the car they sit at -0.15 - 0.396 = -0.546 and -0.15 + 0.396 = 0.246.
    makeShape(g, "WindowBack", SpriteShape::RoundedRectangle, {cabX - cabW * 0.22f, 1.17f, 0}, {cabW * 0.38f, 0.46f}, glass, o + 2).setCornerRadius(0.12f);
    makeShape(g, "WindowFront", SpriteShape::RoundedRectangle, {cabX + cabW * 0.22f, 1.17f, 0}, {cabW * 0.38f, 0.46f}, glass, o + 2).setCornerRadius(0.12f);
    makeShape(g, "Lamp", SpriteShape::Circle, {len * 0.5f - 0.12f, 0.62f, 0}, {0.18f, 0.14f}, Color::hex(0xFFE27A), o + 2);
    makeShape(g, "Tail", SpriteShape::Circle, {-len * 0.5f + 0.1f, 0.62f, 0}, {0.14f, 0.14f}, palette::pomegranate, o + 2);
    for (float wx : {-len * 0.3f, len * 0.3f}) {
        makeShape(g, "Wheel", SpriteShape::Circle, {wx, 0.22f, 0}, {0.5f, 0.5f}, Color::hex(0x1E2228), o + 3);
        makeShape(g, "Hub", SpriteShape::Circle, {wx, 0.22f, 0}, {0.2f, 0.2f}, Color::hex(0xB8BEC6), o + 4);
    }
    return g;
}

// A looping source that starts silent and does not play by itself; the ambience component receives
// it together with its own level.
eng::AudioSource& ambience(eng::GameObject& parent, const std::string& name, const std::string& file) {
    auto& g = parent.createChild(name);
    auto& s = g.addComponent<eng::AudioSource>(eng::AudioClip::Create(file, 3.0));
    s.setPlayOnAwake(false);
    s.setLoop(true);
    s.setVolume(0.0f);
    s.setOutputMixerGroup("Environment");
    return s;
}

void passers(eng::GameObject& street) {
    auto& host = street.createChild("Passers");
    // The feet go a little below the pavement's top edge, at -3.35, so the passers walk nearer to
    // the viewer than people standing on the ground line.
    host.transform().setLocalPosition({0, kGroundY - 0.35f, 0});
    auto& p = host.addComponent<game::Story_Passers>();
    // Across the middle of the street, where the player mostly is: a crossing of
    // about twenty seconds, so someone is about most of the time.
    p.Left = -24.0f;
    p.Right = 24.0f;
    // Anonymous: none of them looks like someone the street knows by name.
    const char* cast[] = {"dialogue/avatars/Passer01", "dialogue/avatars/Passer02", "dialogue/avatars/Passer01"};
    // The heights grow by a tenth, 2.35, 2.45 and 2.55, so the two figures that share an avatar
    // still differ.
    for (int i = 0; i < 3; ++i) p.Passerssss.emplace_back(walker(host, "Passer" + std::to_string(i), cast[i], 2.35f + 0.1f * static_cast<float>(i), 24, true));
    // The figures go in before this call and the speeds after it, because the loop below goes
    // through Passers, not the list filled above. That list may hold no more entries than there
    // are speeds.
    p.SetPasser();
    const float speeds[] = {2.2f, 2.5f, 2.0f};
    for (std::size_t i = 0; i < p.Passers.size(); ++i) p.Passers[i]._walkSpeed = speeds[i];
}

void cars(const StreetParts& parts, const ui::LayoutPage& L) {
    eng::GameObject& root = parts.root;
    eng::GameObject& camObj = parts.camera;
    auto& host = parts.street.createChild("Cars");
    host.transform().setLocalPosition({0, kRoadY, 0});
    auto& c = host.addComponent<game::Story_MovingCars>();
    // The cars' range runs 14 units past each end of the street, from -50 to 50, so they turn up
    // and vanish outside the limits of the view. At a speed of 8 the whole run takes 12.5 seconds.
    c.Left = kStreetLeft - 14.0f;
    c.Right = kStreetRight + 14.0f;
    c.Min = 2.5f;
    c.Max = 6.0f;
    c.DistanceBeforeCameraPlay = 14.0f;
    c.Passerssss.emplace_back(car(host, "CarRed", Color::hex(0xC7373F), false));
    c.Passerssss.emplace_back(car(host, "CarTeal", Color::hex(0x1F9E96), false));
    c.Passerssss.emplace_back(car(host, "VanSaffron", Color::hex(0xE9A23B), true));
    // As with the passers, the cars are registered first and their speeds set afterwards, in the
    // order they were added: red, teal, van.
    c.SetPasser();
    const float speeds[] = {8.0f, 9.5f, 6.5f};
    for (std::size_t i = 0; i < c.MovingCars.size(); ++i) c.MovingCars[i]._walkSpeed = speeds[i];
    auto& engine = host.addComponent<eng::AudioSource>(eng::AudioClip::Create("audio/story/car_pass.wav", 4.0));
    engine.setPlayOnAwake(false);
    engine.setOutputMixerGroup("Car");
    c._sourceSfx = engine;
    // The player's walk serves as the listener, so distances are taken from the character and not
    // from the camera.
    c.Listener = parts.character;

    // The arrow lives on a canvas under the HUD: the controls stay on top of it.
    auto& canvas = makeCanvas(root, "CarArrows", 4);
    auto& arrow = L.tile(canvas, "CarArrow");
    eng::RectTransform::of(arrow).setAnchoredPosition({0, 0}); // the locator moves it along its height
    // Nothing in the arrow takes a press, so a touch on it goes through to whatever lies beneath.
    arrow.getComponent<eng::Image>()->setRaycastTarget(false);
    L.tile(arrow, "Car").getComponent<eng::Image>()->setRaycastTarget(false);
    L.tile(arrow, "Cab").getComponent<eng::Image>()->setRaycastTarget(false);
    for (int i = 0; i < 2; ++i) {
        // Both wheels come from one layout entry, and the index tells them apart.
        auto& wheel = L.rect(arrow, "Wheel", "Wheel", i);
        wheel.addComponent<eng::Image>().setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
        wheel.getComponent<eng::Image>()->setColor(L["Wheel"].fillOr(palette::ink));
    }
    L.label(arrow, "Head").setRaycastTarget(false);
    auto& loc = canvas.addComponent<game::Story_CarLocator>();
    loc.Arrow = arrow;
    loc._canvasRect = canvas;
    loc._cam = camObj.getComponent<eng::Camera>();
    // The height comes from the layout, while the anchored position set above starts at zero.
    loc.y = L["CarArrow"].pos.y;
    // Only the arrow is hidden. The locator sits on the canvas, which stays active, so it can
    // still show the arrow later.
    arrow.setActive(false);
    c.Locator = loc;
}

// Everything wet hangs under one object, so the sidewalk component needs a single reference to the
// whole of the rain's traces.
void rainOnPavement(eng::GameObject& street) {
    auto& host = street.createChild("SideWalk");
    auto& side = host.addComponent<game::Story_SideWalk>();
    auto& drops = host.createChild("RainDrops");
    // Wet stone darkens; small rings spread where the drops land.
    makeShape(drops, "Wet", SpriteShape::Rectangle, {0, kGroundY - 0.5f, 0}, {(kStreetRight - kStreetLeft) + 24.0f, 1.0f}, Color::hex(0x203040, 0.22f), -29);
    for (int i = 0; i < 64; ++i) {
        // The rings start 8 units left of the street and stand 1.37 apart: from -44 to -44 + 1.37
        // * 63 = 42.3, past both ends.
        const float x = kStreetLeft - 8.0f + 1.37f * static_cast<float>(i);
        // Multiplying by 7 before the remainder shuffles the rows: indexes 0 to 4 give 0, 2, 4, 1,
        // 3, so neighbours do not form a slanting line. The heights stay between -3.2 and -3.8,
        // inside the wet band from -3 to -4.
        const float y = kGroundY - 0.2f - 0.6f * static_cast<float>((i * 7) % 5) / 4.0f;
        const float s = 0.22f + 0.06f * static_cast<float>(i % 3);
        makeShape(drops, "Ring", SpriteShape::Circle, {x, y, 0}, {s * 2.2f, s * 0.55f}, Color::hex(0xDDEBF5, 0.45f), -28);
        makeShape(drops, "Puddle", SpriteShape::Circle, {x + 0.5f, y - 0.08f, 0}, {s * 3.0f, s * 0.5f}, Color::hex(0x8FB4CC, 0.3f), -29);
    }
    side._rainDrops = drops;
}

void sky(eng::GameObject& root, eng::GameObject& clouds) {
    auto& s = clouds.addComponent<game::Story_Sky>();
    for (std::size_t i = 0; i < clouds.childCount(); ++i) {
        // Only children named exactly "Cloud" drift; anything else in the layer stays put. A cloud
        // added or renamed after this loop is not picked up.
        if (clouds.child(i).name() == "Cloud") s.Clouds.emplace_back(clouds.child(i));
    }
    s.LimitX = {-30.0f, 30.0f};
    s.LimitY = {2.4f, 4.6f};
    s.Speeds = {1.5f, 4.0f};
    // The shortcuts sit on the root and get the sky here, because their day cycle does nothing
    // without it.
    root.addComponent<StreetLifeShortcuts>().Sky = s;
}

void ambienceSources(eng::GameObject& root) {
    auto& host = root.createChild("Ambience");
    auto& a = host.addComponent<game::Story_AmbientSfx>();
    using T = game::Story_AmbientSfx::OtherType;
    // Each entry pairs a source with the place it belongs to and its level, which is kept apart
    // from the source's own volume of zero.
    a.Others.push_back({ambience(host, "Street", "audio/story/amb_street.wav"), T::Street, 0.4f});
    a.Others.push_back({ambience(host, "KhoneDaei", "audio/story/amb_khonedaei.wav"), T::KhoneDaei, 0.35f});
    a.Others.push_back({ambience(host, "AmlakMerila", "audio/story/amb_amlak.wav"), T::AmlakMerila, 0.35f});
}

} // namespace

void buildStreetLife(const StreetParts& parts, const game::StoryCompanionsData& companions, const ui::Layout& layout) {
    passers(parts.street);
    cars(parts, ui::LayoutPage(layout, "cars"));
    rainOnPavement(parts.street);
    sky(parts.root, parts.clouds);
    ambienceSources(parts.root);
    buildCompanions(parts.root, parts.street, companions);
}

} // namespace content::story
