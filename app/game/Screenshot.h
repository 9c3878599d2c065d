#pragma once
// Draws the engine's current frame off-screen and writes it as a PNG.
#include <filesystem>

#include "engine/core/Engine.h"

namespace app {

// False (logged) when SDL is not part of this build or the file can't be written.
[[nodiscard]] bool writeOffscreenScreenshot(eng::Engine& engine, int width, int height, const std::filesystem::path& png);

} // namespace app
