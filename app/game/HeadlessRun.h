#pragma once
// The run without a window: a fixed time step, as fast as the machine allows,
// drawing into the null renderer. With --screenshot only the final frame is
// drawn for real, off-screen, and written as a PNG.
#include "app/game/Options.h"
#include "app/game/RunStats.h"

namespace app {

// The process exit code (0 success).
[[nodiscard]] int runHeadless(const Options& o, RunStats& stats);

} // namespace app
