#pragma once
// Draws the world: the main camera's background, then every drawn
// SpriteRenderer back to front (see SpriteRenderer.h for the order), each just
// after its GlowOutline. It runs first in the render phase, under the UI.
// Cameras, sprites and glows add themselves while enabled.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/world/CameraProjection.h"

namespace eng {

class Camera;
class GameObject;
class GlowOutline;
class SpriteRenderer;

class WorldRenderSystem final : public EngineSystem {
public:
    static constexpr int kRenderOrder = 0;
    [[nodiscard]] int phaseOrder(FramePhase /*phase*/) const override { return kRenderOrder; }
    void render(IRenderer& renderer) override;

    // Enabled cameras in the order they were enabled.
    [[nodiscard]] const std::vector<Camera*>& cameras() const { return m_cameras; }
    [[nodiscard]] std::size_t spriteCount() const { return m_sprites.size(); }
    // The enabled sprites that draw something, back to front.
    [[nodiscard]] std::vector<SpriteRenderer*> drawOrder() const;
    // How often the sprites' places in the tree were worked out (a walk of the
    // whole tree): once, and again only after the tree or the set of sprites changed.
    [[nodiscard]] std::size_t rankWalks() const { return m_rankWalks; }

    // Registration (from the components' onEnable / onDisable).
    void addCamera(Camera& c);
    void removeCamera(Camera& c);
    void addSprite(SpriteRenderer& s);
    void removeSprite(SpriteRenderer& s);
    void addGlow(GlowOutline& g);
    void removeGlow(GlowOutline& g);

private:
    struct DrawKey {
        int layer;
        int order;
        float z;
        std::size_t rank;
        SpriteRenderer* sprite;
    };
    // Gives every sprite its place in hierarchy order when the tree changed.
    void refreshRanks() const;
    // m_keys, back to front (sorting again only when a key moved out of order).
    void refreshOrder() const;
    void drawSprite(IRenderer& r, const Affine2D& toScreen, const SpriteRenderer& s) const;
    void drawGlow(IRenderer& r, const Affine2D& toScreen, const CameraProjection& proj, const SpriteRenderer& s,
                  const GlowOutline& g) const;

    std::vector<Camera*> m_cameras;
    std::vector<SpriteRenderer*> m_sprites;
    std::vector<GlowOutline*> m_glows;
    mutable std::vector<DrawKey> m_keys; // every enabled sprite, in last frame's drawing order
    mutable uint64_t m_rankedVersion = 0; // GameObject::hierarchyVersion() of the last walk
    mutable bool m_spritesChanged = true;
    mutable std::size_t m_rankWalks = 0;
    mutable std::unordered_map<const GameObject*, std::size_t> m_rankOf; // scratch of the walk
    bool m_warnedNoCamera = false;
};

} // namespace eng
