#pragma once
// An orthographic 2D camera. It looks at the world from its transform's x/y
// position (its rotation is ignored) and shows `orthographicSize` world units
// above and below its centre; the width follows the aspect ratio, which is the
// screen's unless overridden. A camera with an override still fills the whole
// surface, so an aspect that differs from the surface's stretches the picture.
//
// Coordinate systems:
//   world     units, y up
//   screen    pixels of eng::Screen, origin top-left, y down (as eng::Input
//             and eng::IRenderer use)
//   viewport  0..1 across the screen, origin bottom-left, y up
//
// A world point on a UI canvas: eng::worldToCanvasPoint (WorldToCanvas.h).
//
// The world renderer draws through Camera::main(): the first enabled camera
// whose object is tagged "MainCamera", else the first enabled camera ("first"
// is the order in which they were enabled).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/world/CameraProjection.h"

namespace eng {

class Camera final : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Null when no camera is enabled.
    [[nodiscard]] static Camera* main();

    [[nodiscard]] float orthographicSize() const { return m_orthographicSize; }
    // Half the visible height in world units; values <= 0 are refused (logged).
    void setOrthographicSize(float halfHeight);

    // Width / height of the view: the override when set, else Screen::aspect().
    [[nodiscard]] float aspect() const;
    // Values <= 0 are refused (logged); resetAspect() returns to the screen's.
    void setAspect(float widthOverHeight);
    void resetAspect() { m_aspectOverride = 0.0f; }
    [[nodiscard]] bool hasAspectOverride() const { return m_aspectOverride > 0.0f; }

    // Painted over the whole surface before the world's sprites; a colour
    // with alpha 0 paints nothing (the engine's clear colour shows).
    [[nodiscard]] Color backgroundColor() const { return m_background; }
    void setBackgroundColor(Color c) { m_background = c; }

    // Conversions for the current screen size. The world z of a point is
    // ignored; a point found from the screen gets the z asked for.
    [[nodiscard]] Vec2 worldToScreenPoint(Vec3 world) const;
    [[nodiscard]] Vec3 screenToWorldPoint(Vec2 screen, float worldZ = 0.0f) const;
    [[nodiscard]] Vec2 worldToViewportPoint(Vec3 world) const;
    [[nodiscard]] Vec3 viewportToWorldPoint(Vec2 viewport, float worldZ = 0.0f) const;
    [[nodiscard]] Vec2 screenToViewportPoint(Vec2 screen) const;
    [[nodiscard]] Vec2 viewportToScreenPoint(Vec2 viewport) const;
    // The visible world area (x, y its lower-left corner).
    [[nodiscard]] Rect worldRect() const;

    // The mapping for the current screen, or for a surface of the given size
    // (whose own aspect is used when there is no override).
    [[nodiscard]] CameraProjection projection() const;
    [[nodiscard]] CameraProjection projection(int pixelWidth, int pixelHeight) const;

    void onEnable() override;
    void onDisable() override;

private:
    float m_orthographicSize = 5.0f;
    float m_aspectOverride = 0.0f;
    Color m_background = Color::hex(0x1F2430);
};

} // namespace eng
