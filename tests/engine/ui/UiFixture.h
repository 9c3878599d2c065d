#pragma once
// A headless world with one canvas, and quick ways to hang UI objects on it.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderSystem.h"
#include "tests/support/RecordingRenderer.h"

namespace uitest {

using testsupport::DrawCall;
using testsupport::Op;
using testsupport::RecordingRenderer;

class UiWorld {
public:
    explicit UiWorld(int width = 1280, int height = 720)
        : world(1.0f / 60.0f, 7, width, height), canvasObject(world.create("Canvas")),
          canvas(canvasObject.addComponent<eng::Canvas>()) {}
    ~UiWorld() { eng::UIRenderSystem::setTextMeasurer(nullptr); }

    // A child of `parent` hung at one point (anchor = pivot), `size` big.
    eng::GameObject& box(eng::GameObject& parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos,
                         eng::Vec2 size) {
        eng::GameObject& g = parent.createChild(name);
        eng::RectTransform::of(g).place(anchor, pos, size);
        return g;
    }
    // A flat-colour image centred on the canvas point `centre` of the canvas object.
    eng::Image& image(eng::GameObject& parent, const std::string& name, eng::Vec2 centre, eng::Vec2 size,
                      eng::Color c = eng::Color::white()) {
        eng::GameObject& g = parent.createChild(name);
        eng::RectTransform::of(g).place({0.0f, 0.0f}, {0.0f, 0.0f}, size).setPivot({0.5f, 0.5f}).setAnchoredPosition(centre);
        auto& img = g.addComponent<eng::Image>();
        img.setColor(c);
        return img;
    }
    void draw() { world.engine().render(recorder); }

    RecordingRenderer recorder; // before the world: the world's teardown may still draw nothing but must outlive it
    eng::testing::HeadlessWorld world;
    eng::GameObject& canvasObject;
    eng::Canvas& canvas;
};

inline void expectRectNear(const eng::Rect& actual, const eng::Rect& expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.w, expected.w, tol);
    EXPECT_NEAR(actual.h, expected.h, tol);
}

} // namespace uitest
