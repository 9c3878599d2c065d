/*
 * Shows the time left as text and, in the final countdown, switches its colour and makes Pulse
 * beat once a second.
 */
#include "game/market/Market_GameTimer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/text/MathHelper.h"

namespace game {

void Market_GameTimer::SetTime(float time) {
    _timer->setText(MathHelper::GetTimeString(static_cast<int>(std::nearbyint(time))));
    const bool counting = time > 0.0f && time <= CountdownFrom;
    _timer->setColor(counting ? CountdownColor : NormalColor);
    if (Pulse) {
        // Big as each second turns, settling before the next.
        const float intoSecond = time - std::floor(time);
        // In the countdown, 3.9 seconds left gives 0.3 * 0.81, a scale of about 1.24; at 3.5 it is
        // 1.075.
        const float beat = counting ? 0.3f * intoSecond * intoSecond : 0.0f;
        Pulse->transform().setLocalScale({1.0f + beat, 1.0f + beat, 1.0f});
    }
}

} // namespace game
