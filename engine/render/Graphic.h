#pragma once
// Base of everything that draws: world sprites and shapes, UI images and texts.
// Animation tracks and fades change these fields; the drawing systems read them.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Graphic : public Component {
public:
    [[nodiscard]] Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }
    [[nodiscard]] float alpha() const { return m_color.a; }
    void setAlpha(float a) { m_color.a = a; }
    // Hidden graphics are skipped by the drawing systems (the object stays active).
    [[nodiscard]] bool visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }

private:
    Color m_color = Color::white();
    bool m_visible = true;
};

} // namespace eng
