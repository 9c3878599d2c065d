/*
 * Flattens the UI hierarchies into one list of graphics and clip markers, then answers drawing and
 * hit tests from that list alone. build() walks each canvas through visit(), which passes alpha,
 * flags and the clip index down by value, so siblings do not affect each other. Clip rectangles
 * live in m_clips and items refer to them by index, which stays valid while the vector grows.
 * draw() and raycast() need a list built for the present UI structure, since the items hold plain
 * pointers.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIGraphic.h"

namespace eng {

void UIDrawList::build(const std::vector<Canvas*>& canvases) {
    m_items.clear();
    m_clips.clear();
    m_structure = UIStructure::structure();
    for (const Canvas* c : canvases) {
        auto* rt = c->gameObject().getComponent<RectTransform>();
        if (rt == nullptr) continue;
        m_canvas = c;
        m_canvasToScreen = c->canvasToScreenMatrix();
        visit(*rt, c->rootSpace(), 1.0f, true, true, -1);
    }
    m_canvas = nullptr;
}

// Order matters here: the node's own graphic comes first, then its clip, its children and the end
// of the clip. A mask therefore limits its descendants but not the graphic on its own node.
void UIDrawList::visit(RectTransform& rt, const RectSpace& space, float alpha, bool blocks, bool interactable,
                       int clip) {
    RectTransform::NodeCache& node = rt.nodeCache();
    if (const CanvasGroup* g = node.group; g != nullptr && g->isActiveAndEnabled()) {
        // Groups multiply, so 0.5 inside 0.5 draws at 0.25. The two flags can only go from true to
        // false on the way down; an inner group cannot turn them back on.
        alpha *= g->alpha();
        blocks = blocks && g->blocksRaycasts();
        interactable = interactable && g->interactable();
    }
    const Affine2D toScreen = m_canvasToScreen * space.toCanvas;

    if (UIGraphic* graphic = node.graphic; graphic != nullptr && graphic->isActiveAndEnabled()) {
        // This reference dies at the next emplace_back, so the item is filled in completely before
        // the mask or a child appends another.
        Item& it = m_items.emplace_back();
        it.kind = Item::Kind::Graphic;
        it.graphic = graphic;
        it.outline = node.outline != nullptr && node.outline->isActiveAndEnabled() ? node.outline : nullptr;
        it.rect = &rt;
        it.canvas = m_canvas;
        it.toScreen = toScreen;
        it.local = space.local;
        it.alpha = alpha;
        it.blocksRaycasts = blocks;
        it.interactable = interactable;
        it.clip = clip;
        // The lengths of the two mapped axes, in pixels per local unit: a = 3 and b = 4 give an x
        // scale of 5, whatever the rotation.
        it.pixelScale = {std::sqrt(toScreen.a * toScreen.a + toScreen.b * toScreen.b),
                         std::sqrt(toScreen.c * toScreen.c + toScreen.d * toScreen.d)};
        const Vec2 centre = toScreen.apply(space.local.center());
        const float w = space.local.w * it.pixelScale.x;
        const float h = space.local.h * it.pixelScale.y;
        it.screen = Rect{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
        // Mirroring cannot be drawn; a mirrored element keeps the rotation of its unmirrored axis.
        const Affine2D& m = space.toCanvas;
        // A negative determinant means one axis is flipped. With a = -1, d = 1 and b = c = 0 the y
        // axis gives 0 degrees, where the x axis would have given 180.
        const bool mirrored = m.a * m.d - m.b * m.c < 0.0f;
        it.degrees = (mirrored ? std::atan2(-m.c, m.d) : std::atan2(m.b, m.a)) * kRad2Deg;
        it.rotated = std::fabs(it.degrees) > 1e-3f;
        it.bounds = it.rotated ? transformedBounds(toScreen, space.local) : it.screen;
    }

    int childClip = clip;
    const bool masked = node.mask != nullptr && node.mask->isActiveAndEnabled();
    if (masked) {
        Rect r = transformedBounds(toScreen, space.local);
        // The stored clip already includes the masks above it, so one index is enough for
        // raycast() to test them all.
        if (clip >= 0) r = intersectRects(r, m_clips[static_cast<std::size_t>(clip)]);
        childClip = static_cast<int>(m_clips.size());
        m_clips.push_back(r);
        Item& it = m_items.emplace_back();
        it.kind = Item::Kind::PushClip;
        it.clip = childClip;
    }

    const GameObject& go = rt.gameObject();
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        RectTransform* child = node.children[i];
        // Index i must mean the same child in node.children and in the GameObject; the active flag
        // is read from the latter. An inactive child drops its whole subtree.
        if (child == nullptr || !go.child(i).activeSelf()) continue;
        visit(*child, child->childSpace(space), alpha, blocks, interactable, childClip);
    }

    // Emitted even when no child added an item, so each push has its pop and the renderer's clip
    // stack ends balanced.
    if (masked) {
        Item& it = m_items.emplace_back();
        it.kind = Item::Kind::PopClip;
        it.clip = clip;
    }
}

const UIDrawList::Item* UIDrawList::raycast(Vec2 p) const {
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        const Item& item = *it;
        if (item.kind != Item::Kind::Graphic || !item.blocksRaycasts) continue;
        const UIGraphic* g = item.graphic;
        if (!g->raycastTarget() || !g->visible()) continue;
        // An element with no size or scale cannot be hit, and a zero scale has no inverse for the
        // mapping below.
        if (item.local.w <= 0.0f || item.local.h <= 0.0f || item.pixelScale.x <= 0.0f || item.pixelScale.y <= 0.0f) {
            continue;
        }
        if (item.clip >= 0 && !m_clips[static_cast<std::size_t>(item.clip)].contains(p)) continue;
        // item.screen ignores rotation, so it can only reject unrotated items. Rotated ones go
        // straight to hitTest, which gets the point in local space.
        if (!item.rotated && !item.screen.contains(p)) continue;
        if (g->hitTest(item.toScreen.inverse().apply(p), item.local)) return &item;
    }
    return nullptr;
}

void UIDrawList::draw(IRenderer& renderer) const {
    m_culled = 0;
    // Elements are placed in screen pixels; a renderer of another size still gets every call it could show.
    const float surfaceW = static_cast<float>(std::max(renderer.width(), Screen::width()));
    const float surfaceH = static_cast<float>(std::max(renderer.height(), Screen::height()));
    for (const Item& item : m_items) {
        switch (item.kind) {
        case Item::Kind::PushClip: renderer.pushClip(m_clips[static_cast<std::size_t>(item.clip)]); break;
        case Item::Kind::PopClip: renderer.popClip(); break;
        case Item::Kind::Graphic: {
            UIGraphic* g = item.graphic;
            if (!g->visible()) break;
            // Off the surface: nothing of it (nor of its outline) could show.
            float margin = 0.0f;
            // Copies are shifted by the distance in pixels, so the bounds grow by the larger
            // shift: a distance of (2, -3) at scale 2 gives a margin of 6.
            if (const Outline* o = item.outline)
                margin = std::max(std::fabs(o->distance().x * item.pixelScale.x), std::fabs(o->distance().y * item.pixelScale.y));
            const Rect& b = item.bounds;
            if (b.x + b.w + margin < 0.0f || b.y + b.h + margin < 0.0f || b.x - margin > surfaceW || b.y - margin > surfaceH) {
                ++m_culled;
                break;
            }
            UIDrawArgs args;
            args.screen = item.screen;
            args.degrees = item.degrees;
            args.pixelScale = item.pixelScale;
            args.alpha = item.alpha;
            args.clip = item.clip >= 0 ? &m_clips[static_cast<std::size_t>(item.clip)] : nullptr;
            if (const Outline* o = item.outline) {
                Color c = o->effectColor();
                // The copies fade with the graphic's own colour and tint; the group alpha travels
                // separately in args.alpha.
                c.a *= g->color().a * g->stateTint().a;
                UIDrawArgs copy = args;
                copy.color = &c;
                const Vec2 d{o->distance().x * item.pixelScale.x, o->distance().y * item.pixelScale.y};
                if (o->mode() == Outline::Mode::Shadow) {
                    copy.screen = Rect{item.screen.x + d.x, item.screen.y + d.y, item.screen.w, item.screen.h};
                    g->drawUI(renderer, copy);
                } else {
                    // One copy towards each corner: d = (2, 3) gives (2, 3), (-2, 3), (2, -3) and
                    // (-2, -3).
                    const float sx[4] = {d.x, -d.x, d.x, -d.x};
                    const float sy[4] = {d.y, d.y, -d.y, -d.y};
                    for (int k = 0; k < 4; ++k) {
                        copy.screen = Rect{item.screen.x + sx[k], item.screen.y + sy[k], item.screen.w, item.screen.h};
                        g->drawUI(renderer, copy);
                    }
                }
            }
            // Drawn after the copies so the graphic lies on top of them.
            g->drawUI(renderer, args);
            break;
        }
        }
    }
}

} // namespace eng
