/*
 * Works out where a UI rectangle lies by walking up the hierarchy. space() takes the parent's
 * space, recursing until a root canvas or an empty space ends the climb, and childSpace() places
 * this rectangle inside it; sizes, bounds and pointer conversions derive from that result. Layout
 * is recomputed on each call, while the component lookups behind it are cached in links() and
 * nodeCache(). Both caches hold raw pointers and are rebuilt when UIStructure's structure version
 * moves.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIStructure.h"

namespace eng {

namespace {

// Outside any canvas a rectangle is laid out in an empty parent at the origin,
// and canvas units are taken as screen pixels.
Affine2D screenMatrixFor(const Canvas* c) {
    if (c != nullptr) return c->canvasToScreenMatrix();
    // Flips y from up to down: on a screen 720 pixels high, y 10 becomes pixel row 710.
    return Affine2D{1, 0, 0, -1, 0, static_cast<float>(Screen::height())};
}

} // namespace

Rect transformedBounds(const Affine2D& m, const Rect& local) {
    const Vec2 p0 = m.apply({local.x, local.y});
    const Vec2 p1 = m.apply({local.x + local.w, local.y});
    const Vec2 p2 = m.apply({local.x, local.y + local.h});
    const Vec2 p3 = m.apply({local.x + local.w, local.y + local.h});
    // All four corners count, because under rotation any of them can be the extreme: a 10 by 10
    // square turned 45 degrees has bounds about 14.1 wide.
    const float minX = std::min({p0.x, p1.x, p2.x, p3.x});
    const float maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    const float minY = std::min({p0.y, p1.y, p2.y, p3.y});
    const float maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

Rect intersectRects(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

RectTransform::RectTransform() { UIStructure::structureChanged(); }
RectTransform::~RectTransform() { UIStructure::structureChanged(); }

RectTransform& RectTransform::of(GameObject& object) {
    if (auto* rt = object.getComponent<RectTransform>()) return *rt;
    return object.addComponent<RectTransform>();
}

void RectTransform::awake() {
    // of() and the cached lookups also go through getComponent, so a duplicate stays attached but
    // has no effect on layout.
    if (gameObject().getComponent<RectTransform>() != this) {
        Log::warning("RectTransform: '" + gameObject().name() + "' has a second RectTransform; only the first is used");
    }
}

RectTransform& RectTransform::place(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
    m_anchorMin = anchorAndPivot;
    m_anchorMax = anchorAndPivot;
    m_pivot = anchorAndPivot;
    m_anchoredPosition = position;
    m_sizeDelta = size;
    return *this;
}

RectTransform& RectTransform::stretch(float left, float bottom, float right, float top) {
    m_anchorMin = {0.0f, 0.0f};
    m_anchorMax = {1.0f, 1.0f};
    // For insets left 10 and right 30 with pivot 0.5 in a parent 200 wide, sizeDelta.x is -40 and
    // anchoredPosition.x is 5 - 15 = -10. The width is 160 with the pivot at 90, so the edges land
    // at 10 and 170.
    m_sizeDelta = {-(left + right), -(bottom + top)};
    // With the pivot anywhere, the reference point sits at the same fraction of
    // the parent, so offsetting by the inset difference weighted by the pivot
    // keeps both edges where they were asked to be.
    m_anchoredPosition = {left * (1.0f - m_pivot.x) - right * m_pivot.x, bottom * (1.0f - m_pivot.y) - top * m_pivot.y};
    return *this;
}

RectTransform& RectTransform::setSize(Vec2 size) {
    const Vec2 now = this->size();
    // The difference is added because the anchors may supply part of the size: a rectangle 160
    // wide with sizeDelta -40, asked for 100, ends with sizeDelta -100. It depends on the parent's
    // size at the time of the call.
    m_sizeDelta = m_sizeDelta + (size - now);
    return *this;
}

RectSpace RectTransform::childSpace(const RectSpace& parent) const {
    const Rect& p = parent.local;
    const Vec2 aMin{p.x + m_anchorMin.x * p.w, p.y + m_anchorMin.y * p.h};
    const Vec2 aMax{p.x + m_anchorMax.x * p.w, p.y + m_anchorMax.y * p.h};
    const Vec2 span = aMax - aMin;
    // Insets larger than the anchor span collapse to zero instead of going negative: span 100 with
    // sizeDelta -120 gives 0.
    const Vec2 sz{std::max(0.0f, span.x + m_sizeDelta.x), std::max(0.0f, span.y + m_sizeDelta.y)};
    // Anchors 0.25 and 0.75 in a parent spanning 0..400 give 100..300, so pivot 0.5 puts the
    // reference at 200.
    const Vec2 reference{aMin.x + span.x * m_pivot.x, aMin.y + span.y * m_pivot.y};
    // localMatrix carries the Transform's own offset, rotation and scale about the pivot.
    Affine2D local = transform().localMatrix();
    local.tx += reference.x + m_anchoredPosition.x;
    local.ty += reference.y + m_anchoredPosition.y;
    RectSpace out;
    out.toCanvas = parent.toCanvas * local;
    out.local = Rect{-m_pivot.x * sz.x, -m_pivot.y * sz.y, sz.x, sz.y};
    return out;
}

const RectTransform::CanvasLinks& RectTransform::links() const {
    CanvasLinks& l = m_links;
    // The destroyPending checks cover the time between an object being marked for destruction and
    // its destructor moving the version.
    const bool stale = l.structure != UIStructure::structure() || l.hierarchy != GameObject::hierarchyVersion() ||
                       (l.root != nullptr && l.root->destroyPending()) || (l.own != nullptr && l.own->destroyPending()) ||
                       (l.parent != nullptr && l.parent->destroyPending()) ||
                       (l.parentCanvas != nullptr && l.parentCanvas->destroyPending());
    if (!stale) return l;
    l = CanvasLinks{};
    l.structure = UIStructure::structure();
    l.hierarchy = GameObject::hierarchyVersion();
    // There is no break on purpose of the result: later hits overwrite earlier ones, so root ends
    // as the topmost Canvas, not the nearest.
    for (const GameObject* g = &gameObject(); g != nullptr; g = g->parent()) {
        if (const auto* c = g->getComponent<Canvas>()) l.root = c;
    }
    if (const auto* c = gameObject().getComponent<Canvas>(); c != nullptr && c->isRootCanvas()) l.own = c;
    if (const GameObject* p = gameObject().parent()) {
        l.parent = p->getComponent<RectTransform>();
        if (l.parent == nullptr) {
            if (const auto* pc = p->getComponent<Canvas>(); pc != nullptr && pc->isRootCanvas()) l.parentCanvas = pc;
        }
    }
    return l;
}

RectSpace RectTransform::parentSpace() const {
    const CanvasLinks& l = links();
    if (l.parent != nullptr) return l.parent->space();
    if (l.parentCanvas != nullptr) return l.parentCanvas->rootSpace();
    return RectSpace{};
}

RectSpace RectTransform::space() const {
    // A root canvas supplies its own rectangle, so anchors, pivot and sizeDelta on its object are
    // ignored and the recursion stops here.
    if (const Canvas* c = links().own) return c->rootSpace();
    return childSpace(parentSpace());
}

Vec2 RectTransform::size() const {
    const Rect r = space().local;
    return {r.w, r.h};
}

Rect RectTransform::rect() const { return space().local; }

Rect RectTransform::canvasRect() const {
    const RectSpace s = space();
    return transformedBounds(s.toCanvas, s.local);
}

Rect RectTransform::screenRect() const {
    const RectSpace s = space();
    return transformedBounds(screenMatrixFor(canvas()) * s.toCanvas, s.local);
}

Vec2 RectTransform::positionOnCanvas() const { return space().toCanvas.apply({0.0f, 0.0f}); }

void RectTransform::setPositionOnCanvas(Vec2 canvasPoint) {
    // A root canvas's space does not use anchoredPosition, so changing it would move nothing.
    if (links().own != nullptr) return;
    const RectSpace parent = parentSpace();
    const Vec2 now = childSpace(parent).toCanvas.apply({0.0f, 0.0f});
    // anchoredPosition moves the pivot through the parent's mapping only.
    const Affine2D toParentLocal = parent.toCanvas.inverse();
    // Subtracting two mapped points cancels the parent's translation and keeps its scale and
    // rotation. Under a parent scaled by 2, a canvas move of 20 adds 10.
    const Vec2 delta = toParentLocal.apply(canvasPoint) - toParentLocal.apply(now);
    m_anchoredPosition += delta;
}

Vec2 RectTransform::screenToLocal(Vec2 screenPixel) const {
    const RectSpace s = space();
    return (screenMatrixFor(canvas()) * s.toCanvas).inverse().apply(screenPixel);
}

bool RectTransform::containsScreenPoint(Vec2 screenPixel) const { return rect().contains(screenToLocal(screenPixel)); }

const Canvas* RectTransform::canvas() const { return links().root; }

RectTransform::NodeCache& RectTransform::nodeCache() {
    const GameObject& go = gameObject();
    // Children are compared by identity and order as well as number, so swapping two of them
    // forces a rebuild.
    bool fresh = m_cache.structure == UIStructure::structure() && m_cache.childObjects.size() == go.childCount();
    for (std::size_t i = 0; fresh && i < m_cache.childObjects.size(); ++i) fresh = m_cache.childObjects[i] == &go.child(i);
    if (fresh) return m_cache;

    m_cache.structure = UIStructure::structure();
    m_cache.graphic = go.getComponent<UIGraphic>();
    m_cache.group = go.getComponent<CanvasGroup>();
    m_cache.mask = go.getComponent<RectMask>();
    m_cache.outline = go.getComponent<Outline>();
    m_cache.childObjects.clear();
    m_cache.children.clear();
    for (std::size_t i = 0; i < go.childCount(); ++i) {
        const GameObject& ch = go.child(i);
        m_cache.childObjects.push_back(&ch);
        auto* childRect = ch.getComponent<RectTransform>();
        // Pushed even when null, so that children[i] and childObjects[i] describe the same child.
        m_cache.children.push_back(childRect);
        // An easy slip when building UI in code: a plain container object hides everything below it.
        if (childRect == nullptr && ch.getComponentInChildren<UIGraphic>(true) != nullptr &&
            std::find(m_cache.warned.begin(), m_cache.warned.end(), ch.instanceId()) == m_cache.warned.end()) {
            // This list is not cleared on a rebuild, so the same child is not reported again at
            // every structure change.
            m_cache.warned.push_back(ch.instanceId());
            Log::warning("UI: '" + ch.name() + "' under '" + go.name() +
                         "' has no RectTransform, so nothing below it is drawn (add one with RectTransform::of)");
        }
    }
    return m_cache;
}

} // namespace eng
