#pragma once
// When a run stops: after --frames frames or --seconds of game time.
#include "app/game/Options.h"
#include "engine/core/Time.h"

namespace app {

struct RunLimits final {
    // Game time a bot gets per round when no limit is given (a shop day is two minutes and its pages).
    static constexpr double kBotSecondsPerRound = 600.0;
    long long maxFrames = -1;  // < 0: no limit
    double maxSeconds = -1.0;  // < 0: no limit

    // `defaultSeconds` (< 0: none) applies when neither limit was given and no bot plays.
    [[nodiscard]] static RunLimits from(const Options& o, double defaultSeconds) {
        RunLimits l;
        l.maxFrames = o.frames.value_or(-1);
        l.maxSeconds = o.seconds.value_or(-1.0);
        // A bot ends its run itself; the limit only stops one that got stuck.
        if (!o.frames && !o.seconds) l.maxSeconds = o.autoplay ? kBotSecondsPerRound * (o.autoplayDays + 1) : defaultSeconds;
        return l;
    }
    [[nodiscard]] bool reached(long long framesDone) const {
        if (maxFrames >= 0 && framesDone >= maxFrames) return true;
        return maxSeconds >= 0.0 && eng::Time::timeAsDouble() >= maxSeconds - 1e-9;
    }
};

} // namespace app
