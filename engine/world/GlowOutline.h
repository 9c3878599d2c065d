#pragma once
// A soft glow around the SpriteRenderer on the same object, drawn just behind
// it while this component is enabled (and the sprite is drawn). Shapes glow as
// the same shape grown by `width` on every side; images glow as a rounded halo
// around their rectangle, or, in Silhouette style, as the image itself grown and
// tinted (which follows the picture's transparent edges but darkens with dark
// pixels, since a tint multiplies). The glow fades out towards its outer edge
// and its alpha follows the sprite's.
//
// A pulse makes the glow's strength swing between `minStrength` and full,
// `frequency` times a second on the real-time clock from the moment the glow
// is enabled (it keeps pulsing while the game is paused).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class GlowUnits { Pixels, World };
enum class GlowImageStyle { Halo, Silhouette };

class GlowOutline final : public Component {
public:
    GlowOutline() = default;
    explicit GlowOutline(Color color, float width = 8.0f, GlowUnits units = GlowUnits::Pixels);

    [[nodiscard]] Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }
    [[nodiscard]] float width() const { return m_width; }
    [[nodiscard]] GlowUnits units() const { return m_units; }
    // Negative widths are taken as 0 (no glow).
    void setWidth(float width, GlowUnits units = GlowUnits::Pixels);
    [[nodiscard]] GlowImageStyle imageStyle() const { return m_imageStyle; }
    void setImageStyle(GlowImageStyle s) { m_imageStyle = s; }

    // frequency <= 0 turns the pulse off. minStrength is clamped to 0..1.
    void setPulse(float frequencyHz, float minStrength = 0.3f);
    [[nodiscard]] bool pulsing() const { return m_pulseHz > 0.0f; }
    [[nodiscard]] float pulseFrequency() const { return m_pulseHz; }
    // 0..1: the pulse's current factor on the glow's alpha (1 without a pulse).
    [[nodiscard]] float strength() const;

    void onEnable() override;
    void onDisable() override;

private:
    Color m_color = Color::hex(0xFFE27A);
    float m_width = 8.0f;
    GlowUnits m_units = GlowUnits::Pixels;
    GlowImageStyle m_imageStyle = GlowImageStyle::Halo;
    float m_pulseHz = 0.0f;
    float m_pulseMin = 0.3f;
    double m_pulseStart = 0.0;
};

} // namespace eng
