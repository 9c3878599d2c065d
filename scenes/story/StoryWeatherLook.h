#pragma once
// Moves the drops of the rain (down, wrapping over the view) and the leaves
// of the wind (across, wrapping), in the local space of their group.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace content::story {

class StoryWeatherLook final : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> Pieces;
    eng::Vec2 Velocity{0, -14}; // local units per second
    eng::Vec2 Box{24, 12};      // the local area the pieces wrap in, centred on the group
    float Wobble = 0.0f;        // sideways sway of leaves

    void update() override;

private:
    float m_t = 0.0f;
};

} // namespace content::story
