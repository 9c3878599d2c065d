/*
 * Builds the story's walkable street when the scene opens: saved progress picks an episode, and
 * that episode's files fill in the rest. buildStoryCityScene runs the whole order from top to
 * bottom, and the helpers above it place the backdrops, street, event objects, weather, signs and
 * HUD out of plain shapes and pictures. Depth is set by hand through sorting numbers, from -200
 * for the sky to 82 for the lamp posts, and the canvases stack by orders of their own. Files that
 * cannot be read are replaced by empty data, so the later steps still have something to work on.
 */
#include "scenes/story/StoryCityScene.h"

#include <string>
#include <vector>

#include "scenes/story/StoryDevShortcuts.h"
#include "scenes/ui/Drawing.h"
#include "scenes/story/StoryFigure.h"
#include "scenes/story/StoryQuestionScreen.h"
#include "engine/core/Log.h"
#include "game/story/companions/StoryCompanionsData.h"
#include "game/story/progress/StoryScenery.h"
#include "game/story/progress/StoryStreetData.h"
#include "scenes/story/StoryPoints.h"
#include "scenes/story/StorySignLabels.h"
#include "scenes/story/StoryWeatherLook.h"
#include "scenes/story/StreetLifeBuilder.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/UiKit.h"
#include "engine/core/Bind.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/frame/StoryReplay.h"
#include "engine/ui/CanvasGroup.h"
#include "game/story/additive/AdditiveSystem.h"
#include "game/story/events/EventManager.h"
#include "game/story/events/EventTrigger.h"
#include "game/story/events/EventTriggerBetween.h"
#include "game/story/events/EventTrigger_Multi.h"
#include "game/story/street/Story_Parallax.h"
#include "game/story/progress/StoryData.h"
#include "game/story/additive/Story_BlackLoading.h"
#include "game/story/street/Story_Camera.h"
#include "game/story/street/Story_CharacterBody.h"
#include "game/story/street/Story_CharacterMove.h"
#include "game/story/street/Story_Env.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/Story_Input.h"
#include "game/story/Story_Pause.h"
#include "game/story/Story_TaskBoard.h"

namespace content {

using eng::Color;
using eng::SpriteShape;
using eng::Vec2;
using eng::Vec3;
using namespace content::ui;
using namespace content::story;

namespace {

constexpr const char* kLayout = "story/Layout";
// The base for both camera profiles: the wide one uses 5.0 as it is, the close one 0.8 of it,
// which is 4.0.
constexpr float kCameraSize = 5.0f;
// Shared by the camera's starting place, its profiles and the weather's pieces. Changing it in one
// of those places alone would move the rain and leaves off the middle of the view.
constexpr float kCameraLift = 3.2f; // the view's centre above the character's feet


// A layer that moves `follow` of the camera's movement: 1 stays with the view (the sky), 0 is the street itself.
eng::GameObject& layer(eng::GameObject& world, const std::string& name, eng::GameObject& camera, float follow) {
    // The ratio is the follow value with its sign turned: the sky's 1.0 is stored as -1.0 and the
    // foreground's -0.25 as 0.25. A negative follow moves a layer against the camera, which makes
    // it look nearer than the street.
    auto& g = world.createChild(name);
    auto& p = g.addComponent<game::PerspectiveObj>();
    p.Target = camera;
    p.Ratio = -follow;
    return g;
}

void buildSky(eng::GameObject& sky) {
    // Bands of a warm afternoon sky, the sun and slow clouds; the layer moves with the view.
    const Color bands[] = {Color::hex(0x8FC9E3), Color::hex(0xA5D4E6), Color::hex(0xBFE0E8), Color::hex(0xD8EAE3), Color::hex(0xF1E9D2)};
    // Band centres step down by 1.6 from 5.5 to -0.9 while the bands are 1.7 high, so neighbours
    // overlap by 0.1 and no gap shows between them. Sorting rises from -200 to -196, so a lower
    // band covers the edge of the one above it.
    for (int i = 0; i < 5; ++i)
        makeShape(sky, "Band", SpriteShape::Rectangle, {0, 5.5f - 1.6f * static_cast<float>(i), 0}, {60, 1.7f}, bands[i], -200 + i);
    // Glow and disc hang under one parent, so a single switch takes both. The glow sorts one step
    // behind the disc and shows as a ring around it.
    auto& day = sky.createChild("DaySun");
    makeShape(day, "SunGlow", SpriteShape::Circle, {6.5f, 3.4f, 0}, {3.2f, 3.2f}, Color::hex(0xFFF1B8, 0.45f), -190);
    makeShape(day, "Sun", SpriteShape::Circle, {6.5f, 3.4f, 0}, {1.6f, 1.6f}, Color::hex(0xFFE27A), -189);
    // The evening's sun, low and red over the roofs; an episode's switches trade the two.
    auto& dusk = sky.createChild("DuskSun");
    makeShape(dusk, "SunGlow", SpriteShape::Circle, {9.0f, -0.2f, 0}, {4.4f, 4.4f}, Color::hex(0xFF8A4A, 0.45f), -190);
    makeShape(dusk, "Sun", SpriteShape::Circle, {9.0f, -0.2f, 0}, {2.0f, 2.0f}, Color::hex(0xFF7A3A), -189);
    // The scene opens by day, with DaySun left on and this one off; a switch to evening has to
    // change both objects.
    dusk.setActive(false);
}

// Offsets and sizes are multiplied by `s`, so a cloud grows without coming apart. `at` is the
// centre of the left circle, not of the whole cloud: with `s` = 1 the shapes reach from 0.9 left
// of it to 2.55 right of it.
void cloud(eng::GameObject& parent, Vec3 at, float s) {
    auto& c = parent.createChild("Cloud");
    c.transform().setLocalPosition(at);
    // Slightly see-through, and all four shapes share one sorting number, so the places where they
    // overlap look a little denser than the edges.
    const Color white = Color::hex(0xFFFFFF, 0.92f);
    makeShape(c, "A", SpriteShape::Circle, {0, 0, 0}, {1.8f * s, 1.2f * s}, white, -180);
    makeShape(c, "B", SpriteShape::Circle, {0.9f * s, 0.25f * s, 0}, {1.6f * s, 1.4f * s}, white, -180);
    makeShape(c, "C", SpriteShape::Circle, {1.8f * s, 0, 0}, {1.5f * s, 1.0f * s}, white, -180);
    makeShape(c, "Base", SpriteShape::RoundedRectangle, {0.9f * s, -0.3f * s, 0}, {3.0f * s, 0.6f * s}, white, -180).setCornerRadius(0.3f * s);
}

// Takes three sorting numbers starting at `order`: the iron parts, the lantern, then the cap that
// covers the lantern's top edge. The post stands 0.9 below the ground line, nearer to the viewer
// than the shop fronts and the player.
void lampPost(eng::GameObject& parent, float x, int order) {
    auto& g = parent.createChild("Lamp");
    g.transform().setLocalPosition({x, kGroundY - 0.9f, 0});
    const Color iron = Color::hex(0x2E3440);
    makeShape(g, "Post", SpriteShape::Rectangle, {0, 2.6f, 0}, {0.16f, 5.2f}, iron, order);
    makeShape(g, "Foot", SpriteShape::RoundedRectangle, {0, 0.15f, 0}, {0.5f, 0.3f}, iron, order);
    makeShape(g, "Arm", SpriteShape::RoundedRectangle, {0.35f, 5.1f, 0}, {0.8f, 0.1f}, iron, order);
    // The lantern's centre is 0.7 to the right of the post and, counted from the ground line, 4.8
    // - 0.9 = 3.9 up. The halos in buildStoryCityScene repeat these two numbers, so a lantern
    // moved here needs its halo moved there.
    makeShape(g, "Lantern", SpriteShape::RoundedRectangle, {0.7f, 4.8f, 0}, {0.36f, 0.5f}, Color::hex(0xFFE9A8), order + 1).setCornerRadius(0.08f);
    makeShape(g, "Cap", SpriteShape::RoundedRectangle, {0.7f, 5.08f, 0}, {0.46f, 0.12f}, iron, order + 2);
}

// `s` scales the tree from its foot: the trunk is 2.4 * s high with its centre at 1.2 * s, so it
// still starts on the ground at any size. Sorting runs from `order` for the trunk to `order` + 2
// for the two front crowns.
void tree(eng::GameObject& parent, float x, float s, int order) {
    auto& g = parent.createChild("Tree");
    g.transform().setLocalPosition({x, kGroundY, 0});
    makeShape(g, "Trunk", SpriteShape::RoundedRectangle, {0, 1.2f * s, 0}, {0.3f * s, 2.4f * s}, Color::hex(0x6B4A2B), order);
    const Color leaves[] = {Color::hex(0x3C8D5A), Color::hex(0x4FA36B), Color::hex(0x2F7A4B)};
    makeShape(g, "Crown0", SpriteShape::Circle, {0, 3.0f * s, 0}, {2.2f * s, 1.9f * s}, leaves[0], order + 1);
    makeShape(g, "Crown1", SpriteShape::Circle, {-0.6f * s, 2.6f * s, 0}, {1.5f * s, 1.3f * s}, leaves[1], order + 2);
    makeShape(g, "Crown2", SpriteShape::Circle, {0.7f * s, 2.7f * s, 0}, {1.4f * s, 1.2f * s}, leaves[2], order + 2);
}

// A plain stretch of wall with a wooden door and two small windows, between the shops.
// `lit` gathers the windows' evening light, switched on as one.
void house(eng::GameObject& parent, eng::GameObject& lit, float x, float w, Color wall, int order) {
    // Uses sorting numbers `order` to `order` + 3, from the wall up to the knocker. With the
    // street's -60 that ends at -57, just behind the sign boards at -56.
    auto& g = parent.createChild("House");
    g.transform().setLocalPosition({x, kGroundY, 0});
    makeShape(g, "Wall", SpriteShape::Rectangle, {0, 2.6f, 0}, {w, 5.2f}, wall, order);
    makeShape(g, "Cornice", SpriteShape::Rectangle, {0, 5.25f, 0}, {w + 0.2f, 0.3f}, Color::hex(0x8A4B2A), order + 1);
    makeShape(g, "DoorFrame", SpriteShape::RoundedRectangle, {0, 1.3f, 0}, {1.5f, 2.7f}, Color::hex(0x5A3A22), order + 1).setCornerRadius(0.6f);
    makeShape(g, "Door", SpriteShape::RoundedRectangle, {0, 1.25f, 0}, {1.2f, 2.5f}, Color::hex(0x7A4A2A), order + 2).setCornerRadius(0.5f);
    makeShape(g, "Knocker", SpriteShape::Circle, {0.3f, 1.3f, 0}, {0.12f, 0.12f}, palette::saffron, order + 3);
    // Windows sit at 0.32 of the width on either side of the door: a wall 5 wide puts them at -1.6
    // and 1.6. The door and windows keep their size whatever the width, so a very narrow wall
    // would push the windows onto the door.
    for (float wx : {-w * 0.32f, w * 0.32f}) {
        makeShape(g, "Window", SpriteShape::RoundedRectangle, {wx, 3.6f, 0}, {0.9f, 1.2f}, Color::hex(0x23507A), order + 1).setCornerRadius(0.4f);
        makeShape(g, "Sill", SpriteShape::Rectangle, {wx, 2.95f, 0}, {1.1f, 0.12f}, Color::hex(0x8A4B2A), order + 2);
        // The light is a child of `lit`, not of this house, so its place has to include the
        // house's own x and the ground line. It is a little smaller than the window (0.78 by 1.08
        // inside 0.9 by 1.2) and leaves a dark frame around the glow.
        makeShape(lit, "Light", SpriteShape::RoundedRectangle, {x + wx, kGroundY + 3.6f, 0}, {0.78f, 1.08f}, Color::hex(0xFFD37A), order + 2)
            .setCornerRadius(0.34f);
    }
}

// A shop front picture standing on the pavement, with a coloured sign board above it.
eng::GameObject& shopFront(eng::GameObject& parent, const std::string& name, const std::string& png, float x, int order) {
    // The front's origin is on the ground line, so a picture 6.3 high is centred at 3.15 to stand
    // on it. The wall behind is 7.4 high and shows 1.1 above the picture; it takes `order` - 1, so
    // the number below the one passed in must be left for it.
    auto& g = parent.createChild(name);
    g.transform().setLocalPosition({x, kGroundY, 0});
    makePicture(g, "Front", png, {0, 3.15f, 0}, {5.6f, 6.3f}, order);
    // The building behind the front rises above it and carries the sign board.
    makeShape(g, "Wall", SpriteShape::Rectangle, {0, 3.7f, 0}, {6.0f, 7.4f}, Color::hex(0xD9B98E), order - 1);
    makeShape(g, "Cornice", SpriteShape::Rectangle, {0, 7.45f, 0}, {6.2f, 0.3f}, Color::hex(0x8A4B2A), order);
    return g;
}

// Lays the fixed ground first, then walks the scenery's lists. An empty list just adds nothing,
// which is how a bare street comes about. The signs and the evening lights made here are reached
// later by name or switch, so their names matter.
void buildStreet(eng::GameObject& street, const StoryCityOptions& o, const game::StoryScenery& scenery) {
    // Pavement, kerb and the road in front.
    for (float x = kStreetLeft - 12.0f; x < kStreetRight + 12.0f; x += 4.0f)
        makePicture(street, "Pavement", "story/art/pavement.png", {x + 2.0f, kGroundY - 0.5f, 0}, {4.0f, 1.0f}, -30);
    // The kerb hides the seam between pavement and road: the pavement ends 1.0 below the ground
    // line, the road starts at 1.1, and the kerb covers 0.96 to 1.14. Kerb and road are centred on
    // x = 0, so they match the pavement's span as long as the street's two limits lie equally far
    // from 0.
    makeShape(street, "Kerb", SpriteShape::Rectangle, {0, kGroundY - 1.05f, 0}, {(kStreetRight - kStreetLeft) + 24.0f, 0.18f}, Color::hex(0x8E8578), -29);
    makeShape(street, "Road", SpriteShape::Rectangle, {0, kGroundY - 2.5f, 0}, {(kStreetRight - kStreetLeft) + 24.0f, 2.8f}, Color::hex(0x5B5F66), -31);
    // Dashes are 1.4 long and start every 3.0, which leaves 1.6 of bare road between them. They
    // sort one step above the road.
    for (float x = kStreetLeft - 10.0f; x < kStreetRight + 10.0f; x += 3.0f)
        makeShape(street, "Dash", SpriteShape::Rectangle, {x, kGroundY - 2.4f, 0}, {1.4f, 0.12f}, Color::hex(0xE8E2D0), -30);

    // The row of buildings, left to right.
    auto& lit = street.createChild("LitWindows");
    // A building that is not a house is treated as a shop front. Houses start at -60 and shops at
    // -58 with their wall at -59, so the two kinds interleave where they overlap: leave room
    // between them in the data.
    for (const game::StoryScenery::Building& b : scenery.Row) {
        if (b.What == game::StoryScenery::Building::Kind::House) house(street, lit, b.X, b.Width, b.Wall, -60);
        else shopFront(street, b.Name, b.Picture, b.X, -58);
    }
    // Switched off after the row has filled it; turning this one object on lights the windows of
    // every house together.
    lit.setActive(false);
    // Sign boards over the fronts; their words are drawn by StorySignLabels.
    for (const game::StoryScenery::Sign& d : scenery.Signs) {
        // buildSignLabels looks this board up as "Sign_" plus the board's name, directly in the
        // street. Renaming it or moving it under another parent would leave the sign without
        // words.
        auto& board = makeShape(street, "Sign_" + d.Board, SpriteShape::RoundedRectangle, {d.X, kGroundY + 5.66f, 0}, {4.0f, 0.74f},
                            Color::hex(0x23507A), -56);
        board.setCornerRadius(0.2f);
        // The rim is a child of the board and 0.16 larger both ways, so a border of 0.08 shows on
        // each side. It must sort behind the board, or it would cover the blue.
        makeShape(board.gameObject(), "Rim", SpriteShape::RoundedRectangle, {0, 0, 0}, {4.16f, 0.9f}, palette::saffron, -57).setCornerRadius(0.26f);
    }
    for (float x : scenery.Trees) tree(street, x, 1.0f, -40);
    // Benches and flower pots for the eye.
    for (float x : scenery.Benches) {
        // Origin on the ground line; the legs are 0.5 high around 0.25 and end just under the
        // seat, one sorting step behind it.
        auto& b = street.createChild("Bench");
        b.transform().setLocalPosition({x, kGroundY, 0});
        makeShape(b, "Seat", SpriteShape::RoundedRectangle, {0, 0.55f, 0}, {1.8f, 0.16f}, Color::hex(0x7A4A2A), -35);
        makeShape(b, "Back", SpriteShape::RoundedRectangle, {0, 0.95f, 0}, {1.8f, 0.14f}, Color::hex(0x7A4A2A), -35);
        for (float lx : {-0.7f, 0.7f}) makeShape(b, "Leg", SpriteShape::Rectangle, {lx, 0.25f, 0}, {0.1f, 0.5f}, Color::hex(0x2E3440), -36);
    }
    // Pot, leaves and flower take -34, -33 and -32, so each covers part of the one before it. All
    // three stay behind the player, who is drawn from 20.
    for (float x : scenery.Pots) {
        auto& p = street.createChild("Pot");
        p.transform().setLocalPosition({x, kGroundY, 0});
        makeShape(p, "Pot", SpriteShape::RoundedRectangle, {0, 0.3f, 0}, {0.6f, 0.6f}, palette::frame, -34).setCornerRadius(0.12f);
        makeShape(p, "Leaves", SpriteShape::Circle, {0, 0.8f, 0}, {0.8f, 0.6f}, Color::hex(0x3C8D5A), -33);
        makeShape(p, "Flower", SpriteShape::Circle, {0.1f, 0.95f, 0}, {0.22f, 0.22f}, palette::pomegranate, -32);
    }
    // Extra scenery for the benchmarks: small crates along the street.
    for (int i = 0; i < o.extraScenery; ++i) {
        // Splits the street into equal parts and puts a crate in the middle of each: four crates
        // land at 1/8, 3/8, 5/8 and 7/8 of its length. With a count of zero the loop does not run,
        // so there is no division by zero.
        const float x = kStreetLeft + (kStreetRight - kStreetLeft) * (static_cast<float>(i) + 0.5f) / static_cast<float>(o.extraScenery);
        makeShape(street, "Crate", SpriteShape::RoundedRectangle, {x, kGroundY + 0.2f, 0}, {0.4f, 0.4f}, Color::hex(0xA97F4C), -34);
    }
}

// Returns the clouds' layer, which the sky's cycle moves.
eng::GameObject& buildBackdrops(eng::GameObject& world, eng::GameObject& camera) {
    // The layers go from far to near: the follow value falls from 1.0 through 0.92 and 0.6 to 0.3
    // while the sorting numbers rise. Keep both in step, or a layer that slides like a distant one
    // would be drawn over a nearer one.
    auto& sky = layer(world, "Sky", camera, 1.0f);
    buildSky(sky);
    auto& clouds = layer(world, "Clouds", camera, 0.92f);
    // Seven clouds from x = -24 to 27, 8.5 apart. The remainder by three varies height and size
    // together: 2.6, 3.5, 4.4 for the height and 0.8, 0.95, 1.1 for the scale, then again from the
    // start.
    for (int i = 0; i < 7; ++i) cloud(clouds, {-24.0f + 8.5f * static_cast<float>(i), 2.6f + 0.9f * static_cast<float>(i % 3), 0}, 0.8f + 0.15f * static_cast<float>(i % 3));
    auto& far = layer(world, "FarSkyline", camera, 0.6f);
    // Eight pictures 16 wide with centres from -56 to 56 meet edge to edge and cover -64 to 64.
    // The offset of 8 is half a picture and keeps the row even around 0; the middle row does the
    // same with 18 and 9, covering -72 to 72.
    for (int i = -4; i < 4; ++i)
        makePicture(far, "Skyline", "story/art/skyline_far.png", {8.0f + 16.0f * static_cast<float>(i), kGroundY + 4.6f, 0}, {16.0f, 4.0f}, -100);
    auto& mid = layer(world, "MidRow", camera, 0.3f);
    for (int i = -4; i < 4; ++i)
        makePicture(mid, "Houses", "story/art/skyline_mid.png", {9.0f + 18.0f * static_cast<float>(i), kGroundY + 4.0f, 0}, {18.0f, 5.3f}, -90);
    return clouds;
}

// The objects an episode's events may switch (by name), and the benchmarks' extra triggers.
void buildEventObjects(eng::GameObject& root, eng::GameObject& street, const StoryCityOptions& o) {
    using namespace game::GameEvents;
    // This shutter is left on, so the shop starts closed, while ShutterDown and ShopLights start
    // off. The three are separate children of the street, so their switches do not depend on one
    // another.
    auto& shutter = street.createChild("Shutter");
    shutter.transform().setLocalPosition({kShopX - 0.75f, kGroundY + 3.5f, 0});
    // Nine slats 0.34 high at steps of 0.39 leave thin gaps of 0.05, from 1.55 down to -1.57
    // around the middle. Sorting at -55 puts them over the shop front. ShutterDown repeats these
    // numbers so that both look the same.
    for (int i = 0; i < 9; ++i)
        makeShape(shutter, "Slat", SpriteShape::Rectangle, {0, 1.55f - 0.39f * static_cast<float>(i), 0}, {2.8f, 0.34f}, Color::hex(i % 2 ? 0x9AA3AD : 0xAFB7BF), -55);
    // The same shutter pulled down again at closing time (its own object: one switch a window of events).
    auto& closed = street.createChild("ShutterDown");
    closed.transform().setLocalPosition({kShopX - 0.75f, kGroundY + 3.5f, 0});
    for (int i = 0; i < 9; ++i)
        makeShape(closed, "Slat", SpriteShape::Rectangle, {0, 1.55f - 0.39f * static_cast<float>(i), 0}, {2.8f, 0.34f}, Color::hex(i % 2 ? 0x9AA3AD : 0xAFB7BF), -55);
    closed.setActive(false);
    auto& lights = street.createChild("ShopLights");
    for (int i = 0; i < 3; ++i)
        makeShape(lights, "Glow", SpriteShape::Circle, {kShopX - 1.6f + 0.9f * static_cast<float>(i), kGroundY + 4.6f, 0}, {0.9f, 0.9f}, Color::hex(0xFFE27A, 0.55f), -54);
    lights.setActive(false);

    // The triggers live under the root and the marks they switch under the street, so turning a
    // mark off does not turn off the trigger that holds it.
    auto& triggers = root.createChild("Triggers");
    for (int i = 0; i < o.extraTriggers; ++i) {
        auto& g = triggers.createChild("Extra" + std::to_string(i));
        auto& target = street.createChild("ExtraMark" + std::to_string(i));
        // Places repeat after fifty marks: number 50 stands exactly where number 0 does. That
        // keeps a large benchmark count from running on past 68.6 from the street's left limit.
        makeShape(target, "Mark", SpriteShape::Circle, {kStreetLeft + 1.4f * static_cast<float>(i % 50), kGroundY + 0.1f, 0}, {0.15f, 0.15f}, palette::saffron, -33);
        // Deals the extras out over the three trigger kinds in turn, so ten of them give four
        // single, three between and three multi triggers. The names carry the number, while the
        // last two kinds share one end event, "Extra_End".
        if (i % 3 == 0) {
            auto& e = g.addComponent<EventTrigger>();
            EventTrigger::EventClass c;
            c.Name = "Extra_" + std::to_string(i);
            c.Objects = {target};
            e.Events = {c};
        } else if (i % 3 == 1) {
            auto& e = g.addComponent<EventTriggerBetween>();
            e.Event.StartName = "Extra_" + std::to_string(i);
            e.Event.EndName = "Extra_End";
            e.Event.Objects = {target};
        } else {
            // This kind takes lists of names: "Shop_Shutter_Open" stands beside the numbered
            // event, so these triggers also name an event that the other extras do not.
            auto& e = g.addComponent<EventTrigger_Multi>();
            e.Event.StartName = {"Shop_Shutter_Open", "Extra_" + std::to_string(i)};
            e.Event.EndName = {"Extra_End"};
            e.Event.Objects = {target};
        }
    }
}

// Makes one kind of weather as a layer that stays with the view, so walking does not leave it
// behind. The caller sets the velocity and wobble afterwards; the pieces and their box are settled
// here.
eng::GameObject& weatherGroup(eng::GameObject& world, const std::string& name, eng::GameObject& camera, int count, bool leaves) {
    auto& g = layer(world, name, camera, 1.0f);
    auto& look = g.addComponent<StoryWeatherLook>();
    auto& pieces = g.createChild("Pieces");
    // Lifts the pieces to the height at which the camera starts, so that their box is centred on
    // the view and not on the world's zero.
    pieces.transform().setLocalPosition({0, kGroundY + kCameraLift, 0});
    for (int i = 0; i < count; ++i) {
        // Scattered over 24 by 12 around the middle, the same size as the Box set below. Change
        // the ranges and the box together, or the first pieces would not match the area the look
        // is given.
        const float x = eng::Random::Range(-12.0f, 12.0f);
        const float y = eng::Random::Range(-6.0f, 6.0f);
        // Sorting at 70 puts the weather in front of the player and behind the lamp posts and
        // their light, which start at 79.
        eng::SpriteRenderer& r = leaves ? makeShape(pieces, "Leaf", SpriteShape::Circle, {x, y, 0}, {0.28f, 0.14f}, i % 2 ? Color::hex(0xC9822E) : Color::hex(0x9BAA3C), 70)
                                        : makeShape(pieces, "Drop", SpriteShape::Rectangle, {x, y, 0}, {0.04f, 0.45f}, Color::hex(0xDDEBF5, 0.55f), 70);
        look.Pieces.emplace_back(r.gameObject());
    }
    look.Box = {24.0f, 12.0f};
    return g;
}


// Needs the street to be built already, since it pairs each board found there with a text on a
// canvas. The words are kept apart from the boards, and StorySignLabels holds both ends of the
// pair.
void buildSignLabels(const StreetParts& parts, const game::StoryScenery& scenery, const game::StoryStreetData& episode, const ui::Layout& layout) {
    const ui::LayoutPage L(layout, "signs");
    eng::GameObject& street = parts.street;
    // Below the HUD: the words belong to the street, not to the controls.
    auto& canvas = makeCanvas(parts.root, "Signs", 2);
    auto& labels = canvas.addComponent<StorySignLabels>();
    labels.Canvas = canvas.getComponent<eng::Canvas>();
    for (const game::StoryScenery::Sign& d : scenery.Signs) {
        // The search is by the name buildStreet gave the board. A sign whose board is not found is
        // skipped and gets no empty label.
        eng::GameObject* board = street.findChild("Sign_" + d.Board);
        if (board == nullptr) continue;
        auto& host = L.rect(canvas, "Sign_" + d.Board, "Sign", 0);
        // With the pivot in the middle, a position given to the host is the centre of its words,
        // whatever their length.
        eng::RectTransform::of(host).setPivot({0.5f, 0.5f});
        // The episode may rename a board: its own words win if it lists the board, and the
        // scenery's words are used otherwise. One scenery file can thus serve several episodes.
        const auto own = episode.Signs.find(d.Board);
        const std::string words = own != episode.Signs.end() ? own->second : d.Words;
        eng::Text& t = L.label(host, "Words");
        t.setText(fa(words));
        // The words take no touches, so they cannot catch one meant for something else.
        t.setRaycastTarget(false);
        labels.Signs.push_back({*board, host});
    }
}

// Carries what buildHud made back to the scene builder. The pointers own nothing: the objects
// belong to the scene. All five are set by the time buildHud returns, so the caller uses them
// without a null check.
struct Hud {
    eng::GameObject* canvas = nullptr;
    game::Story_Input* input = nullptr;
    game::Story_Pause* pause = nullptr;
    game::Story_TaskBoard* board = nullptr;
    game::Story_BlackLoading* loading = nullptr;
};

// Builds three canvases under the root: the HUD at 10, the loading page at 800 and the pause page
// at 950. Those numbers decide what covers what, so pausing still works over a loading page. The
// gameplay must exist already, because the buttons are bound to it.
Hud buildHud(eng::GameObject& root, eng::Ref<game::Story_GamePlay> gameplay, const ui::Layout& layout) {
    Hud h;
    const ui::LayoutPage L(layout, "hud");
    auto& canvas = makeCanvas(root, "HUD", 10);
    h.canvas = &canvas;

    auto& controls = makeFill(canvas, "Controls");
    auto& controlsAnim = controls.addComponent<eng::Animator>();
    (void)controlsAnim.setController("anim/story/Controls");
    // Input sits on the parent of both arrows, and each arrow reports press and release
    // separately. The component can therefore tell a held arrow from a tapped one, which a plain
    // click would not show.
    h.input = &controls.addComponent<game::Story_Input>();
    h.input->ControlsAnimator = controlsAnim;
    auto& arrows = makeFill(controls, "Arrows");
    auto& left = L.button(arrows, "WalkLeft");
    auto& right = L.button(arrows, "WalkRight");
    h.input->LeftButton = left;
    h.input->RightButton = right;
    eng::Ref<game::Story_Input> in(h.input);
    (void)left.onPress.subscribe(controls, eng::bind(in, &game::Story_Input::OnClickLeft_Down));
    (void)left.onRelease.subscribe(controls, eng::bind(in, &game::Story_Input::OnClickLeft_Up));
    (void)right.onPress.subscribe(controls, eng::bind(in, &game::Story_Input::OnClickRight_Down));
    (void)right.onRelease.subscribe(controls, eng::bind(in, &game::Story_Input::OnClickRight_Up));

    auto& boardHost = L.rect(canvas, "TaskBoard");
    auto& boardAnim = boardHost.addComponent<eng::Animator>();
    // The component goes on the host and not on the backdrop it is given, so the board's code is
    // still on an active object when the backdrop is hidden.
    h.board = &boardHost.addComponent<game::Story_TaskBoard>();
    (void)boardAnim.setController("anim/story/TaskBoard");
    h.board->_baseAnimator = boardAnim;
    auto& board = makeFill(boardHost, "Board");
    auto& backdrop = L.panel(board, "Backdrop");
    h.board->_gradiantObj = backdrop;
    auto& pin = L.rect(backdrop, "Pin");
    pin.addComponent<eng::Image>().setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
    pin.getComponent<eng::Image>()->setColor(L["Pin"].fillOr(palette::pomegranate));
    eng::Text& task = L.label(backdrop, "Task");
    task.setWrap(true);
    task.setRightToLeft(true);
    h.board->_taskText = task;
    // Starts hidden, with the task text inside it, so no empty board shows when the street opens.
    backdrop.setActive(false);

    auto& pauseButton = L.button(canvas, "PauseButton");
    auto& shopButton = L.button(canvas, "ShopButton");
    (void)pauseButton.onClick.subscribe(canvas, eng::bind(gameplay, &game::Story_GamePlay::Pause));
    (void)shopButton.onClick.subscribe(canvas, eng::bind(gameplay, &game::Story_GamePlay::OnUiClickMarket));
    // The list is filled here because the buttons exist only now; a gameplay reference that no
    // longer points to anything is passed over. The board's host is listed, not its backdrop, so
    // hiding it leaves the backdrop's own state as it was.
    if (game::Story_GamePlay* g = gameplay.get())
        // The task board too: the scene on top uses the whole screen (the photo game's targets sit at its top).
        g->HiddenUnderAdditive = {eng::Ref<eng::GameObject>(pauseButton.gameObject()), eng::Ref<eng::GameObject>(shopButton.gameObject()),
                                  eng::Ref<eng::GameObject>(h.board->gameObject())};

    // The pause page: over a conversation or a scene played on top too (under the
    // message box), or the window losing focus mid-line would leave a page no touch reaches.
    const ui::LayoutPage P(layout, "pause");
    auto& pauseHost = makeFill(makeCanvas(root, "PauseCanvas", 950), "Pause");
    // The component is on the host while PageObj is the page below it. Only the page is switched
    // off at the end, so Story_Pause stays on an active object and can bring the page back.
    h.pause = &pauseHost.addComponent<game::Story_Pause>();
    auto& page = P.cover(pauseHost, "Page", "Dim");
    auto& panel = P.panel(page, "Panel");
    // A replay says so where the way back to the menu is (leaving it costs nothing), under a title moved up for it.
    const bool replay = game::StoryReplay::On();
    P.label(panel, "Title", replay ? "TitleInReplay" : "Title", 0);
    // The replay line is created just for a replay and lets touches through. The title's style is
    // chosen by the same flag, so the two must change together.
    if (replay) P.label(panel, "Replay").setRaycastTarget(false);
    auto& resume = P.button(panel, "Continue");
    auto& menu = P.button(panel, "Menu");
    eng::Ref<game::Story_Pause> pz(h.pause);
    (void)resume.onClick.subscribe(pauseHost, eng::bind(pz, &game::Story_Pause::OnContinueClick));
    (void)menu.onClick.subscribe(pauseHost, eng::bind(pz, &game::Story_Pause::OnMenuClick));
    h.pause->PageObj = page;
    focusPage(page, &resume, &resume);
    page.setActive(false);

    // The loading page of the additive scenes.
    // Over the scenes played on top of the street (below the conversations and the message box).
    const ui::LayoutPage B(layout, "loading");
    auto& loadingHost = makeFill(makeCanvas(root, "BlackLoading", 800), "BlackLoading");
    // Same arrangement as the pause page: the component stays on the active host and the page
    // under it starts off.
    h.loading = &loadingHost.addComponent<game::Story_BlackLoading>();
    auto& lpage = B.cover(loadingHost, "Page", "Page");
    eng::Text& text = B.label(lpage, "Text");
    h.loading->_text = text;
    // Read from the layout, not from the text object, so emptying the text on the next line does
    // not lose the default words.
    h.loading->DefaultText = B["Text"].label();
    text.setText("");
    h.loading->PageObj = lpage;
    // The group sits on the page itself, so one value can fade the background and the text
    // together.
    h.loading->Group = lpage.addComponent<eng::CanvasGroup>();
    h.loading->HoldSeconds = 0.9f;
    lpage.setActive(false);
    return h;
}

}  // namespace

// The order of the steps matters: events and progress first, then the camera, the world, the HUD,
// and last the episode and street life, which receive all of these through `parts`. Much of the
// wiring is by reference, so an object has to exist before the line that hands it on.
void buildStoryCityScene(eng::Scene& scene, const StoryCityOptions& options) {
    auto& root = scene.createRoot("Story_City");
    // First: the event set is rebuilt before anything reads it.
    root.addComponent<game::GameEvents::EventManager>();
    // Progress has to be loaded and moved past an ended episode before the episode is chosen
    // below; otherwise the street would be built for the old one.
    auto& story = root.addComponent<game::StoryData>();
    story.SaveName = "City";
    (void)story.LoadTables(game::StoryData::kTables);
    (void)story.GoOnAfterEndedEpisode();
    auto& env = root.addComponent<game::Story_Env>();
    // The same two limits shape the pavement and the road, so where the character may walk and
    // what is drawn stay in agreement.
    env.LeftLimit = kStreetLeft;
    env.RightLimit = kStreetRight;

    auto& gameplay = root.addComponent<game::Story_GamePlay>();
    gameplay.MyScene = game::SceneEnum::Story_City;
    gameplay.ManualBlackPageHiding = true;
    // The default place is at the shop's door, on the ground line.
    gameplay.DefaultSpawnPos = {kShopDoorX, kGroundY, 0};
    gameplay.EnvironmentAudioMixer = eng::Audio::findMixer("BaseAudioMixer");
    root.addComponent<StoryDevShortcuts>();

    // The camera comes before the layers that follow it, so they move after it in a frame.
    auto& camObj = root.createChild("MainCamera");
    camObj.setTag(eng::Camera::kMainCameraTag);
    // Ten units in front of the street, which is drawn at z = 0, and lifted so that the
    // character's feet fall below the middle of the view.
    camObj.transform().setPosition({0, kGroundY + kCameraLift, -10});
    auto& cam = camObj.addComponent<eng::Camera>();
    cam.setOrthographicSize(kCameraSize);
    cam.setBackgroundColor(Color::hex(0x8FC9E3));
    auto& sc = camObj.addComponent<game::Story_Camera>();
    sc.MyCamera = cam;
    sc.FollowSpeed = 3.5f;
    sc.ZoomSpeed = 2.0f;
    // Two framings, each an offset with a size. The first is the wide view, 3.2 up at size 5.0;
    // the second is closer, 2.4 up at size 4.0. The smaller size comes with a lower centre, so the
    // feet are not cut off at the bottom.
    sc.Profiles = {{{0, kCameraLift, 0}, kCameraSize}, {{0, kCameraLift - 0.8f, 0}, kCameraSize * 0.8f}};
    sc.SkyPos = &root.createChild("SkyPoint");
    sc.SkyPos->transform().setPosition({0, 14, 0});

    // The episode the saved progress stands in chooses the street's data.
    const game::StoryData::Pair pair = story.ClampedPair(story.CurrentEpisode(), story.CurrentCheckPoint());
    // The index is checked against the table because the table may be empty, for instance when it
    // could not be read. `shown` is then null and every later use has a fallback.
    const bool known = pair.episode < static_cast<int>(story.Episodes.size());
    // Points into the story's own list, so the Episodes must not be reloaded or resized before the
    // last use of `shown`, at the companions' file below.
    const game::StoryData::Episode* shown = known ? &story.Episodes[static_cast<std::size_t>(pair.episode)] : nullptr;
    // Its scenery (a bare street when it names none or the file is unreadable; logged).
    std::shared_ptr<const game::StoryScenery> scenery =
        shown == nullptr || shown->Scenery.empty() ? nullptr : game::StoryScenery::Load(shown->Scenery);
    // From here on the scenery is not null, so the street, the lamps and the signs read it without
    // checking.
    if (!scenery) scenery = std::make_shared<const game::StoryScenery>();

    auto& world = root.createChild("World");
    eng::GameObject& clouds = buildBackdrops(world, camObj);
    auto& street = world.createChild("Street");
    // The street is filled before the event objects and the signs: the shutter is placed over a
    // front from the row, and the signs look for their boards.
    buildStreet(street, options, *scenery);
    buildEventObjects(root, street, options);

    // The player: the shopkeeper of the conversations.
    auto& player = world.createChild("Player");
    // The figure is drawn from sorting 20: in front of the whole street, behind the weather at 70
    // and the lamp posts at 80.
    player.setTag("Player");
    auto& body = player.addComponent<game::Story_CharacterBody>();
    auto& pose = player.addComponent<eng::Animator>();
    (void)pose.setController("anim/story/Character");
    body.MyAnimator = pose;
    body.StepValue = 3.6f;
    StoryFigureLook& look = makeStoryFigure(player, avatarLook("dialogue/avatars/Seller"), 2.7f, 20);
    look.Pose = pose;
    // The movement is a component of the root and drives the player's body through MyDriver.
    // Anything that looks for it on the player object will not find it there.
    auto& move = root.addComponent<game::Story_CharacterMove>();
    move.MyDriver = body;
    // Keeps the character this far inside the street's limits, so the figure does not stop half
    // over the edge.
    move.LimitInset = kCharacterInset;
    auto& steps = player.addComponent<eng::AudioSource>(nullptr);
    steps.setPlayOnAwake(false);
    steps.setOutputMixerGroup("Sfx");
    move._sfxSource = steps;
    // Loads step_0.wav to step_3.wav. A changed number of files needs the same change in this
    // loop.
    for (int i = 0; i < 4; ++i) move.FootStetpSfxs.push_back(eng::AudioClip::Create("audio/story/step_" + std::to_string(i) + ".wav", 0.16));

    // Lamp posts in front of everyone, sliding a little faster than the street.
    auto& front = layer(world, "Foreground", camObj, -0.25f);
    for (float x : scenery->Lamps) lampPost(front, x, 80);
    // Their light, one object for an episode's switches.
    auto& lampLights = front.createChild("LampLights");
    for (float x : scenery->Lamps) {
        // The halo repeats the lantern's place from lampPost: 0.7 right and 3.9 above the ground
        // line. The pool lies under it near the foot of the post. Both sort at 79, one step behind
        // the iron.
        makeShape(lampLights, "Halo", SpriteShape::Circle, {x + 0.7f, kGroundY + 3.9f, 0}, {1.7f, 1.7f}, Color::hex(0xFFE9A8, 0.45f), 79);
        makeShape(lampLights, "Pool", SpriteShape::Circle, {x + 0.7f, kGroundY - 0.75f, 0}, {2.6f, 0.5f}, Color::hex(0xFFE9A8, 0.3f), 79);
    }
    lampLights.setActive(false);

    // Weather: the wind's leaves and the rain (switched by the gameplay's draw).
    auto& rightWind = weatherGroup(world, "RightWind", camObj, 14, true);
    rightWind.getComponent<StoryWeatherLook>()->Velocity = {6.0f, -0.6f};
    rightWind.getComponent<StoryWeatherLook>()->Wobble = 1.2f;
    auto& leftWind = weatherGroup(world, "LeftWind", camObj, 14, true);
    leftWind.getComponent<StoryWeatherLook>()->Velocity = {-6.0f, -0.6f};
    leftWind.getComponent<StoryWeatherLook>()->Wobble = 1.2f;
    // Rain uses far more pieces than the winds, 90 against 14, and falls straight down at 13.0
    // with no wobble set.
    auto& rain = weatherGroup(world, "Rain", camObj, 90, false);
    rain.getComponent<StoryWeatherLook>()->Velocity = {0.0f, -13.0f};

    // Dusk over the street at the day's end (an episode's events switch it): under
    // the signs' words and the HUD, over everything in the world.
    auto& duskCanvas = makeCanvas(root, "DuskLayer", 1);
    auto& dusk = makeFill(duskCanvas, "Dusk");
    // A see-through violet over the whole view. It takes no touches, since a full-screen panel
    // would otherwise be able to catch them.
    addPanel(dusk, Color(0.16f, 0.07f, 0.26f, 0.38f), 0).setRaycastTarget(false);
    // The panel is switched and not its canvas, so an episode's events have one object to turn on,
    // named "Dusk".
    dusk.setActive(false);

    const std::string streetFile = shown != nullptr ? shown->Street : std::string();
    std::shared_ptr<const game::StoryStreetData> episode = streetFile.empty() ? nullptr : game::StoryStreetData::Load(streetFile);
    // Two cases meet here: no episode or no street named, and a file that did not load. In the
    // first the brackets in the log are empty. The empty data put in its place lets the signs and
    // the episode builder below run without a null check.
    if (!episode) {
        eng::Log::error("Story_City: the episode's street data (" + streetFile + ") could not be read; the street opens empty");
        episode = std::make_shared<const game::StoryStreetData>();
    }
    const ui::Layout layout = ui::Layout::load(kLayout);
    const Hud hud = buildHud(root, gameplay, layout);
    // Made after the HUD because it holds a reference to the HUD's canvas. It gathers what the
    // later builders share, and the objects it refers to belong to the scene.
    const StreetParts parts{root, world, street, camObj, clouds, *hud.canvas, move};
    buildSignLabels(parts, *scenery, *episode, layout);
    buildQuestionScreen(root, layout);
    // The gameplay was added early, so that the buttons could be bound to it, and gets its
    // partners here once they exist. This comes before buildStoryEpisode, which is handed the
    // gameplay.
    gameplay.MyCharacter = move;
    gameplay.MyCamera = sc;
    gameplay._input = hud.input;
    gameplay._pause = hud.pause;
    gameplay.BlackLoading = hud.loading;
    auto& additives = root.addComponent<game::StoryAdditive::AdditiveSystem>();
    // The same loading page that the gameplay holds, so both work with one page.
    additives.Loading = hud.loading;
    // The episode: who stands where, its points and what its events switch.
    // (Its problems are in the log, each with its place.)
    buildStoryEpisode(parts, gameplay, *episode, layout);
    // The weather groups are handed over by reference; from here the gameplay can switch them.
    gameplay._rightWind = rightWind;
    gameplay._leftWind = leftWind;
    gameplay._rainObj = rain;
    // The companions the episode names (none when it names none or the file is unreadable; logged).
    const std::string companionsFile = shown != nullptr ? shown->Companions : std::string();
    std::shared_ptr<const game::StoryCompanionsData> companions =
        companionsFile.empty() ? nullptr : game::StoryCompanionsData::Load(companionsFile);
    // The companions' data passed here is a temporary in both cases and ends with this call, so
    // whatever is needed later has to be copied out of it.
    buildStreetLife(parts, companions ? *companions : game::StoryCompanionsData{}, layout);
}

}  // namespace content
