#pragma once
// The countdown's text.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Text;
}

namespace game {

class Market_GameTimer final : public eng::Component {
public:
    eng::Ref<eng::Text> _timer;
    // The last seconds count down visibly: the text takes CountdownColor and
    // the panel beats once a second.
    eng::Ref<eng::GameObject> Pulse;
    float CountdownFrom = 10.0f;
    eng::Color NormalColor = eng::Color::black();
    eng::Color CountdownColor = eng::Color(0.85f, 0.15f, 0.12f, 1.0f);
    // Shows the time rounded to the nearest whole second.
    void SetTime(float time);
    void requiredRefs(eng::RefCheck& check) const override { check.need("_timer", _timer); }
};

} // namespace game
