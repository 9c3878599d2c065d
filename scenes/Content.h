#pragma once
// Registers every scene of the game in the engine's catalogue.
#include "engine/core/Engine.h"

namespace content {

void registerAllScenes(eng::Engine& engine);
// The scene the build opens first.
[[nodiscard]] const char* firstSceneName();

} // namespace content
