/*
 * Creates a separate SDL renderer for each picture, draws the engine into it without stepping the
 * game, and returns false if creation or saving fails.
 */
#include "app/game/Screenshot.h"

#include "app/game/Startup.h"
#include "engine/core/Log.h"

#include "backends/sdl/SdlRenderer.h"

namespace app {

bool writeOffscreenScreenshot(eng::Engine& engine, int width, int height, const std::filesystem::path& png) {
    auto renderer = sdl::SdlRenderer::createOffscreen(width, height, gameFontFile());
    if (!renderer) return false;
    engine.render(*renderer);
    return renderer->saveScreenshot(png);
}

} // namespace app
