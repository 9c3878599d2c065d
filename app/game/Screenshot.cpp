#include "app/game/Screenshot.h"

#include "app/game/Startup.h"
#include "engine/core/Log.h"

#ifdef GAME_HAVE_SDL
#include "backends/sdl/SdlRenderer.h"
#endif

namespace app {

bool writeOffscreenScreenshot(eng::Engine& engine, int width, int height, const std::filesystem::path& png) {
#ifdef GAME_HAVE_SDL
    auto renderer = sdl::SdlRenderer::createOffscreen(width, height, gameFontFile());
    if (!renderer) return false;
    engine.render(*renderer);
    return renderer->saveScreenshot(png);
#else
    (void)engine;
    (void)width;
    (void)height;
    eng::Log::error("screenshot: this build has no SDL backend; " + png.string() + " not written");
    return false;
#endif
}

} // namespace app
