/*
 * Lays out two full-screen pages from UI parts: the splash with its drawn shop sign, and a
 * placeholder page for story scenes. On the splash, the SplashScene component is given the jingle
 * and the name of the next scene, and an animator on the same canvas plays the splash animation.
 * The placeholder has a scene controller and one button, which loads the menu.
 */
#include "scenes/frame/SplashSceneBuilder.h"

#include "scenes/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/frame/MainManager.h"
#include "game/frame/SceneController.h"
#include "game/frame/Scenes.h"
#include "game/frame/SplashScene.h"
#include "game/ui/MessageBox.h"

namespace content {

using eng::Vec2;
using namespace content::ui;

namespace {

// The shop sign: a striped awning over a shop front with a lit window.
void buildLogo(eng::GameObject& canvas) {
    // Positions count up from the logo's bottom edge. The front reaches y 170 and the awning spans
    // 140 to 220, so it covers the top 30 units of the front; at 360 wide against 300 it also juts
    // out 30 on each side.
    auto& logo = makeRect(canvas, "Logo", {0.5f, 0.5f}, {0, 70}, {360, 260});
    auto& front = makeRect(logo, "Front", {0.5f, 0.0f}, {0, 0}, {300, 170});
    addPanel(front, palette::frame, 16).setRaycastTarget(false);
    auto& window = makeRect(front, "Window", {0.5f, 0.5f}, {-55, 0}, {130, 100});
    addPanel(window, palette::saffron, 10).setRaycastTarget(false);
    auto& door = makeRect(front, "Door", {0.5f, 0.0f}, {75, 12}, {80, 130});
    addPanel(door, palette::turquoise, 10).setRaycastTarget(false);
    auto& knob = makeRect(door, "Knob", {0.2f, 0.5f}, {6, 0}, {12, 12});
    addPanel(knob, palette::saffron, 0).setShape(eng::Image::Shape::Circle);

    auto& awning = makeRect(logo, "Awning", {0.5f, 1.0f}, {0, -40}, {360, 80});
    // An odd count gives both ends of the awning the same colour. Each stripe is 360 / 7, about
    // 51.4 wide, plus 1 unit of overlap that hides hairline gaps between neighbours.
    const int stripes = 7;
    for (int i = 0; i < stripes; ++i) {
        // Hung by its left edge (the pivot sits at the anchor), so stripe i starts i widths in.
        auto& s = makeRect(awning, "Stripe" + std::to_string(i), {0.0f, 0.5f}, {static_cast<float>(i) * (360.0f / stripes), 0},
                           {360.0f / stripes + 1.0f, 80});
        addPanel(s, i % 2 == 0 ? palette::pomegranate : palette::paper, 0).setRaycastTarget(false);
        // The circle is 36 high and starts 18 below the stripe's bottom edge, so its lower half
        // hangs out as a rounded hem in the stripe's own colour.
        auto& scallop = makeRect(s, "Scallop", {0.5f, 0.0f}, {0, -18}, {360.0f / stripes, 36});
        addPanel(scallop, i % 2 == 0 ? palette::pomegranate : palette::paper, 0).setShape(eng::Image::Shape::Circle);
    }
}

class MenuController final : public game::SceneController {
public:
    // Adds no behaviour of its own: it just runs the shared controller start-up for the scene set
    // in MyScene.
    void start() override { SceneControllerStart(); }
};

} // namespace

void buildSplashScene(eng::Scene& scene) {
    auto& canvas = makeCanvasRoot(scene, "Splash", 0);
    auto& bg = makeFill(canvas, "Background");
    addPanel(bg, palette::night, 0);
    buildLogo(canvas);
    makeLabel(canvas, "Title", fa("بازارچه"), 96, palette::saffron, {0.5f, 0.5f}, {0, -150}, {800, 120});
    makeLabel(canvas, "Studio", "KOOCHE STUDIO", 22, palette::paper, {0.5f, 0.0f}, {0, 60}, {600, 40});
    auto& fade = makeFill(canvas, "Fade");
    // Starts fully transparent and lets touches through, so it changes nothing until its alpha is
    // raised.
    addPanel(fade, eng::Color(0.02f, 0.02f, 0.03f, 0.0f), 0).setRaycastTarget(false);

    auto& jingle = canvas.addComponent<eng::AudioSource>(eng::AudioClip::Create("audio/splash_jingle.wav", 2.2));
    // Left silent on load, since SplashScene holds the source and times the sound itself.
    jingle.setPlayOnAwake(false);
    jingle.setOutputMixerGroup("Music");
    auto& splash = canvas.addComponent<game::SplashScene>();
    splash.Audio = jingle;
    splash.NextScene = "Menu";
    canvas.addComponent<eng::Animator>().setController("anim/game/Splash");
}

void buildStoryStandIn(eng::Scene& scene, game::SceneEnum sceneEnum) {
    auto& canvas = makeCanvasRoot(scene, "StoryStandIn", 0);
    auto& bg = makeFill(canvas, "Background");
    addPanel(bg, palette::night, 0);
    auto& panel = makeFramedPanel(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {640, 320});
    makeLabel(panel, "Title", fa("محله"), 56, palette::frame, {0.5f, 1.0f}, {0, -60}, {560, 80});
    auto& line = makeLabel(panel, "Line", fa("کوچه‌های محله به زودی باز می‌شوند"), 30, palette::ink, {0.5f, 0.5f}, {0, 10},
                           {560, 60});
    line.setWrap(true).setRightToLeft(true);
    auto& back = makeButton(panel, "Back", fa("بازگشت به منو"), {0.5f, 0.0f}, {0, 70}, {300, 76});
    auto& ctl = canvas.addComponent<MenuController>();
    // The scene is passed in, so the same page can stand under several story scenes and still
    // report the right one.
    ctl.MyScene = sceneEnum;
    (void)back.onClick.subscribe(canvas, [] { game::Scenes::Load(game::SceneEnum::Menu, true); });
}

} // namespace content
