// The Render phase of the engine's frame. It lives with the renderer so that
// the core needs no more of the drawing interface than its name.
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace eng {

void Engine::render(IRenderer& renderer) {
    phase(FramePhase::Render);
    renderer.beginFrame(m_clearColor);
    runSystems(FramePhase::Render, &renderer);
    renderer.endFrame();
}

} // namespace eng
