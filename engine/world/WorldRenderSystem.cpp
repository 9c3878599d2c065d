/*
 * Turns the registered sprites into a sorted list of draw keys and paints from that list. A change
 * in the tree or in the set of sprites makes refreshRanks rebuild the keys; refreshOrder rereads
 * layer, order and depth on each call and sorts again if the keys fell out of order. render and
 * drawOrder call refreshOrder before they read m_keys, and must do so: the keys hold raw sprite
 * pointers, and the rebuild is what drops the removed ones. Glows are matched to their sprites
 * afresh in each render.
 */
#include "engine/world/WorldRenderSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/world/Camera.h"
#include "engine/world/GlowOutline.h"
#include "engine/world/HierarchyOrder.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldShapes.h"

namespace eng {

namespace {
// The glow is drawn as this many nested layers, the outermost first, so it is
// strongest next to the sprite and fades outwards.
constexpr int kGlowLayers = 4;

// Shapes blur one pixel past their edges; a little more keeps any of that in view.
constexpr float kEdgeMargin = 2.0f;

// The street is several screens wide: most of its sprites are off the screen
// at any moment, and drawing them would cost the work and make no pixel.
bool offScreen(const Rect& bounds, float margin, const CameraProjection& proj) {
    return bounds.x + bounds.w < -margin || bounds.y + bounds.h < -margin || bounds.x > proj.pixelWidth + margin ||
           bounds.y > proj.pixelHeight + margin;
}

template <class T>
void eraseOne(std::vector<T*>& v, T* p) {
    // erase shifts the later entries down, so the rest keep the order they were added in, which
    // cameras() promises; an absent pointer changes nothing.
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}
} // namespace

void WorldRenderSystem::addCamera(Camera& c) {
    if (std::find(m_cameras.begin(), m_cameras.end(), &c) == m_cameras.end()) m_cameras.push_back(&c);
}
void WorldRenderSystem::removeCamera(Camera& c) { eraseOne(m_cameras, &c); }

void WorldRenderSystem::addSprite(SpriteRenderer& s) {
    if (s.m_slot != SpriteRenderer::kNoSlot) return;
    // Unordered: the drawing order is worked out at each render.
    s.m_slot = m_sprites.size();
    m_sprites.push_back(&s);
    m_spritesChanged = true;
}
void WorldRenderSystem::removeSprite(SpriteRenderer& s) {
    // kNoSlot is the largest size_t, so a sprite that is not registered fails the range test
    // before its slot is used as an index.
    if (s.m_slot >= m_sprites.size() || m_sprites[s.m_slot] != &s) return;
    // The last sprite fills the gap, so nothing is shifted: taking slot 0 out of three moves the
    // sprite from slot 2 to slot 0. Its own m_slot must follow, and s gets kNoSlot last because s
    // may itself be the last sprite.
    m_sprites[s.m_slot] = m_sprites.back();
    m_sprites[s.m_slot]->m_slot = s.m_slot;
    m_sprites.pop_back();
    s.m_slot = SpriteRenderer::kNoSlot;
    m_spritesChanged = true;
}

void WorldRenderSystem::addGlow(GlowOutline& g) {
    if (std::find(m_glows.begin(), m_glows.end(), &g) == m_glows.end()) m_glows.push_back(&g);
}
void WorldRenderSystem::removeGlow(GlowOutline& g) { eraseOne(m_glows, &g); }

void WorldRenderSystem::refreshRanks() const {
    if (!m_spritesChanged && m_rankedVersion == GameObject::hierarchyVersion()) return;
    m_rankedVersion = GameObject::hierarchyVersion();
    m_spritesChanged = false;
    // Cleared before the empty check, or the keys of removed sprites would stay and be followed by
    // refreshOrder.
    m_keys.clear();
    if (m_sprites.empty()) return;
    ++m_rankWalks;
    m_rankOf.clear();
    for (const SpriteRenderer* s : m_sprites) m_rankOf.emplace(&s->gameObject(), 0);
    std::size_t rank = 0;
    // Only the objects that carry a sprite are looked up: no component of the others is touched.
    HierarchyOrder::forEachActive([this, &rank](GameObject& g) {
        ++rank;
        // Ranks start at 1, so a sprite whose object the walk does not reach keeps 0 and sorts
        // ahead of the others when layer, order and z tie.
        if (auto it = m_rankOf.find(&g); it != m_rankOf.end()) it->second = rank;
    });
    m_keys.clear();
    m_keys.reserve(m_sprites.size());
    for (SpriteRenderer* s : m_sprites) {
        s->m_drawRank = m_rankOf[&s->gameObject()];
        m_keys.push_back({0, 0, 0.0f, s->m_drawRank, s});
    }
}

void WorldRenderSystem::refreshOrder() const {
    refreshRanks();
    // Layers, orders and depths may change any frame; the ranks only with the tree.
    for (DrawKey& k : m_keys) {
        const SpriteRenderer* s = k.sprite;
        k.layer = s->sortingLayer();
        k.order = s->sortingOrder();
        k.z = s->transform().position().z;
    }
    auto before = [](const DrawKey& a, const DrawKey& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z; // farther from the camera first
        return a.rank < b.rank;
    };
    if (!std::is_sorted(m_keys.begin(), m_keys.end(), before)) std::sort(m_keys.begin(), m_keys.end(), before);
}

std::vector<SpriteRenderer*> WorldRenderSystem::drawOrder() const {
    std::vector<SpriteRenderer*> out;
    refreshOrder();
    out.reserve(m_keys.size());
    for (const DrawKey& k : m_keys)
        if (k.sprite->drawsSomething()) out.push_back(k.sprite);
    return out;
}

void WorldRenderSystem::render(IRenderer& renderer) {
    const Camera* cam = Camera::main();
    if (cam == nullptr) {
        // m_warnedNoCamera limits the warning to one per stretch without a camera; it is reset
        // below once a camera is back, so losing it again logs again.
        if (!m_sprites.empty() && !m_warnedNoCamera) {
            Log::warning("no enabled camera: world sprites are not drawn");
            m_warnedNoCamera = true;
        }
        return;
    }
    m_warnedNoCamera = false;
    const CameraProjection proj = cam->projection(renderer.width(), renderer.height());
    const Color bg = cam->backgroundColor();
    if (bg.a > 0.0f) renderer.fillRect({0.0f, 0.0f, proj.pixelWidth, proj.pixelHeight}, bg);

    refreshOrder();
    std::vector<std::pair<const SpriteRenderer*, const GlowOutline*>> glows;
    for (const GlowOutline* g : m_glows) {
        if (const auto* s = g->getComponent<SpriteRenderer>()) glows.emplace_back(s, g);
    }
    // Sorted by sprite address so that equal_range below finds a sprite's glows by binary search;
    // the stable sort keeps several glows of one sprite in the order they were added.
    std::stable_sort(glows.begin(), glows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    for (const DrawKey& k : m_keys) {
        const SpriteRenderer* s = k.sprite;
        if (!s->drawsSomething()) continue;
        const Affine2D toScreen = proj.worldToScreenMatrix() * s->transform().localToWorld();
        const Rect bounds = WorldShapes::screenBounds(toScreen, s->localRect());
        if (!glows.empty()) {
            auto range = std::equal_range(glows.begin(), glows.end(), std::make_pair(s, static_cast<const GlowOutline*>(nullptr)),
                                          [](const auto& a, const auto& b) { return a.first < b.first; });
            for (auto it = range.first; it != range.second; ++it) {
                const GlowOutline& g = *it->second;
                const float widthPx = g.units() == GlowUnits::World ? g.width() * proj.pixelsPerUnitY() : g.width();
                // The glow reaches widthPx beyond the sprite, so it is tested with a wider margin
                // and may be drawn while its sprite is out of view.
                if (!offScreen(bounds, kEdgeMargin + std::max(widthPx, 0.0f), proj)) drawGlow(renderer, toScreen, proj, *s, g);
            }
        }
        if (!offScreen(bounds, kEdgeMargin, proj)) drawSprite(renderer, toScreen, *s);
    }
}

void WorldRenderSystem::drawSprite(IRenderer& r, const Affine2D& toScreen, const SpriteRenderer& s) const {
    if (s.shape() == SpriteShape::Image) {
        WorldShapes::image(r, s.sprite(), toScreen, s.localRect(), s.flipX(), s.color());
    } else {
        WorldShapes::fill(r, s.shape(), toScreen, s.localRect(), s.cornerRadius(), s.color());
    }
}

void WorldRenderSystem::drawGlow(IRenderer& r, const Affine2D& toScreen, const CameraProjection& proj, const SpriteRenderer& s,
                                 const GlowOutline& g) const {
    const float widthPx = g.units() == GlowUnits::World ? g.width() * proj.pixelsPerUnitY() : g.width();
    const float strength = clamp01(g.color().a * s.alpha() * g.strength());
    if (widthPx <= 0.0f || strength <= 0.0f) return;
    // Lengths of the matrix columns: pixels per local unit along each sprite axis, whatever the
    // turn. They are divisors below, hence the check for near zero.
    const float sx = std::sqrt(toScreen.a * toScreen.a + toScreen.b * toScreen.b);
    const float sy = std::sqrt(toScreen.c * toScreen.c + toScreen.d * toScreen.d);
    if (sx <= 1e-6f || sy <= 1e-6f) return;
    // Layer alpha such that all layers stacked reach the glow's full strength.
    const float layerAlpha = 1.0f - std::pow(1.0f - std::min(strength, 0.999f), 1.0f / static_cast<float>(kGlowLayers));
    // Four layers of alpha 0.5 leave 0.5^4 = 0.0625 of the background, so a strength of 0.9375
    // gives a layerAlpha of 0.5. The cap at 0.999 holds layerAlpha to about 0.82; a full 1 would
    // make the outermost layer opaque and lose the fade.
    const Color tint = g.color().withAlpha(layerAlpha);
    const Rect base = s.localRect();
    for (int i = 0; i < kGlowLayers; ++i) {
        // A width of 20 pixels gives layers reaching 20, 15, 10 and 5 pixels out. Dividing by sx
        // and sy turns that into local units, so the band is equally wide on screen even when the
        // sprite is scaled unevenly.
        const float grow = widthPx * static_cast<float>(kGlowLayers - i) / static_cast<float>(kGlowLayers);
        const float gx = grow / sx;
        const float gy = grow / sy;
        const Rect grown{base.x - gx, base.y - gy, base.w + 2.0f * gx, base.h + 2.0f * gy};
        const float growRadius = grow / std::min(sx, sy);
        switch (s.shape()) {
        case SpriteShape::Image:
            if (g.imageStyle() == GlowImageStyle::Silhouette) {
                WorldShapes::image(r, s.sprite(), toScreen, grown, s.flipX(), tint);
            } else {
                WorldShapes::fill(r, SpriteShape::RoundedRectangle, toScreen, grown, growRadius, tint);
            }
            break;
        case SpriteShape::Rectangle: WorldShapes::fill(r, SpriteShape::RoundedRectangle, toScreen, grown, growRadius, tint); break;
        case SpriteShape::RoundedRectangle:
            // Adding the growth to the sprite's own radius keeps the glow's corners in line with
            // the sprite's.
            WorldShapes::fill(r, SpriteShape::RoundedRectangle, toScreen, grown, s.cornerRadius() + growRadius, tint);
            break;
        case SpriteShape::Circle: WorldShapes::fill(r, SpriteShape::Circle, toScreen, grown, 0.0f, tint); break;
        }
    }
}

} // namespace eng
