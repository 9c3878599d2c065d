/*
 * Builds a small street with a UI over it to show the engine's sprites, tweens, animator and
 * widgets at work. buildWorld and buildUi share nothing but the scene, and each sets up its
 * objects once. Movement afterwards comes from what they attach: a tween on the cart, a controller
 * on the lantern, a pulse on the moon's glow and RingFiller on the canvas. The button adds the one
 * reaction to the player, through a handler that outlives the building code.
 */
#include "scenes/demo/DemoScene.h"

#include <cmath>

#include "scenes/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/world/World.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;
using namespace content::ui;

// The ring on the UI fills and empties over four seconds.
class RingFiller final : public eng::Component {
public:
    // Both references are set by buildUi after the component is added; update skips whichever one
    // gives null.
    eng::Ref<eng::Image> Ring;
    eng::Ref<eng::Text> Label;
    void update() override {
        const float t = eng::Time::time();
        // The factor 1.57 is about half of pi, so a cycle takes 2 * pi / 1.57, or about 4 s.
        // Subtracting 1.57 starts it at the bottom: t = 0 gives about 0, t = 1 gives 0.5 and t = 2
        // gives about 1.
        const float fill = 0.5f + 0.5f * std::sin(t * 1.57f - 1.57f);
        // The wave is squeezed into 0.15 to 0.95, so the ring is never quite empty or full;
        // halfway it stands at 0.15 + 0.8 * 0.5 = 0.55.
        if (auto* r = Ring.get()) r->setFillAmount(0.15f + 0.8f * fill);
        // Repeats the ring's expression, so the two must be changed together or the number will
        // disagree with the arc. Rounding comes before the cast because a plain cast would turn
        // 54.99 into 54.
        if (auto* l = Label.get()) l->setText(std::to_string(static_cast<int>(std::lround((0.15f + 0.8f * fill) * 100))) + "%");
    }
};

void buildWorld(eng::Scene& scene) {
    auto& camObj = scene.createRoot("Main Camera");
    camObj.setTag(eng::Camera::kMainCameraTag);
    auto& cam = camObj.addComponent<eng::Camera>();
    cam.setOrthographicSize(5.0f);
    cam.setBackgroundColor(palette::night);

    // A street at dusk: ground, a row of shop fronts, and the moon.
    auto& ground = scene.createRoot("Ground");
    // Measured from the sprite's centre, the top edge lies at -4.2 + 1.1 = -3.1. The shops below
    // end at -1.4 - 1.7 = -3.1, so they stand exactly on it; moving or resizing one means
    // adjusting the other.
    ground.transform().setPosition({0, -4.2f, 0});
    ground.addComponent<eng::SpriteRenderer>(eng::SpriteShape::Rectangle, Vec2{40, 2.2f}, Color::hex(0x3B2F2A));
    auto& moon = scene.createRoot("Moon");
    moon.transform().setPosition({6.5f, 3.3f, 0});
    moon.addComponent<eng::SpriteRenderer>(eng::SpriteShape::Circle, Vec2{1.3f, 1.3f}, Color::hex(0xFFF1C9));
    moon.addComponent<eng::GlowOutline>(Color::hex(0xFFE6A0, 0.55f), 14.0f).setPulse(2.0f);

    const Color fronts[] = {palette::frame, palette::turquoise, Color::hex(0x6D4C8D), palette::pomegranate};
    // The bound must not exceed the number of colours in fronts, or fronts[i] reads past its end.
    for (int i = 0; i < 4; ++i) {
        auto& shop = scene.createRoot("Shop" + std::to_string(i));
        // The centres fall at -6, -2, 2 and 6; with fronts 3.2 wide, a gap of 0.8 is left between
        // neighbours.
        shop.transform().setPosition({-6.0f + static_cast<float>(i) * 4.0f, -1.4f, 0});
        shop.addComponent<eng::SpriteRenderer>(eng::SpriteShape::RoundedRectangle, Vec2{3.2f, 3.4f}, fronts[i]);
        auto& window = shop.createChild("Window");
        // Local to the shop, so the window and the door keep their places on the front wherever
        // the shop is put.
        window.transform().setLocalPosition({-0.55f, 0.2f, 0});
        window.addComponent<eng::SpriteRenderer>(eng::SpriteShape::RoundedRectangle, Vec2{1.2f, 1.1f}, palette::saffron)
            .setSortingOrder(1);
        auto& door = shop.createChild("Door");
        door.transform().setLocalPosition({0.75f, -0.6f, 0});
        door.addComponent<eng::SpriteRenderer>(eng::SpriteShape::RoundedRectangle, Vec2{0.8f, 1.9f}, palette::night)
            .setSortingOrder(1);
    }

    // The tweened object: a cart rolling to and fro along the street.
    auto& cart = scene.createRoot("Cart");
    // One end of the cart's run: the tween below names only the other end, 14 units to the right.
    cart.transform().setPosition({-7.0f, -2.8f, 0});
    cart.addComponent<eng::SpriteRenderer>(eng::SpriteShape::RoundedRectangle, Vec2{1.6f, 0.8f}, palette::saffron).setSortingOrder(3);
    // The wheels are children, so the single tween on the cart carries them along. Their order of
    // 4 puts them in front of the body at 3.
    for (float x : {-0.45f, 0.45f}) {
        auto& wheel = cart.createChild("Wheel");
        wheel.transform().setLocalPosition({x, -0.45f, 0});
        wheel.addComponent<eng::SpriteRenderer>(eng::SpriteShape::Circle, Vec2{0.45f, 0.45f}, palette::ink).setSortingOrder(4);
    }
    (void)eng::Tween::move(cart, {7.0f, -2.8f, 0}, 5.0f).setEase(eng::Ease::InOutQuad).setPingPong();

    // The animated object: a lantern driven by an animation controller.
    auto& lantern = scene.createRoot("Lantern");
    lantern.transform().setPosition({1.6f, 2.0f, 0});
    lantern.addComponent<eng::SpriteRenderer>(eng::SpriteShape::Circle, Vec2{0.9f, 0.9f}, palette::saffron).setSortingOrder(2);
    auto& flame = lantern.createChild("Flame");
    flame.transform().setLocalPosition({0, 0.05f, 0});
    flame.addComponent<eng::SpriteRenderer>(eng::SpriteShape::Circle, Vec2{0.35f, 0.5f}, Color::white()).setSortingOrder(3);
    lantern.addComponent<eng::Animator>().setController("anim/game/DemoBeacon");
}

void buildUi(eng::Scene& scene) {
    auto& canvas = makeCanvasRoot(scene, "DemoCanvas", 0);

    // A Persian title in presentation forms, and a multi-line text under it.
    auto& title = makeFramedPanel(canvas, "TitlePanel", {0.5f, 1.0f}, {0, -70}, {640, 96}, palette::paper);
    makeLabel(title, "Persian", fa("به بازارچهٔ محله خوش آمدید"), 42, palette::ink, {0.5f, 0.5f}, {0, 4}, {600, 80});
    auto& notes = makeRect(canvas, "Notes", {0.0f, 1.0f}, {210, -230}, {380, 150});
    // The backing is decoration only; with the raycast off it does not take presses.
    addPanel(notes, Color(0, 0, 0, 0.35f), 14).setRaycastTarget(false);
    auto& multi = makeLabel(notes, "MultiLine",
                            "The engine layer:\nsprites, tweens, animators,\nbuttons, rings and texts\nthat wrap inside their box.",
                            22, palette::paper, {0.5f, 0.5f}, {0, 0}, {350, 140});
    // Wrapping comes on top of the line breaks in the text, for a line wider than the label's 350.
    // That width leaves 15 on each side of the 380 wide panel.
    multi.setAlignment(eng::Text::Align::Left, eng::Text::VAlign::Middle).setWrap(true).setLineSpacing(0.8f);

    // The ring at some fill, with its percentage.
    auto& ringObj = makeRect(canvas, "Ring", {1.0f, 1.0f}, {-120, -200}, {150, 150});
    // The ring is two images: this faint full circle as the track, and a coloured one on a child
    // for the filled part. Both need the same thickness, 18, for the arc to cover the track.
    auto& track = ringObj.addComponent<eng::Image>();
    track.setShape(eng::Image::Shape::Circle).setFillMethod(eng::Image::FillMethod::Radial360).setRingThickness(18).setFillAmount(1.0f);
    track.setColor(Color(1, 1, 1, 0.15f));
    auto& fillObj = makeFill(ringObj, "Fill");
    auto& ring = fillObj.addComponent<eng::Image>();
    // This 0.65 and the label's 65% are starting values; RingFiller overwrites both on its first
    // update.
    ring.setShape(eng::Image::Shape::Circle).setFillMethod(eng::Image::FillMethod::Radial360).setRingThickness(18).setFillAmount(0.65f);
    ring.setColor(palette::turquoise);
    auto& pct = makeLabel(ringObj, "Percent", "65%", 30, palette::paper, {0.5f, 0.5f}, {0, 0}, {120, 50});
    auto& filler = canvas.addComponent<RingFiller>();
    filler.Ring = ring;
    filler.Label = pct;

    // A button that reacts: each press pops it and counts.
    auto& button = makeButton(canvas, "Press", fa("بزن"), {1.0f, 0.0f}, {-150, 70}, {220, 76}, palette::pomegranate);
    auto& counter = makeLabel(canvas, "Count", "0", 28, palette::paper, {1.0f, 0.0f}, {-150, 140}, {200, 40});
    // The handler runs long after this function has returned, so it keeps Refs and asks them for
    // their objects at each press, skipping one that gives null.
    eng::Ref<eng::Text> counterRef(counter);
    eng::Ref<eng::GameObject> buttonObj(button.gameObject());
    // On the heap because a local count would be gone by the first press. The lambda holds the
    // pointer by value, so copies of the handler would share one count, and the number can change
    // without the lambda being mutable.
    auto presses = std::make_shared<int>(0);
    (void)button.onClick.subscribe(canvas, [counterRef, buttonObj, presses] {
        ++*presses;
        if (auto* t = counterRef.get()) t->setText(std::to_string(*presses));
        if (auto* b = buttonObj.get()) {
            // The scale is set outright and not multiplied, so quick presses start from 1.15 each
            // time and do not add up. OutBack then carries it slightly past 1 before it settles.
            b->transform().setLocalScale({1.15f, 1.15f, 1});
            (void)eng::Tween::scale(*b, {1, 1, 1}, 0.25f).setEase(eng::Ease::OutBack);
        }
        eng::Log::info("demo: button pressed " + std::to_string(*presses) + " times");
    });
}

} // namespace

void buildDemoScene(eng::Scene& scene) {
    buildWorld(scene);
    buildUi(scene);
}

} // namespace content
