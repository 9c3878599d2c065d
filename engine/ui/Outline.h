#pragma once
// Draws copies of its object's UI graphic behind it in another colour: four
// copies offset diagonally by `distance` (an outline), or one copy offset
// right and down (a drop shadow). Distance is in canvas units. The copies'
// alpha is multiplied by the graphic's own alpha and its canvas groups.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Outline final : public Component {
public:
    enum class Mode { Outline, Shadow };

    Outline();
    ~Outline() override;

    [[nodiscard]] Mode mode() const { return m_mode; }
    Outline& setMode(Mode m) {
        m_mode = m;
        return *this;
    }
    [[nodiscard]] Color effectColor() const { return m_color; }
    Outline& setEffectColor(Color c) {
        m_color = c;
        return *this;
    }
    [[nodiscard]] Vec2 distance() const { return m_distance; }
    Outline& setDistance(Vec2 d) {
        m_distance = d;
        return *this;
    }

private:
    Mode m_mode = Mode::Outline;
    Color m_color{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 m_distance{1.0f, 1.0f};
};

} // namespace eng
