/*
 * Builds the page shown before the day starts: a main page with the start button and the boosters,
 * and two upgrade panels for goods and for shop parts. Boxes and styles come from the "start" page
 * of the layout, looked up by name, so a renamed box must be renamed here too. Each builder
 * creates the widgets, stores them in its game component and then connects the buttons to that
 * component's methods. The page's root and both panels begin inactive, and the market receives the
 * finished page.
 */
#include "scenes/market/MarketStartPage.h"

#include <string>

#include "scenes/market/MarketParts.h"
#include "scenes/ui/UiKit.h"
#include "engine/core/Bind.h"
#include "engine/ui/Image.h"
#include "game/frame/StoryReplay.h"
#include "game/market/Market.h"
#include "game/market/Market_Pose.h"
#include "game/market/Market_UI_StartGame.h"
#include "game/market/Market_UI_StartGame_Boosters.h"
#include "game/market/Market_UI_StartGame_UpgradeItems.h"
#include "game/market/Market_UI_StartGame_UpgradeMarket.h"

namespace content::market {

using namespace content::ui;

namespace {

// Boosters the day will use.
void buildBoosters(eng::GameObject& host, eng::GameObject& main, const ui::LayoutPage& L) {
    auto& boosters = L.rect(main, "Boosters");
    auto& row = boosters.addComponent<game::Market_UI_StartGame_Boosters>();
    for (int i = 0; i < 3; ++i) {
        auto& b = L.button(boosters, "Booster" + std::to_string(i), "Booster", i);
        // The three booster components all sit on the shared row object, not on their buttons, and
        // each finds its own button through Root.
        auto& bb = boosters.addComponent<game::Market_UI_StartGame_BoosterButton>();
        bb.Root = &b.gameObject();
        bb.BaseImage = b.gameObject().getComponent<eng::Image>();
        auto& icon = L.rect(b.gameObject(), "Icon", "BoosterIcon", 0);
        bb.Icon = icon.addComponent<eng::Image>();
        // The icon lies on the button, so it declines the pointer and lets the tap through.
        bb.Icon->setRaycastTarget(false);
        auto& count = L.rect(b.gameObject(), "Count", "BoosterCount", 0);
        bb.CountImage = count.addComponent<eng::Image>();
        bb.CountImage->setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
        bb.CountText = L.label(count, "n", "BoosterCountText", 0);
        // The count badge ("+" when none is left) opens the currency shop where boosters are sold.
        bb.CountImage->setRaycastTarget(true);
        auto& more = count.addComponent<eng::Button>();
        more.setTargetGraphic(bb.CountImage.get());
        bb.ValueText = L.label(b.gameObject(), "v", "BoosterValue", 0);
        // The active and inactive colours are read from two layout boxes, with paper as the
        // fallback where a box sets no fill.
        bb.BaseActiveColor = L["Booster"].fillOr(palette::paper);
        bb.BaseDeactiveColor = L["BoosterOff"].fillOr(palette::paper);
        eng::Ref<game::Market_UI_StartGame_BoosterButton> r(bb);
        (void)b.onClick.subscribe(host, eng::bind(r, &game::Market_UI_StartGame_BoosterButton::OnInfoClick));
        (void)more.onClick.subscribe(host, eng::bind(r, &game::Market_UI_StartGame_BoosterButton::OnBaseClick));
        // Added in loop order, so a booster's place in this list matches its index in the layout.
        row.Buttons.emplace_back(bb);
    }
}

// The panel has two states: the offer, with its name, price and buy button, and the line saying
// that all is bought. That line and the back button are placed outside the offer, so hiding the
// offer leaves them in place.
game::Market_UI_StartGame_UpgradeItems& buildGoodsPanel(eng::GameObject& root, game::Market_UI_StartGame& page, const ui::LayoutPage& L) {
    auto& itemsHost = makeFill(root, "UpgradeGoods");
    auto& items = itemsHost.addComponent<game::Market_UI_StartGame_UpgradeItems>();
    auto& ip = L.panel(itemsHost, "Panel", "GoodsPanel");
    items.Root = itemsHost;
    items.Parent = page;
    auto& offer = makeFill(ip, "Offer");
    items._selectPage = offer;
    items._nameText = L.label(offer, "Name", "GoodsName", 0);
    // No reference is kept, so this builder leaves the label with the text the layout gives it.
    L.label(offer, "Does", "GoodsDoes", 0);
    items._priceText = L.label(offer, "Price", "GoodsPrice", 0);
    items._shortText = L.label(offer, "Short", "GoodsShort", 0);
    // The shortage line begins hidden, apart from the price above it.
    items._shortText->gameObject().setActive(false);
    auto& buy = L.button(offer, "Buy", "GoodsBuy", 0);
    items._dontHaveAnyUpgrade = &L.label(ip, "AllBought", "GoodsAllBought", 0).gameObject();
    auto& back = L.button(ip, "Back", "GoodsBack", 0);
    eng::Ref<game::Market_UI_StartGame_UpgradeItems> ir(items);
    (void)buy.onClick.subscribe(itemsHost, eng::bind(ir, &game::Market_UI_StartGame_UpgradeItems::OnUpgradeClick));
    (void)back.onClick.subscribe(itemsHost, eng::bind(ir, &game::Market_UI_StartGame_UpgradeItems::OnBack));
    // Needs both buttons to exist already, since it takes their addresses.
    focusPage(itemsHost, &buy, &back);
    // Only the host is switched off, which hides the whole panel with it; the children keep their
    // own active flags for when it opens.
    itemsHost.setActive(false);
    return items;
}

// Pages through the shop's parts. The name, the description and the next, previous and back
// buttons hang directly from the panel, and only the price, the shortage line and the buy button
// are grouped under Active. A part with nothing left to buy can therefore swap that group for the
// Complete line while browsing goes on.
game::Market_UI_StartGame_UpgradeMarket& buildPartsPanel(eng::GameObject& root, game::Market_UI_StartGame& page, const ui::LayoutPage& L) {
    auto& partsHost = makeFill(root, "UpgradeShop");
    auto& parts = partsHost.addComponent<game::Market_UI_StartGame_UpgradeMarket>();
    auto& pp = L.panel(partsHost, "Panel", "PartsPanel");
    parts.Root = partsHost;
    parts.Parent = page;
    parts._partName = L.label(pp, "Name", "PartsName", 0);
    L.label(pp, "Does", "PartsDoes", 0);
    auto& active = makeFill(pp, "Active");
    parts._activePage = active;
    parts._priceText = L.label(active, "Price", "PartsPrice", 0);
    parts._shortText = L.label(active, "Short", "PartsShort", 0);
    parts._shortText->gameObject().setActive(false);
    auto& buy = L.button(active, "Buy", "PartsBuy", 0);
    parts._deactivePage = &L.label(pp, "Complete", "PartsComplete", 0).gameObject();
    auto& next = L.button(pp, "Next", "PartsNext", 0);
    auto& prev = L.button(pp, "Prev", "PartsPrev", 0);
    auto& back = L.button(pp, "Back", "PartsBack", 0);
    // A drawn arrow, since a "<" or ">" in right-to-left text is mirrored and points inward.
    auto arrow = [&L](eng::Button& b, const std::string& box, float degrees) {
        auto& g = makeRect(b.gameObject(), "Arrow", {0.5f, 0.5f}, {0.0f, 0.0f}, {54.0f, 54.0f});
        // Turns the picture about its z axis, so one drawing can serve both directions.
        g.transform().setLocalEulerAngles({0.0f, 0.0f, degrees});
        auto& pic = g.addComponent<eng::Image>();
        pic.setSprite("market/art/page_arrow.png");
        // Takes its colour from the same layout box as the button it lies on, or ink if the box
        // names none.
        pic.setColor(L[box].colorOr(palette::ink));
        // Without this the arrow would take the taps meant for the button under it.
        pic.setRaycastTarget(false);
    };
    // Next gets the picture turned half round and Prev gets it as drawn.
    arrow(next, "PartsNext", 180.0f);
    arrow(prev, "PartsPrev", 0.0f);
    eng::Ref<game::Market_UI_StartGame_UpgradeMarket> pr(parts);
    (void)buy.onClick.subscribe(partsHost, eng::bind(pr, &game::Market_UI_StartGame_UpgradeMarket::OnBuyClick));
    (void)next.onClick.subscribe(partsHost, eng::bind(pr, &game::Market_UI_StartGame_UpgradeMarket::OnNextPartClick));
    (void)prev.onClick.subscribe(partsHost, eng::bind(pr, &game::Market_UI_StartGame_UpgradeMarket::OnPreviusPartClick));
    (void)back.onClick.subscribe(partsHost, eng::bind(pr, &game::Market_UI_StartGame_UpgradeMarket::OnBack));
    focusPage(partsHost, &buy, &back);
    partsHost.setActive(false);
    return parts;
}

} // namespace

// The component goes on the host and the visible content under root, so hiding root does not
// switch off the component itself.
void buildMarketStartPage(game::Market& m, eng::GameObject& canvas, const ui::Layout& layout) {
    const ui::LayoutPage L(layout, "start");
    auto& host = makeFill(canvas, "StartPage");
    auto& page = host.addComponent<game::Market_UI_StartGame>();
    auto& root = makeFill(host, "Root");
    page.Root = root;
    page.Anim = root.addComponent<game::Market_Pose>();
    auto& main = L.panel(root, "Main");
    // The main page is a separate child of root, so it can be hidden alone while an upgrade panel
    // is open.
    page._mainPage = main;
    L.label(main, "Title");
    auto& start = L.button(main, "Start");
    auto& goods = L.button(main, "UpgradeGoods");
    auto& shop = L.button(main, "UpgradeShop");
    // Before a replayed day is played, as its end page says after it: it pays nothing.
    L.label(main, "ReplayNote").gameObject().setActive(game::StoryReplay::On());
    L.label(main, "BoostersTitle");
    page._startButton = start;
    focusPage(root, &start);
    eng::Ref<game::Market_UI_StartGame> pg(page);
    (void)start.onClick.subscribe(host, eng::bind(pg, &game::Market_UI_StartGame::OnStartClick));
    (void)goods.onClick.subscribe(host, eng::bind(pg, &game::Market_UI_StartGame::OnUpgradeItems));
    (void)shop.onClick.subscribe(host, eng::bind(pg, &game::Market_UI_StartGame::OnUpgradeMarket));
    // Built inside the main page, so the boosters come and go with it.
    buildBoosters(host, main, L);
    // Both panels hang from root beside the main page; placed inside it, they would vanish
    // whenever it was hidden.
    page._itemUpgrade = buildGoodsPanel(root, page, L);
    page._marketUpgrade = buildPartsPanel(root, page, L);
    // These sounds sit on the host, which stays active when root is switched off.
    page._purchaseSfx = sfx(host, "Purchase", "market/audio/purchase.wav", 0.97);
    page._notEnoughSfx = sfx(host, "NotEnough", "market/audio/not_enough.wav", 0.54);
    // Comes after the builders, so the page is complete before it is hidden.
    root.setActive(false);
    m._startGamePage = page;
}

} // namespace content::market
