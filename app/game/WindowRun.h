#pragma once
// The run in a window: real frame times (clamped), vsync, SDL sound, the
// system clipboard and URL opener. Escape is left to the game; closing the
// window quits.
#include "app/game/Options.h"
#include "app/game/RunStats.h"

namespace app {

enum class WindowRunResult { Ran, NoDisplay };

// NoDisplay when no window could be opened (nothing has run then); otherwise
// the run happened and `exitCode` is the process exit code.
[[nodiscard]] WindowRunResult runWindow(const Options& o, RunStats& stats, int& exitCode);

} // namespace app
