/*
 * Converts between world, viewport and screen through a CameraProjection built afresh for each
 * call, so results follow the camera's present position, size and aspect. Enabling a camera
 * registers it with WorldRenderSystem, and main() chooses from that system's list. A refused size
 * or aspect is logged and leaves the old value in place.
 */
#include "engine/world/Camera.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/world/WorldRenderSystem.h"

namespace eng {

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    const auto* sys = Engine::current().findSystem<WorldRenderSystem>();
    if (sys == nullptr) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : sys->cameras()) {
        if (c->gameObject().compareTag(kMainCameraTag)) return c;
        // Kept only as the fallback: the loop goes on, since a tagged camera later in the list
        // still wins.
        if (first == nullptr) first = c;
    }
    return first;
}

void Camera::setOrthographicSize(float halfHeight) {
    // The negated > refuses NaN too, which a plain halfHeight <= 0 test would let through.
    if (!(halfHeight > 0.0f)) {
        Log::error("camera '" + gameObject().name() + "': orthographic size must be above 0, got " + std::to_string(halfHeight) +
                   "; keeping " + std::to_string(m_orthographicSize));
        return;
    }
    m_orthographicSize = halfHeight;
}

float Camera::aspect() const { return m_aspectOverride > 0.0f ? m_aspectOverride : Screen::aspect(); }

void Camera::setAspect(float widthOverHeight) {
    if (!(widthOverHeight > 0.0f)) {
        Log::error("camera '" + gameObject().name() + "': aspect must be above 0, got " + std::to_string(widthOverHeight));
        return;
    }
    m_aspectOverride = widthOverHeight;
}

CameraProjection Camera::projection() const { return projection(Screen::width(), Screen::height()); }

CameraProjection Camera::projection(int pixelWidth, int pixelHeight) const {
    // A size of 0 or less counts as one pixel, so neither w / h nor the projection's divisions by
    // pixel size divide by zero.
    const float w = static_cast<float>(pixelWidth > 0 ? pixelWidth : 1);
    const float h = static_cast<float>(pixelHeight > 0 ? pixelHeight : 1);
    const float a = m_aspectOverride > 0.0f ? m_aspectOverride : w / h;
    CameraProjection p;
    p.centre = transform().position().xy();
    p.halfHeight = m_orthographicSize;
    // Half height 5 on a 1920 by 1080 surface gives a half width of about 8.89; an aspect override
    // of 1 gives 5 whatever the surface.
    p.halfWidth = m_orthographicSize * a;
    p.pixelWidth = w;
    p.pixelHeight = h;
    return p;
}

// Without an override, a camera at (0, 0) with half height 5 on an 800 by 400 screen has half
// width 10, so world (5, 0) becomes viewport (0.75, 0.5) and then pixel (600, 200).
Vec2 Camera::worldToScreenPoint(Vec3 world) const { return projection().worldToScreen(world.xy()); }

Vec3 Camera::screenToWorldPoint(Vec2 screen, float worldZ) const { return {projection().screenToWorld(screen), worldZ}; }

Vec2 Camera::worldToViewportPoint(Vec3 world) const { return projection().worldToViewport(world.xy()); }

Vec3 Camera::viewportToWorldPoint(Vec2 viewport, float worldZ) const { return {projection().viewportToWorld(viewport), worldZ}; }

Vec2 Camera::screenToViewportPoint(Vec2 screen) const { return projection().screenToViewport(screen); }

Vec2 Camera::viewportToScreenPoint(Vec2 viewport) const { return projection().viewportToScreen(viewport); }

Rect Camera::worldRect() const { return projection().worldRect(); }

void Camera::onEnable() { Engine::current().system<WorldRenderSystem>().addCamera(*this); }

void Camera::onDisable() {
    if (auto* sys = Engine::current().findSystem<WorldRenderSystem>()) sys->removeCamera(*this);
}

} // namespace eng
