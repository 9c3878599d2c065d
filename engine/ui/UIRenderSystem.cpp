/*
 * Keeps the registered canvases and, on each render, sorts the root ones, builds one draw list
 * from them and draws it. The renderer last drawn with is remembered, so text can still be
 * measured between frames.
 */
#include "engine/ui/UIRenderSystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace eng {

UIRenderSystem::~UIRenderSystem() = default;

void UIRenderSystem::addCanvas(Canvas& c) {
    if (std::find(m_canvases.begin(), m_canvases.end(), &c) == m_canvases.end()) m_canvases.push_back(&c);
}

void UIRenderSystem::removeCanvas(Canvas& c) { std::erase(m_canvases, &c); }

void UIRenderSystem::rootCanvasesInOrder(std::vector<Canvas*>& out) const {
    out.clear();
    for (Canvas* c : m_canvases) {
        if (c->isRootCanvas()) out.push_back(c);
    }
    // Insertion sort: stable, and unlike std::stable_sort it never allocates (a frame has a handful of canvases).
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        std::size_t j = i;
        // The strict > leaves ties in enable order: sorting orders 2, 0, 2 become 0, 2, 2 with the
        // earlier 2 still ahead.
        for (; j > 0 && out[j - 1]->sortingOrder() > c->sortingOrder(); --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

void UIRenderSystem::render(IRenderer& renderer) {
    m_lastRenderer = &renderer;
    rootCanvasesInOrder(m_ordered);
    m_list.build(m_ordered);
    m_list.draw(renderer);
}

void UIRenderSystem::setTextMeasurer(IRenderer* renderer) { s_measurer = renderer; }

IRenderer& UIRenderSystem::textMeasurer() {
    if (s_measurer != nullptr) return *s_measurer;
    if (Engine::exists()) {
        if (auto* sys = Engine::current().findSystem<UIRenderSystem>(); sys != nullptr && sys->m_lastRenderer != nullptr) {
            return *sys->m_lastRenderer;
        }
    }
    // Reached when no renderer was named and none has drawn yet; being static, it outlives the
    // returned reference's use.
    static NullRenderer estimate;
    return estimate;
}

} // namespace eng
