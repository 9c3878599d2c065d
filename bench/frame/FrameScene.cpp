/*
 * Fills a headless world with a chosen number of moving objects, sprites or UI elements for the
 * frame benchmarks to step and draw. An adder creates one root object and hangs numbered children
 * under it, so a second call adds a second root instead of extending the first. The sprite and UI
 * halves compile only when their headers are found; without them the adder builds nothing and
 * answers 0, so the caller can report the load really present. Phases, places and shapes derive
 * from the index alone, so equal counts build equal scenes.
 */
#include "bench/frame/FrameScene.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#if __has_include("engine/ui/Image.h") && __has_include("engine/ui/Text.h") && __has_include("engine/ui/Canvas.h")
#define BENCH_HAVE_UI 1
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#endif

#if __has_include("engine/world/SpriteRenderer.h")
#define BENCH_HAVE_WORLD 1
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#endif

namespace bench {
namespace {

// About the least a game component does: read the clock, move its object.
class Bobber final : public eng::Component {
public:
    // Seconds added to the clock, so neighbours stand at different points of the circle instead of
    // moving as one.
    float phase = 0.0f;
    void update() override {
        const float t = eng::Time::time() + phase;
        // Sets the position outright instead of adding a step, so rounding never builds up however
        // many frames run.
        transform().setLocalPosition({std::cos(t), std::sin(t), 0.0f});
    }
};

} // namespace

void addUpdatingObjects(eng::testing::HeadlessWorld& world, int count) {
    eng::GameObject& root = world.create("Objects");
    for (int i = 0; i < count; ++i) {
        eng::GameObject& g = root.createChild("Object" + std::to_string(i));
        g.addComponent<Bobber>().phase = static_cast<float>(i) * 0.01f;
    }
}

int addSprites(eng::testing::HeadlessWorld& world, int count) {
#ifdef BENCH_HAVE_WORLD
    // Leaves before the camera is made, so a load of no sprites adds no objects; addUiElements
    // still makes its canvas for a count of 0.
    if (count <= 0) return 0;
    (void)world.create("Camera").addComponent<eng::Camera>();
    eng::GameObject& root = world.create("Sprites");
    constexpr int kColumns = 50;
    for (int i = 0; i < count; ++i) {
        eng::GameObject& g = root.createChild("Sprite" + std::to_string(i));
        g.transform().setPosition({-12.0f + 0.5f * static_cast<float>(i % kColumns), -4.0f + 0.4f * static_cast<float>(i / kColumns % 20), 0.0f});
        auto& s = g.addComponent<eng::SpriteRenderer>(i % 3 == 0 ? eng::SpriteShape::Circle : eng::SpriteShape::RoundedRectangle,
                                                        eng::Vec2{0.4f, 0.4f}, eng::Color::hex(0xC08030));
        s.setSortingOrder(i % 4);
        g.addComponent<eng::BoxCollider2D>(eng::Vec2{0.4f, 0.4f});
        g.addComponent<Bobber>().phase = static_cast<float>(i) * 0.02f;
    }
    return count;
#else
    (void)world;
    (void)count;
    return 0;
#endif
}

int addUiElements(eng::testing::HeadlessWorld& world, int count) {
#ifdef BENCH_HAVE_UI
    eng::GameObject& canvasObject = world.create("Canvas");
    canvasObject.addComponent<eng::Canvas>();
    constexpr int kColumns = 20;
    for (int i = 0; i < count; ++i) {
        eng::GameObject& e = canvasObject.createChild("Element" + std::to_string(i));
        const float x = 10.0f + static_cast<float>(i % kColumns) * 62.0f;
        // Rows run downwards, so y falls: element 45 is in column 5, row 2, at x = 10 + 5 * 62 =
        // 320 and y = -10 - 2 * 40 = -90.
        const float y = -10.0f - static_cast<float>(i / kColumns) * 40.0f;
        if (i % 2 == 0) {
            auto& image = e.addComponent<eng::Image>();
            image.setShape(eng::Image::Shape::RoundedRectangle);
            image.setColor(eng::Color::hex(0x3080C0));
        } else {
            auto& text = e.addComponent<eng::Text>();
            text.setText("Item " + std::to_string(i));
            text.setFontSize(18.0f);
        }
        // At 58 by 36 in a cell of 62 by 40, neighbours keep a gap of 4 both ways.
        eng::RectTransform::of(e).place({0.0f, 1.0f}, {x, y}, {58.0f, 36.0f});
    }
    return count;
#else
    (void)world;
    (void)count;
    return 0;
#endif
}

} // namespace bench
