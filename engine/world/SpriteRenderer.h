#pragma once
// A world sprite: a PNG (path below the content root, e.g. "Sprites/Coin.png")
// or a drawn shape, `size` world units large before the object's scale, placed
// by its pivot on the object's origin and turned with the object.
//
// Drawing order (back to front): sortingLayer, then sortingOrder, then the
// larger world z first (farther from the camera), then hierarchy order (a
// parent before its children, earlier siblings first, scenes in load order).
// Colour, alpha and visibility come from Graphic: the colour tints an image
// and fills a shape.
#include <cstddef>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Graphic.h"
#include "engine/world/SpriteShape.h"

namespace eng {

class SpriteRenderer final : public Graphic {
public:
    SpriteRenderer() = default;
    // An image sprite (an unsafe path is refused and logged; nothing is drawn).
    explicit SpriteRenderer(std::string sprite, Vec2 size = {1.0f, 1.0f});
    // A drawn shape.
    explicit SpriteRenderer(SpriteShape shape, Vec2 size = {1.0f, 1.0f}, Color color = Color::white());

    [[nodiscard]] const std::string& sprite() const { return m_sprite; }
    // Sets the image and switches the shape to SpriteShape::Image. The path must
    // be relative and stay below the content root; otherwise it is refused.
    void setSprite(std::string path);

    [[nodiscard]] SpriteShape shape() const { return m_shape; }
    void setShape(SpriteShape shape) { m_shape = shape; }

    // World units before the transform's scale; negative components are taken as 0.
    [[nodiscard]] Vec2 size() const { return m_size; }
    void setSize(Vec2 size);
    // Fractions of the size: (0.5, 0.5) centres the sprite on the object, (0, 0)
    // puts its lower-left corner there.
    [[nodiscard]] Vec2 pivot() const { return m_pivot; }
    void setPivot(Vec2 pivot) { m_pivot = pivot; }
    // Corner radius of a RoundedRectangle in world units (clamped to half the
    // shorter side when drawn).
    [[nodiscard]] float cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(float r) { m_cornerRadius = r < 0.0f ? 0.0f : r; }
    // Mirrors the sprite about the object's origin (the pivot is mirrored too).
    [[nodiscard]] bool flipX() const { return m_flipX; }
    void setFlipX(bool flip) { m_flipX = flip; }

    [[nodiscard]] int sortingLayer() const { return m_sortingLayer; }
    void setSortingLayer(int layer) { m_sortingLayer = layer; }
    [[nodiscard]] int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }

    // The drawn rectangle in the object's local space (x, y its lower-left corner).
    [[nodiscard]] Rect localRect() const;
    // Axis-aligned world bounds of the drawn rectangle.
    [[nodiscard]] Rect worldBounds() const;
    // True when it would draw anything at all (visible, not fully transparent,
    // has an area and, for an image, a path).
    [[nodiscard]] bool drawsSomething() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class WorldRenderSystem;
    std::string m_sprite;
    SpriteShape m_shape = SpriteShape::Rectangle;
    Vec2 m_size{1.0f, 1.0f};
    Vec2 m_pivot{0.5f, 0.5f};
    float m_cornerRadius = 0.1f;
    bool m_flipX = false;
    int m_sortingLayer = 0;
    int m_sortingOrder = 0;
    // Bookkeeping of the world renderer.
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    std::size_t m_slot = kNoSlot;
    std::size_t m_drawRank = 0; // its place in hierarchy order, kept by the render system
};

} // namespace eng
