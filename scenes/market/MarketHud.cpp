/*
 * Builds the controls and readouts of the shop's day and wires them to the game components.
 * buildMarketHud makes the GamePlayUI base, then calls helpers that create widgets from the hud
 * layout page, store references in components and register those with the market or the customer
 * manager. The timer, coins, bag, time board and pause page sit under the base, so they go when it
 * is hidden; item names and price labels hang directly on the canvas. Parts that start hidden are
 * switched off below the object of the component that manages them, which keeps that component
 * active.
 */
#include "scenes/market/MarketHud.h"

#include <string>

#include "scenes/market/MarketParts.h"
#include "scenes/market/MarketPausePage.h"
#include "scenes/ui/UiKit.h"
#include "engine/core/Bind.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/market/Market.h"
#include "game/market/Market_CoinBoard.h"
#include "game/market/Market_CustomerManager.h"
#include "game/market/Market_GameTimer.h"
#include "game/market/Market_Pose.h"
#include "game/market/Market_PriceLogger.h"
#include "game/market/Market_Seller.h"
#include "game/market/Market_TimeBoard.h"
#include "game/market/Market_UI_BagControl.h"
#include "game/market/Market_UI_BagInfo.h"
#include "game/market/Market_UI_BagInfoItem.h"
#include "game/market/Market_UI_ItemInfos.h"

namespace content::market {

using namespace content::ui;

namespace {

// The timer component goes on the base, not on its panel, and holds the panel only as its Pulse
// target; the coin board sits on its own panel.
void buildTimerAndCoins(game::Market& m, eng::GameObject& base, const ui::LayoutPage& L) {
    auto& timerPanel = L.panel(base, "Timer");
    auto& timer = base.addComponent<game::Market_GameTimer>();
    timer._timer = L.label(timerPanel, "Text", "TimerText", 0);
    timer.Pulse = timerPanel;
    timer.NormalColor = L["TimerText"].colorOr(palette::ink);
    // TimerCountdown supplies only a colour, as CoinShort does for the coin board; no box is built
    // from either.
    timer.CountdownColor = L["TimerCountdown"].colorOr(palette::pomegranate);
    m._timer = timer;
    auto& coinPanel = L.panel(base, "CoinBoard");
    auto& coinBoard = coinPanel.addComponent<game::Market_CoinBoard>();
    auto& coinIcon = L.rect(coinPanel, "Icon", "CoinIcon", 0);
    coinIcon.addComponent<eng::Image>().setSprite("economy/coin.png").setRaycastTarget(false);
    coinBoard._coinText = L.label(coinPanel, "Text", "CoinText", 0);
    coinBoard._normalColor = L["CoinText"].colorOr(palette::ink);
    coinBoard._redColor = L["CoinShort"].colorOr(palette::pomegranate);
    auto& badge = L.rect(coinPanel, "x2", "DoubleCoin", 0);
    addPanel(badge, L["DoubleCoin"].fillOr(palette::saffron), L["DoubleCoin"].radius).setRaycastTarget(false);
    L.label(badge, "t", "DoubleCoinText", 0);
    badge.setActive(false);
    coinBoard._doubleCoinObj = badge;
}

void buildBagPanel(game::Market& m, eng::GameObject& base, const ui::LayoutPage& L) {
    auto& bagHost = L.rect(base, "BagInfo");
    auto& bagInfo = bagHost.addComponent<game::Market_UI_BagInfo>();
    auto& bagPanel = L.panel(bagHost, "Panel", "BagPanel");
    bagInfo.Panel = bagPanel;
    bagInfo.PivotAnim = bagPanel.addComponent<game::Market_Pose>();
    motion(bagPanel, bagInfo.PivotAnim, Motion::Shake, "Alert", "", 14.0f, 0.45f, 11.0f); // full: no room for more
    const ui::LayoutBox& slotBox = L["BagSlot"];
    // The three slots share the BagSlot box and differ by index. Their item components live on
    // bagHost, outside the panel that is switched off below, and _items keeps them in slot order.
    for (int i = 0; i < 3; ++i) {
        auto& slot = L.rect(bagPanel, "Slot" + std::to_string(i), "BagSlot", i);
        auto& item = bagHost.addComponent<game::Market_UI_BagInfoItem>();
        item.Slot = slot;
        item.SlotRect = eng::RectTransform::of(slot);
        item.BackImage = addPanel(slot, slotBox.fillOr(eng::Color::white()), slotBox.radius);
        item.BackImage->setRaycastTarget(false);
        // Both looks are stored up front. The panel was just made with the full colour, so an
        // empty slot shows EmptyColor only once something applies it.
        item.EmptyColor = L["BagSlotEmpty"].fillOr(eng::Color::white());
        item.FullColor = slotBox.fillOr(eng::Color::white());
        auto& icon = L.rect(slot, "Icon", "BagIcon", 0);
        item.IconObj = icon;
        item.IconRect = eng::RectTransform::of(icon);
        item.IconImage = icon.addComponent<eng::Image>();
        item.IconImage->setRaycastTarget(false);
        item.Anim = slot.addComponent<game::Market_Pose>();
        motion(slot, item.Anim, Motion::Grow, "", "Small", -0.1f); // settles once its good has landed
        bagInfo._items.emplace_back(item);
    }
    bagPanel.setActive(false);
    m._bagInfo = bagInfo;

    auto& controlHost = L.rect(base, "BagControl");
    // The component sits on the base while Root is the separate controlHost, so hiding Root leaves
    // the component itself active.
    auto& control = base.addComponent<game::Market_UI_BagControl>();
    control.Root = controlHost;
    auto& give = L.button(controlHost, "Give");
    eng::Ref<game::Market> market(m);
    (void)give.onClick.subscribe(controlHost, eng::bind(market, &game::Market::OnGiveClick));
    control.GiveButton = give;
    // InGameGiveButton is still unset here; buildMarketScene fills it through this reference once
    // the HUD is built.
    m._bagControl = control;
}

void buildTimeBoard(eng::GameObject& base, game::Market_CustomerManager& cm, const ui::LayoutPage& L) {
    auto& tbHost = L.rect(base, "TimeBoardHost", "TimeBoard", 0);
    auto& tb = tbHost.addComponent<game::Market_TimeBoard>();
    auto& board = makeFill(tbHost, "Board");
    tb.Board = board;
    tb.Anim = board.addComponent<game::Market_Pose>();
    // Two motions move the same board from the same pose: the Wrong trigger shakes it and the Big
    // flag grows it.
    motion(board, tb.Anim, Motion::Shake, "Wrong", "", 16.0f, 0.5f, 10.0f);
    motion(board, tb.Anim, Motion::Grow, "", "Big", 0.15f);
    tb.WrongSfx = sfx(tbHost, "Wrong", "market/audio/wrong.wav", 0.4);
    auto& back = L.rect(board, "Back", "TimeBoardBack", 0);
    back.addComponent<eng::Image>().setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
    back.getComponent<eng::Image>()->setColor(L["TimeBoardBack"].colorOr(palette::paper));
    auto& ring = L.rect(board, "Ring", "TimeBoardRing", 0);
    tb.Circle = ring.addComponent<eng::Image>();
    tb.Circle->setFillMethod(eng::Image::FillMethod::Radial360).setRingThickness(16).setRaycastTarget(false);
    // The extra ring is not switched off on its own here; it stays out of sight at first because
    // the whole board starts inactive.
    auto& extra = L.rect(board, "Extra", "TimeBoardExtra", 0);
    tb._extraTimeObj = extra;
    tb.ExtraAnim = extra.addComponent<game::Market_Pose>();
    motion(extra, tb.ExtraAnim, Motion::Hide, "", "Hide", 0.0f);
    tb.ExtraCircle = extra.addComponent<eng::Image>();
    tb.ExtraCircle->setFillMethod(eng::Image::FillMethod::Radial360).setRingThickness(10).setRaycastTarget(false);
    tb.ExtraCircle->setColor(L["TimeBoardExtra"].colorOr(eng::Color::white()));
    auto& faceObj = L.rect(board, "Face", "TimeBoardFace", 0);
    tb.IconImage = faceObj.addComponent<eng::Image>();
    tb.IconImage->setRaycastTarget(false);
    tb.FaceAnim = faceObj.addComponent<game::Market_Pose>();
    // Low patience: the face shakes, faster as the patience runs out ("Speed" 1..5).
    motion(faceObj, tb.FaceAnim, Motion::Shake, "", "Dance", 5.0f, 0.0f, 1.6f).SpeedFloat = "Speed";
    for (int i = 0; i < 3; ++i) {
        auto& slot = L.rect(board, "Want" + std::to_string(i), "TimeBoardWant", i);
        // ItemIconObjs and ItemIconImages are parallel lists: index 1 in both is Want1, so an
        // entry added to one needs its partner in the other.
        tb.ItemIconObjs.emplace_back(slot);
        tb.ItemIconImages.emplace_back(slot.addComponent<eng::Image>());
        tb.ItemIconImages.back()->setRaycastTarget(false);
    }
    board.setActive(false);
    // buildMarketScene reads cm.TimeBoard right after the HUD is built to set CustomerOutPos, so
    // it has to be filled by then.
    cm.TimeBoard = tb;
}

// Name boards and price labels live above the HUD.
void buildInfosAndPrices(game::Market& m, eng::GameObject& canvas, const ui::LayoutPage& L) {
    auto& infosHost = makeFill(canvas, "ItemInfos");
    auto& infos = infosHost.addComponent<game::Market_UI_ItemInfos>();
    const ui::LayoutBox& rootBox = L["ItemInfoRoot"];
    // Both boards start on the same ItemInfoBoard box, index 0. Rect keeps each board's own
    // transform, so they can be placed separately.
    for (int i = 0; i < 2; ++i) {
        auto& bObj = L.rect(infosHost, "Board" + std::to_string(i), "ItemInfoBoard", 0);
        auto& b = infosHost.addComponent<game::Market_UI_ItemInfos_Board>();
        auto& root = L.rect(bObj, "Root", "ItemInfoRoot", 0);
        addPanel(root, rootBox.fillOr(palette::night), rootBox.radius).setRaycastTarget(false);
        b._text = L.label(root, "Name", "ItemInfoName", 0);
        b.Root = root;
        b.Rect = eng::RectTransform::of(bObj);
        b.Anim = bObj.addComponent<game::Market_Pose>();
        // The pose sits on bObj, which stays active when its Root child is hidden. The shrink
        // lasts 0.05 longer than HideTime, so it can't run out before HideTime has passed.
        motion(bObj, b.Anim, Motion::Shrink, "Deactive", "", 0.0f, game::Market_UI_ItemInfos_Board::HideTime + 0.05f);
        root.setActive(false);
        infos.Boards.emplace_back(b);
    }
    m.ItemInfos = infos;
    auto& logHost = makeFill(canvas, "PriceLogger");
    auto& logger = logHost.addComponent<game::Market_PriceLogger>();
    for (int i = 0; i < 6; ++i) {
        // Six labels are made once and kept in Items, all on the same PriceLabel box. Root and
        // Rect both belong to the label object, so switching Root off hides the text with it.
        auto& lObj = L.rect(logHost, "Label" + std::to_string(i), "PriceLabel", 0);
        auto& l = logHost.addComponent<game::Market_PriceLoggerItem>();
        l.Root = lObj;
        l.Rect = eng::RectTransform::of(lObj);
        l._priceText = L.label(lObj, "Text", "PriceText", 0);
        l._priceText->setBold(true);
        l.AddColor = L["PriceAdd"].colorOr(eng::Color::white());
        l.UseColor = L["PriceUse"].colorOr(palette::pomegranate);
        lObj.setActive(false);
        logger.Items.emplace_back(l);
    }
    m._priceLogger = logger;
}

} // namespace

MarketHud buildMarketHud(game::Market& m, eng::GameObject& canvas, game::Market_CustomerManager& cm, const ui::Layout& layout) {
    const ui::LayoutPage L(layout, "hud");
    MarketHud hud;
    auto& base = makeFill(canvas, "GamePlayUI");
    m._gamePlayBaseUI = base;
    buildTimerAndCoins(m, base, L);

    auto& left = L.button(base, "WalkLeft");
    auto& right = L.button(base, "WalkRight");
    m._walkLeftButton = left;
    m._walkRightButton = right;
    hud.walkLeft = left.gameObject();
    hud.walkRight = right.gameObject();
    // This Ref is a copy, so m.seller must be set before the HUD is built; assigning it later
    // would not reach these buttons. Press and release are bound separately, so the seller hears
    // both the start and the end of a hold.
    eng::Ref<game::Market_Seller> seller = m.seller;
    (void)left.onPress.subscribe(base, eng::bind(seller, &game::Market_Seller::OnClickLeft_Down));
    (void)left.onRelease.subscribe(base, eng::bind(seller, &game::Market_Seller::OnClickLeft_Up));
    (void)right.onPress.subscribe(base, eng::bind(seller, &game::Market_Seller::OnClickRight_Down));
    (void)right.onRelease.subscribe(base, eng::bind(seller, &game::Market_Seller::OnClickRight_Up));

    buildBagPanel(m, base, L);
    buildTimeBoard(base, cm, L);
    // Takes the whole layout because it opens its own page, pause, instead of hud.
    hud.pause = buildMarketPausePage(base, layout);
    buildInfosAndPrices(m, canvas, L);
    return hud;
}

} // namespace content::market
