/*
 * Builds the end-of-day page as a tree of layout boxes and hands the finished component to the
 * market. The page component sits on an outer host while everything visible hangs under Root, so
 * Root can be hidden without switching off the component. Texts, badge, effects and buttons are
 * stored in the component's fields as they are made, and the two buttons call its methods through
 * a Ref. The market gets its reference last, when the page is complete and hidden.
 */
#include "scenes/market/MarketGameOver.h"

#include <array>
#include <string>

#include "scenes/market/MarketParts.h"
#include "scenes/ui/UiKit.h"
#include "engine/core/Bind.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/market/Market.h"
#include "game/market/Market_UI_GameOver.h"

namespace content::market {

using namespace content::ui;

void buildMarketGameOver(game::Market& m, eng::GameObject& canvas, const ui::Layout& layout) {
    const ui::LayoutPage L(layout, "gameOver");
    auto& host = makeFill(canvas, "GameOver");
    auto& page = host.addComponent<game::Market_UI_GameOver>();
    auto& root = makeFill(host, "Root");
    page.Root = root;
    addPanel(root, L["Dim"].fillOr(eng::Color::clear()), L["Dim"].radius);
    auto& light = L.rect(root, "Light");
    light.addComponent<eng::Image>().setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
    light.getComponent<eng::Image>()->setColor(L["Light"].colorOr(eng::Color::white()));
    page._light = light;
    auto& panel = L.panel(root, "Panel");
    L.label(panel, "Title");
    page._dayText = L.label(panel, "Day");
    // Keeps the row order in one place: entry 0 fills _itemsValueText from Value0 and entry 4
    // fills _mascotValueText from Value4. The pointers lead to the page's own fields, so a new row
    // needs a new entry here and a higher loop bound.
    std::array<eng::Ref<eng::Text>*, 5> values{&page._itemsValueText, &page._bagsValueText, &page._customersValueText,
                                              &page._peykValueText, &page._mascotValueText};
    for (int i = 0; i < 5; ++i) {
        const std::string row = "Row" + std::to_string(i);
        L.label(panel, row).setAlignment(eng::Text::Align::Right, eng::Text::VAlign::Middle);
        // The five values share the layout entry Value and differ by index, whereas each row
        // caption is looked up under its own name.
        auto& v = L.label(panel, "Value" + std::to_string(i), "Value", i);
        v.setAlignment(eng::Text::Align::Left, eng::Text::VAlign::Middle);
        *values[static_cast<std::size_t>(i)] = v;
    }
    page._bestDayText = L.label(panel, "BestDay");
    page._totalValueText = L.label(panel, "Total");
    page._totalValueText->setBold(true);
    auto& spawn = L.rect(panel, "CoinSpawn");
    page._coinSpawnRect = eng::RectTransform::of(spawn);
    auto& badge = L.rect(panel, "Double");
    addPanel(badge, L["Double"].fillOr(palette::saffron), L["Double"].radius).setRaycastTarget(false);
    L.label(badge, "t", "DoubleText", 0);
    page._doubleCoinObj = badge;
    for (int i = 0; i < 2; ++i) {
        const std::string name = "Celebrate" + std::to_string(i);
        auto& fx = L.rect(panel, name);
        fx.addComponent<eng::Image>().setSprite("market/art/best_day.png").setRaycastTarget(false);
        fx.getComponent<eng::Image>()->setColor(L[name].colorOr(eng::Color::white()));
        page._particlesObj.emplace_back(fx);
    }
    auto& again = L.button(panel, "Again");
    auto& back = L.button(panel, "Back");
    page._againButton = again;
    page._backButton = back;
    focusPage(root, &back, &back);
    eng::Ref<game::Market_UI_GameOver> r(page);
    (void)again.onClick.subscribe(host, eng::bind(r, &game::Market_UI_GameOver::OnResetClick));
    (void)back.onClick.subscribe(host, eng::bind(r, &game::Market_UI_GameOver::OnGoNeighborhood));
    page._winSfx = sfx(host, "Win", "audio/splash_jingle.wav", 1.5);
    root.setActive(false);
    m._gameOverPage = page;
}

} // namespace content::market
