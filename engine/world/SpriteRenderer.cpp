/*
 * Holds what a world sprite looks like and works out its geometry; the drawing itself is done by
 * WorldRenderSystem, where the sprite registers while enabled. Paths and sizes pass through checks
 * in the setters, which the constructors use too. localRect() applies size, pivot and flip, and
 * worldBounds() builds on it.
 */
#include "engine/world/SpriteRenderer.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/world/WorldRenderSystem.h"

namespace eng {

namespace {
// Content paths come from data files: keep them below the content root.
bool isSafeContentPath(const std::string& path) {
    if (path.empty()) return true;
    // A backslash separates parts only on Windows; elsewhere "a\..\b" would be a single part and
    // slip past the ".." test below.
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    const std::filesystem::path p(path);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Compares whole parts: "a..b.png" passes, while "Sprites/../Coin.png" is refused although it
    // would stay below the root.
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}
} // namespace

SpriteRenderer::SpriteRenderer(std::string sprite, Vec2 size) {
    setSprite(std::move(sprite));
    setSize(size);
}

SpriteRenderer::SpriteRenderer(SpriteShape shape, Vec2 size, Color color) : m_shape(shape) {
    setSize(size);
    setColor(color);
}

void SpriteRenderer::setSprite(std::string path) {
    // Switched even when the path is refused, so the sprite draws nothing instead of its former
    // shape.
    m_shape = SpriteShape::Image;
    if (!isSafeContentPath(path)) {
        Log::error("sprite image '" + path + "' is not a path below the content root; nothing is drawn");
        m_sprite.clear();
        return;
    }
    m_sprite = std::move(path);
}

void SpriteRenderer::setSize(Vec2 size) { m_size = {std::max(0.0f, size.x), std::max(0.0f, size.y)}; }

Rect SpriteRenderer::localRect() const {
    float x = -m_pivot.x * m_size.x;
    // Pivot 0.25 and width 4 span -1 to 3; flipped, x becomes 1 - 4 = -3 and the span is -3 to 1.
    if (m_flipX) x = -x - m_size.x;
    return {x, -m_pivot.y * m_size.y, m_size.x, m_size.y};
}

Rect SpriteRenderer::worldBounds() const {
    const Rect r = localRect();
    const Affine2D m = transform().localToWorld();
    // All four corners are needed because a turned sprite may have its extremes at any of them.
    const std::array<Vec2, 4> corners{m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x + r.w, r.y + r.h}),
                                      m.apply({r.x, r.y + r.h})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool SpriteRenderer::drawsSomething() const {
    if (!visible() || alpha() <= 0.0f || m_size.x <= 0.0f || m_size.y <= 0.0f) return false;
    return m_shape != SpriteShape::Image || !m_sprite.empty();
}

void SpriteRenderer::onEnable() { Engine::current().system<WorldRenderSystem>().addSprite(*this); }

void SpriteRenderer::onDisable() {
    if (auto* sys = Engine::current().findSystem<WorldRenderSystem>()) sys->removeSprite(*this);
}

} // namespace eng
