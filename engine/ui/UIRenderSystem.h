#pragma once
// Draws the UI over the world (Render phase, order 100): the enabled root
// canvases in ascending sortingOrder, each hierarchy depth first in sibling
// order, so later siblings draw over earlier ones. Only active objects with
// enabled, visible graphics draw, with their alpha multiplied by the canvas
// groups above them.
//
// It also keeps the list of enabled canvases (Canvas registers itself) and
// names the renderer texts are measured with outside drawing.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/UIDrawList.h"

namespace eng {

class Canvas;

class UIRenderSystem final : public EngineSystem {
public:
    ~UIRenderSystem() override;

    [[nodiscard]] int phaseOrder(FramePhase phase) const override { return phase == FramePhase::Render ? 100 : 0; }
    void render(IRenderer& renderer) override;

    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);
    // The enabled root canvases in drawing order (ascending sortingOrder,
    // ties in the order they were enabled). Fills `out`, reusing its storage.
    void rootCanvasesInOrder(std::vector<Canvas*>& out) const;

    // What Text::preferredWidth measures with: the renderer set here, else the
    // one the UI last drew with (a backend's renderer must outlive its
    // engine), else a fixed estimate (half the font size per character, as
    // the headless renderer measures). A renderer named here must outlive its
    // use; pass nullptr to forget it.
    static void setTextMeasurer(IRenderer* renderer);
    [[nodiscard]] static IRenderer& textMeasurer();
    // A renderer that goes before the engine (an off-screen picture's) is no
    // longer measured with once it has drawn: call before it is destroyed.
    void forgetRenderer(const IRenderer& renderer) {
        if (m_lastRenderer == &renderer) m_lastRenderer = nullptr;
    }

    // The list of the last render (for tests and tools).
    [[nodiscard]] const UIDrawList& lastDrawList() const { return m_list; }

private:
    std::vector<Canvas*> m_canvases;   // enabled, in enable order
    std::vector<Canvas*> m_ordered;    // scratch
    UIDrawList m_list;
    IRenderer* m_lastRenderer = nullptr;
    static inline IRenderer* s_measurer = nullptr;
};

} // namespace eng
