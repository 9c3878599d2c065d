/*
 * Maps between canvas units and screen pixels and tells the render system when a canvas comes or
 * goes. The conversions rest on scaleFactor(), which reads the settings of the outermost canvas,
 * so a nested one gives the same results as its root. That root is cached and checked against two
 * version counters on each request.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRenderSystem.h"
#include "engine/ui/UIStructure.h"

namespace eng {

// Creating or destroying a canvas changes the structure version, which makes cached root pointers
// elsewhere stale before they are followed again.
Canvas::Canvas() { UIStructure::structureChanged(); }
Canvas::~Canvas() { UIStructure::structureChanged(); }

Canvas& Canvas::setReferenceResolution(Vec2 resolution) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f)) {
        Log::warning("Canvas: reference resolution " + std::to_string(resolution.x) + "x" +
                     std::to_string(resolution.y) + " refused (sides must be > 0)");
        return *this;
    }
    m_reference = resolution;
    return *this;
}

Canvas& Canvas::setMatchWidthOrHeight(float match) {
    m_match = std::isfinite(match) ? clamp01(match) : 0.5f;
    return *this;
}

Canvas& Canvas::setConstantScaleFactor(float factor) {
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Log::warning("Canvas: constant scale factor " + std::to_string(factor) + " refused (must be > 0)");
        return *this;
    }
    m_constantScale = factor;
    return *this;
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    if (root.m_scaleMode == ScaleMode::ConstantPixelSize) return root.m_constantScale;
    // Blending logarithms makes opposite ratios cancel out. For a 1280x720 reference on a 2560x720
    // screen the logs are 1 and 0; a match of 0.5 gives 2^0.5, about 1.41.
    const float logW = std::log2(static_cast<float>(Screen::width()) / root.m_reference.x);
    const float logH = std::log2(static_cast<float>(Screen::height()) / root.m_reference.y);
    return std::exp2(lerpf(logW, logH, root.m_match));
}

Vec2 Canvas::size() const {
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Vec2 Canvas::screenToCanvas(Vec2 screenPixel) const {
    const float s = scaleFactor();
    // The y axis flips here: at scale 2 on a 1440 pixel high screen, pixel (200, 240) becomes
    // canvas point (100, 600).
    return {screenPixel.x / s, (static_cast<float>(Screen::height()) - screenPixel.y) / s};
}

Vec2 Canvas::canvasToScreen(Vec2 canvasPoint) const {
    const float s = scaleFactor();
    return {canvasPoint.x * s, static_cast<float>(Screen::height()) - canvasPoint.y * s};
}

Affine2D Canvas::canvasToScreenMatrix() const {
    const float s = scaleFactor();
    return Affine2D{s, 0, 0, -s, 0, static_cast<float>(Screen::height())};
}

bool Canvas::isRootCanvas() const { return &rootCanvas() == this; }

const Canvas& Canvas::rootCanvas() const {
    // The version checks come first, because m_root may point to a destroyed canvas once either
    // counter has moved.
    if (m_root != nullptr && m_rootStructure == UIStructure::structure() && m_rootHierarchy == GameObject::hierarchyVersion() &&
        !m_root->destroyPending())
        return *m_root;
    const Canvas* root = this;
    // The walk goes on to the top of the tree, so the last canvas found is the outermost.
    for (const GameObject* g = gameObject().parent(); g != nullptr; g = g->parent()) {
        if (const auto* c = g->getComponent<Canvas>()) root = c;
    }
    m_root = root;
    m_rootStructure = UIStructure::structure();
    m_rootHierarchy = GameObject::hierarchyVersion();
    return *root;
}

RectSpace Canvas::rootSpace() const {
    const Vec2 s = size();
    RectSpace space;
    // Local coordinates have their origin in the middle: a 1280x720 canvas spans -640..640 by
    // -360..360 and is shifted by (640, 360) into canvas units.
    space.toCanvas = Affine2D{1, 0, 0, 1, s.x * 0.5f, s.y * 0.5f};
    space.local = Rect{-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    return space;
}

void Canvas::awake() { (void)RectTransform::of(gameObject()); }

void Canvas::onEnable() {
    Engine& e = Engine::current();
    e.system<UIRenderSystem>().addCanvas(*this);
    (void)e.system<UIEventSystem>();
}

void Canvas::onDisable() {
    if (auto* r = Engine::current().findSystem<UIRenderSystem>()) r->removeCanvas(*this);
}

} // namespace eng
