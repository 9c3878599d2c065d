#pragma once
// When a run stops: after --frames frames or --seconds of game time.
#include "app/game/Options.h"
#include "engine/core/Time.h"

namespace app {

struct RunLimits final {
    long long maxFrames = -1;  // < 0: no limit
    double maxSeconds = -1.0;  // < 0: no limit

    // `defaultSeconds` (< 0: none) applies when neither limit was given.
    [[nodiscard]] static RunLimits from(const Options& o, double defaultSeconds) {
        RunLimits l;
        l.maxFrames = o.frames.value_or(-1);
        l.maxSeconds = o.seconds.value_or(-1.0);
        if (!o.frames && !o.seconds) l.maxSeconds = defaultSeconds;
        return l;
    }
    [[nodiscard]] bool reached(long long framesDone) const {
        if (maxFrames >= 0 && framesDone >= maxFrames) return true;
        return maxSeconds >= 0.0 && eng::Time::timeAsDouble() >= maxSeconds - 1e-9;
    }
};

} // namespace app
