#include "scenes/market/MarketPausePage.h"

#include "scenes/market/MarketParts.h"
#include "scenes/ui/UiKit.h"
#include "engine/core/Bind.h"
#include "game/market/Marker_PauseSystem.h"

namespace content::market {

using namespace content::ui;

eng::GameObject& buildMarketPausePage(eng::GameObject& base, const MarketLayout& layout) {
    const LayoutPage L(layout, "pause");
    auto& pauseHost = makeFill(base, "Pause");
    auto& pause = pauseHost.addComponent<game::Marker_PauseSystem>();
    auto& pauseButton = L.button(pauseHost, "PauseButton");
    pause.PauseObj = pauseButton.gameObject();
    auto& page = makeFill(pauseHost, "Page");
    addPanel(page, L["Dim"].fillOr(eng::Color::clear()), L["Dim"].radius);
    auto& pagePanel = L.panel(page, "Panel");
    L.label(pagePanel, "Title");
    auto& resume = L.button(pagePanel, "Resume");
    auto& endDay = L.button(pagePanel, "EndDay");
    pause.PageObj = page;
    focusPage(page, &resume, &resume);
    eng::Ref<game::Marker_PauseSystem> p(pause);
    onClick(pauseButton, pauseHost, eng::bind(p, &game::Marker_PauseSystem::OnPauseClick));
    onClick(resume, pauseHost, eng::bind(p, &game::Marker_PauseSystem::OnResumeClick));
    onClick(endDay, pauseHost, eng::bind(p, &game::Marker_PauseSystem::OnEndClick));
    page.setActive(false);
    return pauseHost;
}

} // namespace content::market
