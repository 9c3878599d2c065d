#pragma once
// The countdown's text.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class Text;
}

namespace game {

class Market_GameTimer final : public eng::Component {
public:
    eng::Ref<eng::Text> _timer;
    // Shows the time rounded to the nearest whole second.
    void SetTime(float time);
    void requiredRefs(eng::RefCheck& check) const override { check.need("_timer", _timer); }
};

} // namespace game
