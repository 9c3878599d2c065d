#include "game/market/Market_GameTimer.h"

#include <cmath>

#include "engine/ui/Text.h"
#include "game/text/MathHelper.h"

namespace game {

void Market_GameTimer::SetTime(float time) {
    if (_timer) _timer->setText(MathHelper::GetTimeString(static_cast<int>(std::nearbyint(time))));
}

} // namespace game
