/*
 * Builds the pause button and the page it opens, and binds the three buttons to
 * Marker_PauseSystem. The component sits on a host that stays active, with the button and the page
 * as separate children it holds references to. The page starts hidden, and the host is returned so
 * that a caller can hide button and page together.
 */
#include "scenes/market/MarketPausePage.h"

#include "scenes/market/MarketParts.h"
#include "scenes/ui/UiKit.h"
#include "engine/core/Bind.h"
#include "game/market/Marker_PauseSystem.h"

namespace content::market {

using namespace content::ui;

eng::GameObject& buildMarketPausePage(eng::GameObject& base, const ui::Layout& layout) {
    const ui::LayoutPage L(layout, "pause");
    auto& pauseHost = makeFill(base, "Pause");
    auto& pause = pauseHost.addComponent<game::Marker_PauseSystem>();
    auto& pauseButton = L.button(pauseHost, "PauseButton");
    pause.PauseObj = pauseButton.gameObject();
    auto& page = L.cover(pauseHost, "Page", "Dim");
    auto& pagePanel = L.panel(page, "Panel");
    L.label(pagePanel, "Title");
    auto& resume = L.button(pagePanel, "Resume");
    auto& endDay = L.button(pagePanel, "EndDay");
    pause.PageObj = page;
    focusPage(page, &resume, &resume);
    eng::Ref<game::Marker_PauseSystem> p(pause);
    (void)pauseButton.onClick.subscribe(pauseHost, eng::bind(p, &game::Marker_PauseSystem::OnPauseClick));
    (void)resume.onClick.subscribe(pauseHost, eng::bind(p, &game::Marker_PauseSystem::OnResumeClick));
    (void)endDay.onClick.subscribe(pauseHost, eng::bind(p, &game::Marker_PauseSystem::OnEndClick));
    page.setActive(false);
    return pauseHost;
}

} // namespace content::market
