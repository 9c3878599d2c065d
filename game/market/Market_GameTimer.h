#pragma once
// The countdown's text.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

namespace game {

class Market_GameTimer final : public eng::Component {
public:
    eng::Ref<eng::Text> _timer;
    // Shows the time rounded to the nearest whole second.
    void SetTime(float time);
};

} // namespace game
