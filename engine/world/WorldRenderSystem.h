#pragma once
// Draws the world: the main camera's background, then every drawn
// SpriteRenderer back to front (see SpriteRenderer.h for the order), each just
// after its GlowOutline. It runs first in the render phase, under the UI.
// Cameras, sprites and glows add themselves while enabled.
#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/world/CameraProjection.h"

namespace eng {

class Camera;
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

    // Registration (from the components' onEnable / onDisable).
    void addCamera(Camera& c);
    void removeCamera(Camera& c);
    void addSprite(SpriteRenderer& s);
    void removeSprite(SpriteRenderer& s);
    void addGlow(GlowOutline& g);
    void removeGlow(GlowOutline& g);

private:
    void drawSprite(IRenderer& r, const CameraProjection& proj, const SpriteRenderer& s) const;
    void drawGlow(IRenderer& r, const CameraProjection& proj, const SpriteRenderer& s, const GlowOutline& g) const;

    std::vector<Camera*> m_cameras;
    std::vector<SpriteRenderer*> m_sprites;
    std::vector<GlowOutline*> m_glows;
    bool m_warnedNoCamera = false;
};

} // namespace eng
