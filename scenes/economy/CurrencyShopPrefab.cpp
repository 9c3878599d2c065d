/*
 * Builds the purchase window in code: boxes and colours come from a layout, packs and prices from
 * the CurrencyDB instance, and the finished objects are handed to game components that run them
 * later. buildCurrencyShop creates the device services, then the canvas, the host with its
 * CurrencyShop, the tabs and the five pages. The helpers share one pattern: make the objects,
 * store them in a component's fields, and bind clicks through a Ref with the host as subscriber.
 * Cards are created and listed in catalogue order, so a card's index is also its pack's index. The
 * window and four pages end up switched off; the host stays on.
 */
#include "scenes/economy/CurrencyShopPrefab.h"

#include <string>

#include "scenes/economy/DeviceServicesPrefab.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/UiKit.h"
#include "engine/core/Bind.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyDB.h"
#include "game/economy/CurrencyShop.h"
#include "game/economy/CurrencyShop_FreeTab.h"
#include "game/economy/CurrencyShop_TabButton.h"
#include "game/economy/UI_CurrencyShop_Item.h"
#include "game/text/MathHelper.h"

namespace economy {

using eng::Vec2;
using namespace content::ui;
namespace ui = content::ui;
using Tab = game::CurrencyShop::Tab;

namespace {

// Writes into the first Text found under the button, and leaves a button without one unchanged.
// The string is passed on as it is, so callers run Persian words through fa() first.
void setButtonText(eng::Button& b, const std::string& text) {
    if (eng::Text* t = b.gameObject().getComponentInChildren<eng::Text>()) t->setText(text);
}

// Above the wallet (500), below the message box (1000) that confirms purchases.
constexpr int kShopSortingOrder = 600;
constexpr const char* kLayout = "economy/Layout";

// Slot `i` of `n` across the parent, counted from the right (the first reads first).
Vec2 slotAnchor(int i, int n, float y) { return {1.0f - (static_cast<float>(i) + 0.5f) / static_cast<float>(n), y}; }
// Both anchors collapse to one point, so the element keeps its own size and its position counts
// from the slot's centre. With five slots, slot 0 is centred at 1 - 0.5/5 = 0.9 of the width and
// slot 4 at 0.1.
void putInSlot(eng::GameObject& g, Vec2 slot) { eng::RectTransform::of(g).setAnchors(slot, slot); }

// `name` becomes the object's name while `boxName` picks the layout box, so several icons can
// share one box. The picture ignores raycasts, which leaves touches to the button or card behind
// it.
eng::GameObject& makeIcon(const ui::LayoutPage& L, eng::GameObject& parent, const std::string& name, const std::string& boxName,
                          const std::string& sprite) {
    auto& g = L.rect(parent, name, boxName, 0);
    eng::RectTransform::of(g).setPivot({0.5f, 0.5f});
    auto& img = g.addComponent<eng::Image>();
    img.setSprite(sprite);
    img.setRaycastTarget(false);
    return g;
}

// A small round badge on a tab.
eng::Text& makeBadge(const ui::LayoutPage& L, eng::GameObject& parent, const std::string& name, eng::GameObject*& obj) {
    // The tile goes back to the caller through `obj`, because it is what gets switched on and off,
    // and the returned Text only holds the words. The text's box is the badge's name plus "Text",
    // so a new badge needs both boxes in the layout.
    auto& g = L.tile(parent, name);
    g.getComponent<eng::Image>()->setRaycastTarget(false);
    auto& t = L.label(g, "Text", name + "Text", 0);
    t.setBold(true).setRaycastTarget(false);
    obj = &g;
    return t;
}

game::CurrencyShop_TabButton& makeTab(const ui::LayoutPage& L, eng::GameObject& row, eng::GameObject& host, Tab tab, const std::string& label) {
    // The enum value sets both the object's name and its place in the row, whatever order the tabs
    // are built in. The row is divided into 5: a tab with value 5 would land at 1 - 5.5/5 = -0.1,
    // outside the row, so a further tab needs that divisor raised.
    const int i = static_cast<int>(tab);
    auto& g = L.rect(row, "Tab" + std::to_string(i), "Tab", 0);
    putInSlot(g, slotAnchor(i, 5, 0.5f));
    const eng::Color normal = L["Tab"].fillOr(palette::paper);
    auto& face = addPanel(g, normal, L["Tab"].radius);
    eng::Text& words = L.label(g, "Label", "TabLabel", 0);
    words.setText(fa(label));
    words.setBold(true).setRaycastTarget(false);
    auto& button = g.addComponent<eng::Button>();
    button.setTargetGraphic(&face);
    auto& tb = g.addComponent<game::CurrencyShop_TabButton>();
    tb.MyRect = &eng::RectTransform::of(g);
    tb.MyTab = tab;
    // The component gets the face and both colours, so it can repaint the tab without reading the
    // layout again. "TabSelected" is a layout entry used just for its fill; no object is made from
    // it.
    tb.MyImage = &face;
    tb.NormalColor = normal;
    tb.SelectedColor = L["TabSelected"].fillOr(palette::saffron);
    (void)button.onClick.subscribe(host, eng::bind(eng::Ref<game::CurrencyShop_TabButton>(tb), &game::CurrencyShop_TabButton::OnClick));
    return tb;
}

// One pack card: picture, amount, and the price tile with the currency's mark.
game::UI_CurrencyShop_Item& makeItem(const ui::Layout& layout, eng::GameObject& page, eng::GameObject& host, int i, int n,
                                     const std::string& picture) {
    // Card boxes come from the layout's "pack" page, not from the "shop" page that places the
    // tabs, so the coin, gem and chest cards all change together when it is edited.
    const ui::LayoutPage L(layout, "pack");
    auto& card = L.panel(page, "Item" + std::to_string(i), "Item");
    putInSlot(card, slotAnchor(i, n, 0.5f));
    auto& item = card.addComponent<game::UI_CurrencyShop_Item>();
    // An empty picture name means a chest: it is drawn from two tiles, the lid being a child of
    // the box, and its amount text takes a box of its own further down.
    if (picture.empty()) {
        auto& box = L.tile(card, "Chest");
        box.getComponent<eng::Image>()->setRaycastTarget(false);
        L.tile(box, "Lid").getComponent<eng::Image>()->setRaycastTarget(false);
    } else {
        (void)makeIcon(L, card, "Picture", "Picture", picture);
    }
    item.AmountText = &L.label(card, "Amount", picture.empty() ? "ChestAmount" : "Amount", 0);
    item.AmountText->setBold(true).setRaycastTarget(false);

    auto& price = L.button(card, "Buy");
    // The row is created inside this call and found again below as the label's parent. It is
    // stretched over the button afterwards, so the boxes placed in it are measured against the
    // whole price tile.
    item.PriceText = &L.label(price.gameObject().createChild("PriceRow"), "Price");
    eng::RectTransform::of(*item.PriceText->gameObject().parent()).stretch();
    item.PriceText->setBold(true).setRaycastTarget(false);
    auto& row = *item.PriceText->gameObject().parent();
    // Each card carries all three ways to show a price: the cash word, the gem and the coin. The
    // item receives all of them, and nothing here picks one by the pack's currency.
    auto& cash = L.rect(row, "Cash");
    L.label(cash, "Toman").setRaycastTarget(false);
    item.CashValueObj = &cash;
    // Gem and coin share the "Mark" box and lie exactly on top of each other, so the two are meant
    // to be shown one at a time.
    item.GemValueObj = &makeIcon(L, row, "Gem", "Mark", "economy/gem.png");
    item.CoinValueObj = &makeIcon(L, row, "Coin", "Mark", "economy/coin.png");

    // The strike and the ribbon with its price hang under one parent, so switching DiscountObj
    // shows or hides them together. A card starts without a discount.
    auto& discount = L.rect(card, "Discount");
    L.tile(discount, "Strike").getComponent<eng::Image>()->setRaycastTarget(false);
    auto& ribbon = L.tile(discount, "Ribbon");
    ribbon.getComponent<eng::Image>()->setRaycastTarget(false);
    item.DiscountPrice = &L.label(ribbon, "Price", "RibbonPrice", 0);
    item.DiscountPrice->setBold(true).setRaycastTarget(false);
    item.DiscountObj = &discount;
    discount.setActive(false);

    (void)price.onClick.subscribe(host, eng::bind(eng::Ref<game::UI_CurrencyShop_Item>(item), &game::UI_CurrencyShop_Item::OnClick));
    return item;
}

// The boosters of a special pack, in one line: "1 double, 1 patience, 1 guide".
std::string packBoosters(const game::CurrencyDB::CurrencyBuyPack& p) {
    // The position in this list is the index into OtherAmounts, so the order must follow the
    // catalogue's.
    const char* names[] = {"دو برابر", "صبر", "راهنما"};
    std::string s;
    // Stops at the shorter of the pack's list and the three names, so a longer list can't read
    // past them. Amounts of zero or less are skipped and the separator goes in only after
    // something was written: 1, 0, 2 gives "1 double, 2 guide", and an empty list gives no words.
    for (std::size_t k = 0; k < p.OtherAmounts.size() && k < 3; ++k) {
        if (p.OtherAmounts[k] <= 0) continue;
        if (!s.empty()) s += "، ";
        s += std::to_string(p.OtherAmounts[k]) + " " + names[k];
    }
    return fa(s);
}

// Fills the page with the welcome offer, a hidden "no offer" notice and one card for each special
// pack. The shop receives the offer's panel and the notice so that it can switch them; the pack
// cards report back by index alone.
void buildSpecialPage(const ui::Layout& layout, eng::GameObject& page, eng::GameObject& host, game::CurrencyShop& shop) {
    const ui::LayoutPage L(layout, "special");
    const auto& db = game::CurrencyDB::Instance();
    eng::Ref<game::CurrencyShop> ref(shop);

    auto& welcome = L.panel(page, "WelcomeOffer");
    L.label(welcome, "Title").setBold(true).setAlignment(eng::Text::Align::Right, eng::Text::VAlign::Middle);
    const auto& w = db.FirstSpecialOffer;
    // In the welcome offer OtherAmounts holds gems first and coins second, unlike the special
    // packs below, where the same field counts boosters and the coins are in Amount. A missing
    // entry counts as 0.
    const int gems = w.OtherAmounts.size() > 0 ? w.OtherAmounts[0] : 0;
    const int coins = w.OtherAmounts.size() > 1 ? w.OtherAmounts[1] : 0;
    eng::Text& contents = L.label(welcome, "Contents");
    contents.setText(MathHelper::GetStringWithComma(gems) + " " + fa("الماس") + " + " + MathHelper::GetStringWithComma(coins) + " " + fa("سکه"));
    contents.setAlignment(eng::Text::Align::Right, eng::Text::VAlign::Middle);
    (void)makeIcon(L, welcome, "Gem", "Gem", "economy/gem.png");
    auto& buy = L.button(welcome, "Buy");
    setButtonText(buy, MathHelper::GetStringWithComma(w.Price) + " " + fa("تومان"));
    (void)buy.onClick.subscribe(host, eng::bind(ref, &game::CurrencyShop::OnClickBuyWellcomeOffer));
    // This is the whole offer panel, not its Buy button, so hiding it takes the title, contents
    // and price along.
    shop.WellComeOfferButtonObject = &welcome;

    auto& none = L.rect(page, "NoOffer");
    L.label(none, "Text", "NoOfferText", 0).setRightToLeft(true);
    shop.SpecialOfferPageDontHaveAny = &none;
    none.setActive(false);

    const int n = static_cast<int>(db.SpecialPacks.size());
    for (int i = 0; i < n; ++i) {
        const auto& p = db.SpecialPacks[static_cast<std::size_t>(i)];
        // Each card spans its share of the width less 0.01 at either side. With two packs, card 0
        // runs from 0.51 to 0.99 and card 1 from 0.01 to 0.49, so the first pack is on the right.
        // With no packs the loop doesn't run and nothing is divided by zero.
        auto& card = L.panel(page, "Special" + std::to_string(i), "Special");
        // Side by side across the page's floor, a little apart.
        eng::RectTransform::of(card).setAnchors({1.0f - (i + 1.0f) / n + 0.01f, 0.0f}, {1.0f - static_cast<float>(i) / n - 0.01f, 0.0f});
        L.label(card, "Name").setText(fa(p.FarsiName)).setBold(true);
        L.label(card, "Coins").setText(fa(MathHelper::GetStringWithComma(p.Amount) + " سکه"));
        L.label(card, "Boosters").setText(packBoosters(p));
        auto& b = L.button(card, "Buy", "SpecialBuy", 0);
        setButtonText(b, MathHelper::GetStringWithComma(p.Price) + " " + fa("تومان"));
        (void)b.onClick.subscribe(host, eng::bindFn(ref, [ref, i] {
                                      // The lambda keeps its own copy of the index and of the Ref,
                                      // since both locals are gone by the time of a click. If the
                                      // shop no longer exists, the click does nothing.
                                      if (ref) ref->OnSpecialBuyClick(i);
                                  }));
    }
}

// One card of the free page: a title, the reward, the tick once earned, and its button.
struct FreeCard {
    // Plain pointers to objects that live in the page's tree; the struct owns none of them and is
    // used only while the page is being built.
    eng::GameObject* card = nullptr;
    eng::Text* reward = nullptr;
    eng::GameObject* tick = nullptr;
};
FreeCard makeFreeCard(const ui::LayoutPage& L, eng::GameObject& page, int i, const std::string& title, const std::string& picture) {
    FreeCard c;
    auto& card = L.panel(page, "Free" + std::to_string(i), "Card");
    // Four slots, centred at 0.875, 0.625, 0.375 and 0.125: the ad takes the first and the three
    // social cards the rest. The button is left to the caller, as its box and action differ.
    putInSlot(card, slotAnchor(i, 4, 0.5f));
    L.label(card, "Title").setText(fa(title)).setBold(true);
    (void)makeIcon(L, card, "Picture", "Picture", picture);
    c.reward = &L.label(card, "Reward");
    auto& tick = L.tile(card, "Tick");
    tick.getComponent<eng::Image>()->setRaycastTarget(false);
    L.label(tick, "Mark").setRaycastTarget(false);
    tick.setActive(false);
    c.tick = &tick;
    c.card = &card;
    return c;
}

// The component sits on the page itself, which is switched off at the end of the build, while the
// clicks are subscribed with the host, which stays on.
void buildFreePage(const ui::Layout& layout, eng::GameObject& page, eng::GameObject& host) {
    const ui::LayoutPage L(layout, "free");
    auto& free = page.addComponent<game::CurrencyShop_FreeTab>();
    eng::Ref<game::CurrencyShop_FreeTab> ref(free);
    free.TelegramURL = "https://t.me/bazarcheh_game";
    free.InstagramURL = "https://instagram.com/bazarcheh.game";
    free.ShareSubject = "بازارچه";
    free.ShareDesc = "من بازارچه بازی می‌کنم؛ تو هم از کافه‌بازار بگیرش: https://cafebazaar.ir/app/com.koochestudio.bazarcheh";
    free.ShareDescMyket = "من بازارچه بازی می‌کنم؛ تو هم از مایکت بگیرش: https://myket.ir/app/com.koochestudio.bazarcheh";
    free.ImageForShare = "story/art/front_ourshop.png";
    free.ImageForShareMyket = "story/art/front_ourshop.png";
    free.SecondToConfirm = 3;

    FreeCard ad = makeFreeCard(L, page, 0, "ویدیوی جایزه‌دار", "economy/coin.png");
    free.Ad_RewardCoinText = ad.reward;
    auto& ready = L.button(*ad.card, "Watch");
    (void)ready.onClick.subscribe(host, eng::bind(ref, &game::CurrencyShop_FreeTab::OnClickShowAd));
    free.AdAvailble = ready.gameObject();
    auto& timer = L.tile(*ad.card, "Timer");
    timer.getComponent<eng::Image>()->setRaycastTarget(false);
    free.Ad_TimerText = &L.label(timer, "Text", "TimerText", 0);
    free.Ad_Timer = &timer;
    auto& none = L.rect(*ad.card, "NotAvailable");
    L.label(none, "Text", "NotAvailableText", 0);
    free.Ad_NotAvailble = &none;
    // The watch button, the timer and the "not available" text are three states of the same card.
    // All of them start hidden, so the card claims nothing until the component has chosen one.
    for (auto* g : {&timer, &none}) g->setActive(false);
    ready.gameObject().setActive(false);

    // The handlers are member pointers, so one loop can build and bind all three cards.
    const struct {
        const char* title;
        const char* button;
        void (game::CurrencyShop_FreeTab::*click)();
    } socials[] = {{"کانال تلگرام", "برو", &game::CurrencyShop_FreeTab::OnTelegramClick},
                   {"صفحه اینستاگرام", "برو", &game::CurrencyShop_FreeTab::OnInstagramClick},
                   {"به دوستت بگو", "بفرست", &game::CurrencyShop_FreeTab::OnShareClick}};
    for (int k = 0; k < 3; ++k) {
        FreeCard c = makeFreeCard(L, page, k + 1, socials[k].title, "economy/coin.png");
        auto& b = L.button(*c.card, "Go");
        setButtonText(b, fa(socials[k].button));
        (void)b.onClick.subscribe(host, eng::bind(ref, socials[k].click));
        // The order of `socials` decides which fields a card fills. A fourth entry would fall into
        // the last branch and replace the share card's text and tick, so give it a branch, and a
        // slot in makeFreeCard, first.
        if (k == 0) {
            free.TelegramCoinTex = c.reward;
            free.TelegramTick = c.tick;
        } else if (k == 1) {
            free.InstagramCoinText = c.reward;
            free.InstagramTick = c.tick;
        } else {
            free.ShareCoinText = c.reward;
            free.ShareTick = c.tick;
        }
    }
}

} // namespace

void buildCurrencyShop(eng::GameObject& parent) {
    const ui::Layout layout = ui::Layout::load(kLayout);
    const ui::LayoutPage L(layout, "shop");
    // The free page and the shop's purchases need the ads and the share sheet.
    buildDeviceServices(parent);
    auto& canvas = makeCanvas(parent, "CurrencyShopCanvas", kShopSortingOrder);
    // The shop component lives on the host and the visible part on a child window. Hiding the
    // window therefore leaves the component's own object active.
    auto& host = makeFill(canvas, "CurrencyShop");
    auto& shop = host.addComponent<game::CurrencyShop>();
    // 48 hours in seconds, 172800.
    shop.WellcomeOfferValidateTime = 48 * 3600;
    eng::Ref<game::CurrencyShop> ref(shop);

    auto& window = makeFill(host, "Window");
    shop.Window = &window;
    L.cover(window, "Backdrop", "Backdrop");
    auto& panel = L.panel(window, "Panel");

    L.label(panel, "Title").setBold(true).setAlignment(eng::Text::Align::Left, eng::Text::VAlign::Middle);
    shop.WalletText = L.label(panel, "Wallet");
    shop.WalletText->setAlignment(eng::Text::Align::Left, eng::Text::VAlign::Middle);
    auto& close = L.button(panel, "Close");
    (void)close.onClick.subscribe(host, eng::bind(ref, &game::CurrencyShop::OnCloseClick));
    shop.CloseButtonObj = close.gameObject();
    // The scope's first button is left null because the tabs don't exist yet; the loop below fills
    // it in.
    eng::FocusScope& keys = focusPage(window, nullptr, &close);

    auto& tabs = L.rect(panel, "Tabs");
    const std::pair<Tab, const char*> tabNames[] = {{Tab::Coin, "سکه"},
                                                    {Tab::Gem, "الماس"},
                                                    {Tab::SpecialOffer, "پیشنهاد ویژه"},
                                                    {Tab::Chest, "صندوقچه"},
                                                    {Tab::Free, "سکه مجانی"}};
    for (const auto& [tab, label] : tabNames) {
        auto& tb = makeTab(L, tabs, host, tab, label);
        shop.TabButtons.emplace_back(&tb);
        if (tab == Tab::Coin) keys.first = tb.gameObject().getComponent<eng::Button>(); // the page the shop opens on
        // Only these three tabs get a discount badge. The two lists grow in step, so one index
        // gives both a badge and its text, in the order of `tabNames`; that index is the place
        // among the badges, not the tab's value.
        if (tab == Tab::Coin || tab == Tab::Gem || tab == Tab::SpecialOffer) {
            eng::GameObject* badge = nullptr;
            shop.DiscountBoardText.emplace_back(&makeBadge(L, tb.gameObject(), "Discount", badge));
            shop.DiscountBoard.emplace_back(badge);
            badge->setActive(false);
        }
        if (tab == Tab::SpecialOffer) {
            eng::GameObject* alert = nullptr;
            (void)makeBadge(L, tb.gameObject(), "Alert", alert);
            shop.SpecialOfferAlertObj = alert;
        }
    }

    // The number of cards is read from the catalogue once, here; packs added to it afterwards get
    // no card.
    const auto& db = game::CurrencyDB::Instance();
    // All five pages use the same "Page" box and cover one another, so just one should be active
    // at a time.
    auto& coinPage = L.rect(panel, "CoinTab", "Page", 0);
    for (int i = 0; i < static_cast<int>(db.CoinPacks.size()); ++i)
        shop.CoinTab_ItemButtons.emplace_back(&makeItem(layout, coinPage, host, i, static_cast<int>(db.CoinPacks.size()), "economy/coin.png"));
    auto& gemPage = L.rect(panel, "GemTab", "Page", 0);
    for (int i = 0; i < static_cast<int>(db.GemPacks.size()); ++i)
        shop.GemTab_ItemButtons.emplace_back(&makeItem(layout, gemPage, host, i, static_cast<int>(db.GemPacks.size()), "economy/gem.png"));
    auto& chestPage = L.rect(panel, "ChestTab", "Page", 0);
    for (int i = 0; i < static_cast<int>(db.Chests.size()); ++i)
        shop.ChestTab_ItemButtons.emplace_back(&makeItem(layout, chestPage, host, i, static_cast<int>(db.Chests.size()), ""));
    auto& specialPage = L.rect(panel, "SpecialOfferTab", "Page", 0);
    buildSpecialPage(layout, specialPage, host, shop);
    auto& freePage = L.rect(panel, "FreeTab", "Page", 0);
    buildFreePage(layout, freePage, host);

    shop.CoinTab = &coinPage;
    shop.GemTab = &gemPage;
    shop.ChestTab = &chestPage;
    shop.SpecialOfferTab = &specialPage;
    shop.FreeTab = &freePage;
    // The coin page stays on, in step with the coin tab that was given the first focus above;
    // change both if the shop should open elsewhere.
    for (auto* p : {&gemPage, &chestPage, &specialPage, &freePage}) p->setActive(false);
    // Built hidden: the first frame is drawn before the shop has started.
    window.setActive(false);
}

} // namespace economy
