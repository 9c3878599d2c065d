#pragma once
#include "engine/core/Engine.h"

namespace content {

// A small scene that exercises the engine headless: a few objects that move
// and count frames, and a routine that logs its progress.
void buildDemoScene(eng::Scene& scene);

} // namespace content
