#include "app/game/Screenshot.h"

#include "app/game/Startup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UIRenderSystem.h"

#include "backends/sdl/SdlRenderer.h"

namespace app {

bool writeOffscreenScreenshot(eng::Engine& engine, int width, int height, const std::filesystem::path& png) {
    auto renderer = sdl::SdlRenderer::createOffscreen(width, height, gameFontFile());
    if (!renderer) return false;
    engine.render(*renderer);
    const bool saved = renderer->saveScreenshot(png);
    // The UI would go on measuring its texts with this renderer after it is gone.
    if (auto* ui = engine.findSystem<eng::UIRenderSystem>()) ui->forgetRenderer(*renderer);
    return saved;
}

} // namespace app
