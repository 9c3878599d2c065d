#include "scenes/economy/CurrencyShopPrefab.h"

#include <string>

#include "scenes/economy/DeviceServicesPrefab.h"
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
using Tab = game::CurrencyShop::Tab;

namespace {

// Above the wallet (500), below the message box (1000) that confirms purchases.
constexpr int kShopSortingOrder = 600;
constexpr float kTabsTop = 84.0f;
constexpr float kPagesTop = 184.0f;
constexpr Vec2 kItemSize{150, 310};

const eng::Color kTabNormal = eng::Color::hex(0xC9A27E);
const eng::Color kTabSelected = palette::saffron;

// Slot `i` of `n` across the parent, counted from the right (the first reads first).
Vec2 slotAnchor(int i, int n, float y) { return {1.0f - (static_cast<float>(i) + 0.5f) / static_cast<float>(n), y}; }

eng::GameObject& makeIcon(eng::GameObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 pos,
                          float size) {
    auto& g = makeRect(parent, name, anchor, pos, {size, size});
    eng::RectTransform::of(g).setPivot({0.5f, 0.5f});
    auto& img = g.addComponent<eng::Image>();
    img.setSprite(sprite);
    img.setRaycastTarget(false);
    return g;
}

// A small round badge at the top-left corner of `parent`.
eng::Text& makeBadge(eng::GameObject& parent, const std::string& name, eng::Color fill, Vec2 size, eng::GameObject*& obj) {
    // Above the button's top edge, so that it never covers the label, even when the tab is lifted.
    auto& g = makeRect(parent, name, {0.0f, 1.0f}, {-size.x * 0.2f, size.y * 0.85f}, size);
    addPanel(g, fill, size.y * 0.5f).setRaycastTarget(false);
    auto& t = makeLabel(g, "Text", "", 20, eng::Color::white(), {0.5f, 0.5f}, {0, 1}, size);
    t.setBold(true).setRaycastTarget(false);
    obj = &g;
    return t;
}

game::CurrencyShop_TabButton& makeTab(eng::GameObject& row, eng::GameObject& host, const eng::Ref<game::CurrencyShop>& shop,
                                      Tab tab, const std::string& label) {
    const int i = static_cast<int>(tab);
    auto& g = makeRect(row, "Tab" + std::to_string(i), slotAnchor(i, 5, 0.5f), {0, 0}, {150, 58});
    eng::RectTransform::of(g).setPivot({0.5f, 0.5f});
    auto& face = addPanel(g, kTabNormal, 16.0f);
    makeLabel(g, "Label", fa(label), 24, palette::ink, {0.5f, 0.5f}, {0, 2}, {146, 54}).setBold(true).setRaycastTarget(false);
    auto& button = g.addComponent<eng::Button>();
    button.setTargetGraphic(&face);
    auto& tb = g.addComponent<game::CurrencyShop_TabButton>();
    tb.MyRect = &eng::RectTransform::of(g);
    tb.MyTab = tab;
    tb.MyImage = &face;
    tb.NormalColor = kTabNormal;
    tb.SelectedColor = kTabSelected;
    (void)button.onClick.subscribe(host, eng::bind(eng::Ref<game::CurrencyShop_TabButton>(tb), &game::CurrencyShop_TabButton::OnClick));
    (void)shop;
    return tb;
}

// One pack card: picture, amount, and the price tile with the currency's mark.
game::UI_CurrencyShop_Item& makeItem(eng::GameObject& page, eng::GameObject& host, int i, int n, const std::string& picture) {
    auto& card = makeFramedPanel(page, "Item" + std::to_string(i), slotAnchor(i, n, 0.5f), {0, 0}, kItemSize);
    eng::RectTransform::of(card).setPivot({0.5f, 0.5f});
    auto& item = card.addComponent<game::UI_CurrencyShop_Item>();
    if (picture.empty()) {
        // A chest: a saffron box with a dark lid line.
        auto& box = makeRect(card, "Chest", {0.5f, 1.0f}, {0, -30}, {96, 72});
        eng::RectTransform::of(box).setPivot({0.5f, 1.0f});
        addPanel(box, palette::frame, 10).setRaycastTarget(false);
        auto& lid = makeRect(box, "Lid", {0.5f, 1.0f}, {0, -6}, {88, 26});
        addPanel(lid, palette::saffron, 8).setRaycastTarget(false);
    } else {
        (void)makeIcon(card, "Picture", picture, {0.5f, 1.0f}, {0, -64}, 80);
    }
    item.AmountText = &makeLabel(card, "Amount", "", picture.empty() ? 22 : 30, palette::ink, {0.5f, 0.5f}, {0, 27}, {140, 44});
    item.AmountText->setBold(true).setRaycastTarget(false);

    auto& price = makeButton(card, "Buy", "", {0.5f, 0.0f}, {0, 52}, {132, 60});
    item.PriceText = &makeLabel(price.gameObject().createChild("PriceRow"), "Price", "", 24, eng::Color::white(), {0.5f, 0.5f},
                                {14, 2}, {96, 40});
    eng::RectTransform::of(*item.PriceText->gameObject().parent()).stretch();
    item.PriceText->setBold(true).setRaycastTarget(false);
    auto& row = *item.PriceText->gameObject().parent();
    auto& cash = makeRect(row, "Cash", {0.0f, 0.5f}, {6, 0}, {40, 40});
    makeLabel(cash, "Toman", fa("تومان"), 16, eng::Color::white(), {0.5f, 0.5f}, {0, 0}, {40, 40}).setRaycastTarget(false);
    item.CashValueObj = &cash;
    item.GemValueObj = &makeIcon(row, "Gem", "economy/gem.png", {0.0f, 0.5f}, {26, 0}, 34);
    item.CoinValueObj = &makeIcon(row, "Coin", "economy/coin.png", {0.0f, 0.5f}, {26, 0}, 34);

    // Under a discount: the full price struck through and the new one on a red ribbon above.
    auto& discount = makeRect(card, "Discount", {0.5f, 0.0f}, {0, 0}, {kItemSize.x, kItemSize.y});
    eng::RectTransform::of(discount).stretch();
    auto& strike = makeRect(discount, "Strike", {0.5f, 0.0f}, {14, 80}, {84, 4});
    addPanel(strike, palette::pomegranate, 2).setRaycastTarget(false);
    auto& ribbon = makeRect(discount, "Ribbon", {0.5f, 0.0f}, {0, 118}, {132, 36});
    addPanel(ribbon, palette::pomegranate, 12).setRaycastTarget(false);
    item.DiscountPrice = &makeLabel(ribbon, "Price", "", 24, eng::Color::white(), {0.5f, 0.5f}, {0, 1}, {130, 38});
    item.DiscountPrice->setBold(true).setRaycastTarget(false);
    item.DiscountObj = &discount;
    discount.setActive(false);

    (void)price.onClick.subscribe(host, eng::bind(eng::Ref<game::UI_CurrencyShop_Item>(item), &game::UI_CurrencyShop_Item::OnClick));
    return item;
}

eng::GameObject& makePage(eng::GameObject& panel, const std::string& name) {
    auto& page = makeFill(panel, name);
    eng::RectTransform::of(page).stretch(16, 16, 16, kPagesTop);
    return page;
}

// The boosters of a special pack, in one line: "1 double, 1 patience, 1 guide".
std::string packBoosters(const game::CurrencyDB::CurrencyBuyPack& p) {
    const char* names[] = {"دو برابر", "صبر", "راهنما"};
    std::string s;
    for (std::size_t k = 0; k < p.OtherAmounts.size() && k < 3; ++k) {
        if (p.OtherAmounts[k] <= 0) continue;
        if (!s.empty()) s += "، ";
        s += std::to_string(p.OtherAmounts[k]) + " " + names[k];
    }
    return fa(s);
}

void buildSpecialPage(eng::GameObject& page, eng::GameObject& host, game::CurrencyShop& shop) {
    const auto& db = game::CurrencyDB::Instance();
    eng::Ref<game::CurrencyShop> ref(shop);

    // The welcome offer across the top, or the note that there is none.
    auto& welcome = makeFramedPanel(page, "WelcomeOffer", {0.5f, 1.0f}, {0, 0}, {760, 150}, eng::Color::hex(0xFFE6B0),
                                    palette::saffron, 6);
    eng::RectTransform::of(welcome).setAnchors({0.03f, 1.0f}, {0.97f, 1.0f}).setSizeDelta({0, 150});
    makeLabel(welcome, "Title", fa("پیشنهاد خوش‌آمد، فقط یک بار"), 30, palette::ink, {1.0f, 1.0f}, {-24, -16}, {430, 48})
        .setBold(true).setAlignment(eng::Text::Align::Right, eng::Text::VAlign::Middle);
    const auto& w = db.FirstSpecialOffer;
    const int gems = w.OtherAmounts.size() > 0 ? w.OtherAmounts[0] : 0;
    const int coins = w.OtherAmounts.size() > 1 ? w.OtherAmounts[1] : 0;
    makeLabel(welcome, "Contents",
              MathHelper::GetStringWithComma(gems) + " " + fa("الماس") + " + " + MathHelper::GetStringWithComma(coins) + " " +
                  fa("سکه"),
              28, palette::ink, {1.0f, 0.0f}, {-24, 22}, {430, 48})
        .setAlignment(eng::Text::Align::Right, eng::Text::VAlign::Middle);
    (void)makeIcon(welcome, "Gem", "economy/gem.png", {0.5f, 0.5f}, {-10, 0}, 70);
    auto& buy = makeButton(welcome, "Buy", MathHelper::GetStringWithComma(w.Price) + " " + fa("تومان"), {0.0f, 0.5f},
                           {24, 0}, {200, 70}, palette::pomegranate);
    (void)buy.onClick.subscribe(host, eng::bind(ref, &game::CurrencyShop::OnClickBuyWellcomeOffer));
    shop.WellComeOfferButtonObject = &welcome;

    auto& none = makeRect(page, "NoOffer", {0.5f, 1.0f}, {0, 0}, {700, 150});
    makeLabel(none, "Text", fa("فعلا پیشنهاد خوش‌آمدی نداری؛ بسته‌های ویژه را ببین"), 28, palette::ink, {0.5f, 0.5f}, {0, 0},
              {700, 60}).setRightToLeft(true);
    shop.SpecialOfferPageDontHaveAny = &none;
    none.setActive(false);

    const int n = static_cast<int>(db.SpecialPacks.size());
    for (int i = 0; i < n; ++i) {
        const auto& p = db.SpecialPacks[static_cast<std::size_t>(i)];
        auto& card = makeFramedPanel(page, "Special" + std::to_string(i), slotAnchor(i, n, 0.0f), {0, 0}, {250, 270});
        eng::RectTransform::of(card).setPivot({0.5f, 0.0f});
        eng::RectTransform::of(card).setAnchors({1.0f - (i + 1.0f) / n + 0.01f, 0.0f}, {1.0f - static_cast<float>(i) / n - 0.01f, 0.0f})
            .setSizeDelta({0, 270});
        makeLabel(card, "Name", fa(p.FarsiName), 28, palette::ink, {0.5f, 1.0f}, {0, -36}, {230, 44}).setBold(true);
        makeLabel(card, "Coins", fa(MathHelper::GetStringWithComma(p.Amount) + " سکه"), 26, palette::ink, {0.5f, 0.5f}, {0, 40},
                  {230, 40});
        makeLabel(card, "Boosters", packBoosters(p), 20, palette::ink, {0.5f, 0.5f}, {0, 2}, {236, 36});
        auto& b = makeButton(card, "Buy", MathHelper::GetStringWithComma(p.Price) + " " + fa("تومان"), {0.5f, 0.0f}, {0, 50},
                             {180, 62});
        (void)b.onClick.subscribe(host, eng::bindFn(ref, [ref, i] {
                                      if (ref) ref->OnSpecialBuyClick(i);
                                  }));
    }
}

// One card of the free page: a title, the reward, the tick once earned, and its button.
struct FreeCard {
    eng::GameObject* card = nullptr;
    eng::Text* reward = nullptr;
    eng::GameObject* tick = nullptr;
};
FreeCard makeFreeCard(eng::GameObject& page, int i, const std::string& title, const std::string& picture) {
    FreeCard c;
    auto& card = makeFramedPanel(page, "Free" + std::to_string(i), slotAnchor(i, 4, 0.5f), {0, 0}, {196, 330});
    eng::RectTransform::of(card).setPivot({0.5f, 0.5f});
    makeLabel(card, "Title", fa(title), 26, palette::ink, {0.5f, 1.0f}, {0, -40}, {186, 44}).setBold(true);
    (void)makeIcon(card, "Picture", picture, {0.5f, 1.0f}, {0, -108}, 72);
    c.reward = &makeLabel(card, "Reward", "", 26, palette::ink, {0.5f, 0.5f}, {0, -14}, {186, 40});
    auto& tick = makeRect(card, "Tick", {1.0f, 1.0f}, {-8, -8}, {44, 44});
    eng::RectTransform::of(tick).setPivot({1.0f, 1.0f});
    addPanel(tick, palette::turquoise, 22).setRaycastTarget(false);
    makeLabel(tick, "Mark", "\xE2\x9C\x93", 28, eng::Color::white(), {0.5f, 0.5f}, {0, 1}, {44, 44}).setRaycastTarget(false);
    tick.setActive(false);
    c.tick = &tick;
    c.card = &card;
    return c;
}

void buildFreePage(eng::GameObject& page, eng::GameObject& host) {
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

    // The ad card has three looks: ready, cooling down, no ad loaded.
    FreeCard ad = makeFreeCard(page, 0, "ویدیوی جایزه‌دار", "economy/coin.png");
    free.Ad_RewardCoinText = ad.reward;
    auto& ready = makeButton(*ad.card, "Watch", fa("ببین"), {0.5f, 0.0f}, {0, 44}, {160, 62});
    (void)ready.onClick.subscribe(host, eng::bind(ref, &game::CurrencyShop_FreeTab::OnClickShowAd));
    free.AdAvailble = ready.gameObject();
    auto& timer = makeRect(*ad.card, "Timer", {0.5f, 0.0f}, {0, 44}, {160, 62});
    addPanel(timer, kTabNormal, 18).setRaycastTarget(false);
    free.Ad_TimerText = &makeLabel(timer, "Text", "", 28, palette::ink, {0.5f, 0.5f}, {0, 1}, {160, 62});
    free.Ad_Timer = &timer;
    auto& none = makeRect(*ad.card, "NotAvailable", {0.5f, 0.0f}, {0, 44}, {170, 62});
    makeLabel(none, "Text", fa("فعلا ویدیویی نیست"), 22, palette::pomegranate, {0.5f, 0.5f}, {0, 0}, {170, 62});
    free.Ad_NotAvailble = &none;
    for (auto* g : {&timer, &none}) g->setActive(false);
    ready.gameObject().setActive(false);

    const struct {
        const char* title;
        const char* button;
        void (game::CurrencyShop_FreeTab::*click)();
    } socials[] = {{"کانال تلگرام", "برو", &game::CurrencyShop_FreeTab::OnTelegramClick},
                   {"صفحه اینستاگرام", "برو", &game::CurrencyShop_FreeTab::OnInstagramClick},
                   {"به دوستت بگو", "بفرست", &game::CurrencyShop_FreeTab::OnShareClick}};
    for (int k = 0; k < 3; ++k) {
        FreeCard c = makeFreeCard(page, k + 1, socials[k].title, "economy/coin.png");
        auto& b = makeButton(*c.card, "Go", fa(socials[k].button), {0.5f, 0.0f}, {0, 44}, {160, 62});
        (void)b.onClick.subscribe(host, eng::bind(ref, socials[k].click));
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
    // The free page and the shop's purchases need the ads and the share sheet.
    buildDeviceServices(parent);
    auto& canvas = makeCanvas(parent, "CurrencyShopCanvas", kShopSortingOrder);
    auto& host = makeFill(canvas, "CurrencyShop");
    auto& shop = host.addComponent<game::CurrencyShop>();
    shop.WellcomeOfferValidateTime = 48 * 3600;
    eng::Ref<game::CurrencyShop> ref(shop);

    auto& window = makeFill(host, "Window");
    shop.Window = &window;
    addPanel(makeFill(window, "Backdrop"), eng::Color(0.04f, 0.03f, 0.06f, 0.7f), 0); // catches every touch behind
    auto& panel = makeFramedPanel(window, "Panel", {0.5f, 0.5f}, {0, 0}, {1200, 680});
    eng::RectTransform::of(panel).stretch(20, 16, 20, 16);

    // Beside the close button: the tabs' badges rise into the band on the right.
    makeLabel(panel, "Title", fa("فروشگاه"), 40, palette::ink, {0.0f, 1.0f}, {104, -12}, {210, 60})
        .setBold(true)
        .setAlignment(eng::Text::Align::Left, eng::Text::VAlign::Middle);
    shop.WalletText = makeLabel(panel, "Wallet", "", 30, palette::ink, {0.0f, 1.0f}, {330, -12}, {400, 60});
    shop.WalletText->setAlignment(eng::Text::Align::Left, eng::Text::VAlign::Middle);
    auto& close = makeButton(panel, "Close", "X", {0.0f, 1.0f}, {24, -16}, {64, 56}, palette::pomegranate);
    (void)close.onClick.subscribe(host, eng::bind(ref, &game::CurrencyShop::OnCloseClick));
    shop.CloseButtonObj = close.gameObject();
    eng::FocusScope& keys = focusPage(window, nullptr, &close);

    auto& tabs = makeRect(panel, "Tabs", {0.5f, 1.0f}, {0, -kTabsTop - 30}, {100, 70});
    eng::RectTransform::of(tabs).setAnchors({0.0f, 1.0f}, {1.0f, 1.0f}).setSizeDelta({-40, 70});
    const std::pair<Tab, const char*> tabNames[] = {{Tab::Coin, "سکه"},
                                                    {Tab::Gem, "الماس"},
                                                    {Tab::SpecialOffer, "پیشنهاد ویژه"},
                                                    {Tab::Chest, "صندوقچه"},
                                                    {Tab::Free, "سکه مجانی"}};
    for (const auto& [tab, label] : tabNames) {
        auto& tb = makeTab(tabs, host, ref, tab, label);
        shop.TabButtons.emplace_back(&tb);
        if (tab == Tab::Coin) keys.first = tb.gameObject().getComponent<eng::Button>(); // the page the shop opens on
        if (tab == Tab::Coin || tab == Tab::Gem || tab == Tab::SpecialOffer) {
            eng::GameObject* badge = nullptr;
            shop.DiscountBoardText.emplace_back(&makeBadge(tb.gameObject(), "Discount", palette::pomegranate, {96, 34}, badge));
            shop.DiscountBoard.emplace_back(badge);
            badge->setActive(false);
        }
        if (tab == Tab::SpecialOffer) {
            eng::GameObject* alert = nullptr;
            auto& mark = makeBadge(tb.gameObject(), "Alert", palette::turquoise, {34, 34}, alert);
            eng::RectTransform::of(*alert).setAnchors({1.0f, 1.0f}, {1.0f, 1.0f}).setPivot({1.0f, 1.0f});
            eng::RectTransform::of(*alert).setAnchoredPosition({-4, 30}); // clear of the next tab's badge
            mark.setText("!");
            shop.SpecialOfferAlertObj = alert;
        }
    }

    const auto& db = game::CurrencyDB::Instance();
    auto& coinPage = makePage(panel, "CoinTab");
    for (int i = 0; i < static_cast<int>(db.CoinPacks.size()); ++i)
        shop.CoinTab_ItemButtons.emplace_back(&makeItem(coinPage, host, i, static_cast<int>(db.CoinPacks.size()), "economy/coin.png"));
    auto& gemPage = makePage(panel, "GemTab");
    for (int i = 0; i < static_cast<int>(db.GemPacks.size()); ++i)
        shop.GemTab_ItemButtons.emplace_back(&makeItem(gemPage, host, i, static_cast<int>(db.GemPacks.size()), "economy/gem.png"));
    auto& chestPage = makePage(panel, "ChestTab");
    for (int i = 0; i < static_cast<int>(db.Chests.size()); ++i)
        shop.ChestTab_ItemButtons.emplace_back(&makeItem(chestPage, host, i, static_cast<int>(db.Chests.size()), ""));
    auto& specialPage = makePage(panel, "SpecialOfferTab");
    buildSpecialPage(specialPage, host, shop);
    auto& freePage = makePage(panel, "FreeTab");
    buildFreePage(freePage, host);

    shop.CoinTab = &coinPage;
    shop.GemTab = &gemPage;
    shop.ChestTab = &chestPage;
    shop.SpecialOfferTab = &specialPage;
    shop.FreeTab = &freePage;
    for (auto* p : {&gemPage, &chestPage, &specialPage, &freePage}) p->setActive(false);
    // Built hidden: the first frame is drawn before the shop has started.
    window.setActive(false);
}

} // namespace economy
