/*
 * Fills the shop scene with what serving customers needs: the manager, the walking figures, the
 * board that shows a customer's list, the coins he pays with and the touch area where he stands.
 * The manager is the hub: it receives the pace, the positions, the customers, the board and the
 * coins, and is itself handed to the market at the end. Figures, board and coins each have a pose
 * component, and the motions attached here are tied to names such as "Angry", "Deactive" and
 * "Click" on that pose.
 */
#include "scenes/market/MarketCustomers.h"

#include <string>
#include <vector>

#include "scenes/market/MarketParts.h"
#include "scenes/market/MarketShop.h"
#include "scenes/market/MarketKit.h"
#include "scenes/ui/UiKit.h"
#include "engine/core/Transform.h"
#include "engine/world/BoxCollider2D.h"
#include "game/dialogue/NpcVoice.h"
#include "game/market/Market.h"
#include "game/market/Market_Coin.h"
#include "game/market/Market_Customer.h"
#include "game/market/Market_CustomerInfo.h"
#include "engine/core/Log.h"
#include "game/frame/ShopDayTwist.h"
#include "game/market/Market_CustomerManager.h"
#include "game/market/Market_Pose.h"
#include "game/market/Market_UI_BagControl.h"

namespace content::market {

using eng::Color;
using eng::SpriteShape;
using eng::Vec2;
using namespace content::ui;

MarketCustomers buildMarketCustomers(eng::GameObject& root, eng::GameObject& world, game::Market& market) {
    auto& cmObj = root.createChild("Customers");
    auto& cm = cmObj.addComponent<game::Market_CustomerManager>();
    // The pace has to be loaded before the customers are built, because each one copies its
    // WalkSpeed in the loop below.
    cm.Pace = game::Market_Pace::Load();
    // A day the story made unlike the others: taken once, by this day.
    if (const std::optional<game::ShopDayTwist> day = game::ShopDayTwist::Take()) {
        // Both values are written just on such a day; on an ordinary one the manager keeps its own
        // defaults. Patience is a factor, so 0.5 would mean half the usual patience, while
        // ExtraGoods is a number added.
        cm.DayPatience = day->Patience;
        cm.ExtraGoods = day->ExtraGoods;
        eng::Log::info("market: a day unlike the others (patience x" + std::to_string(day->Patience) + ", " +
                       std::to_string(day->ExtraGoods) + " more goods a customer)");
    }
    cm.spawnPos = &world.createChild("Door");
    // The door and the buying place share the floor height, so the way between them is level.
    cm.spawnPos->transform().setPosition({kDoorX, kFloorY, 0});
    cm.buyPos = &world.createChild("BuyPos");
    cm.buyPos->transform().setPosition({kBuyX, kFloorY, 0});
    cm.LeaveSfx = sfx(cmObj, "Leave", "market/audio/leave.wav", 0.72);
    cm.payMoneyPos = &world.createChild("PayPos");
    cm.payMoneyPos->transform().setPosition({8.0f, -1.2f, 0});
    struct Who {
        const char* name;
        const char* face;
        const char* voice;
        FigureStyle style;
    };
    // The order of the rows matters: the last row becomes cm.Farid, whatever its name. Add a new
    // ordinary customer above it, or that customer takes the place and Farid joins the common
    // list.
    std::vector<Who> who = {
        {"Maryam", "maryam", "npc_high", {Color::hex(0xF0C8A0), Color::hex(0x32407A), Color::hex(0x6A4C93), Color::hex(0x2B2B40), 2.4f, false, true, false}},
        {"Hassan", "hassan", "npc_low", {Color::hex(0xC8946A), Color::hex(0x3A2A1E), Color::hex(0x3C8D5A), Color::hex(0x4A3A2A), 2.7f, false, false, true}},
        {"Zahra", "zahra", "npc_high", {Color::hex(0xF2C9A8), Color::hex(0x8E2A4A), Color::hex(0xE07A5F), Color::hex(0x3D405B), 2.3f, false, true, false}},
        {"AghaReza", "agha", "npc_low", {Color::hex(0xD7A784), Color::hex(0xD8D8D8), Color::hex(0x5D6D7E), Color::hex(0x2C3E50), 2.6f, false, false, true}},
        // Khanom Ahmadi, the guided day's customer, as her conversations draw her.
        {"Ahmadi", "ahmadi", "npc_high", styleOf("dialogue/avatars/Customer01", {Color::hex(0xEDC19A), Color::hex(0x24345A), Color::hex(0x7A3E6B), Color::hex(0x2B2B40), 2.4f, false, true, false})},
        {"Farid", "farid", "npc_low", {Color::hex(0xDDAE88), Color::hex(0x27724F), Color::hex(0xF2A93B), Color::hex(0x1B2A41), 2.5f, false, false, false}},
    };
    for (std::size_t i = 0; i < who.size(); ++i) {
        auto& f = world.createChild(who[i].name);
        // Customers start together at the door, standing on the same point.
        f.transform().setPosition({kDoorX, kFloorY, 0});
        auto& c = f.addComponent<game::Market_Customer>();
        c.Anim = makeFigure(f, who[i].style, 24);
        c.AngrySfx = sfx(f, "Angry", "market/audio/angry.wav", 0.5);
        // Out of patience: two red marks over the head, shaking until he is gone.
        auto& anger = f.createChild("Anger");
        // Placed by the figure's own height, so the marks clear tall and short heads alike: for a
        // height of 2.7 they sit at 2.95 above the floor point. As a child of the figure they move
        // with it.
        anger.transform().setLocalPosition({0.45f, who[i].style.height + 0.25f, 0});
        for (int m = 0; m < 2; ++m) {
            // Each pass draws one exclamation mark, a bar with a dot below it. The second stands
            // 0.22 to the right, which leaves a gap of 0.10 between bars 0.12 wide.
            const float mx = 0.22f * static_cast<float>(m);
            makeShape(anger, "Bar", SpriteShape::RoundedRectangle, {mx, 0.12f, 0}, {0.12f, 0.36f}, palette::pomegranate, 40);
            makeShape(anger, "Dot", SpriteShape::Circle, {mx, -0.16f, 0}, {0.13f, 0.13f}, palette::pomegranate, 40);
        }
        motion(anger, c.Anim, Motion::Show, "", "Angry", 0.0f);
        motion(anger, c.Anim, Motion::Shake, "", "Angry", 0.05f, 0.0f, 7.0f);
        // The face has its own column because the picture's file name can differ from the display
        // name, as with AghaReza and agha.
        c.IconSprite = std::string("market/faces/") + who[i].face + ".png";
        c.DisplayName = who[i].name;
        c.Speed = cm.Pace->WalkSpeed;
        auto& v = f.addComponent<game::NpcVoice>();
        addVoices(v, who[i].voice);
        c.MyVoice = v;
        // With the six rows above, four customers go to the common list, while Ahmadi and Farid
        // are kept apart in fields of their own. Ahmadi is found by name, so renaming her row
        // would put her among the common customers.
        if (i + 1 == who.size()) cm.Farid = c;
        else if (std::string(who[i].name) == "Ahmadi") cm.TutorialCustomer = c;
        else cm.Customers.emplace_back(c);
    }
    // The list board over the counter.
    auto& infoHost = world.createChild("ListBoard");
    // The component and its pose stay on the host while the visible parts hang under Board, so
    // shrinking or hiding the board does not stop them.
    auto& info = infoHost.addComponent<game::Market_CustomerInfo>();
    auto& infoBoard = infoHost.createChild("Board");
    // To the customer's left, its tail towards him: the whole bubble is seen with the seller at the middle stops.
    infoBoard.transform().setPosition({kBuyX - 1.6f, 1.0f, 0});
    makeShape(infoBoard, "Bubble", SpriteShape::RoundedRectangle, {0, 0, 0}, {3.6f, 1.5f}, palette::paper, 70).setCornerRadius(0.5f);
    // The two circles lead down to the customer: the board's centre is 1.6 left of kBuyX, so the
    // tail lands at kBuyX - 0.15 and the smaller tip at kBuyX + 0.15.
    makeShape(infoBoard, "Tail", SpriteShape::Circle, {1.45f, -0.8f, 0}, {0.4f, 0.4f}, palette::paper, 70);
    makeShape(infoBoard, "TailTip", SpriteShape::Circle, {1.75f, -1.1f, 0}, {0.22f, 0.22f}, palette::paper, 70);
    info.Board = infoBoard;
    info.Anim = infoHost.addComponent<game::Market_Pose>();
    // The time is derived from HideTime, so a change there carries over to the shrink, which keeps
    // its margin of 0.05.
    motion(infoBoard, info.Anim, Motion::Shrink, "Deactive", "", 0.0f, game::Market_CustomerInfo::HideTime + 0.05f);
    for (int i = 0; i < 3; ++i) {
        auto& slot = infoBoard.createChild("Slot" + std::to_string(i));
        // The slots sit at x -1.1, 0 and 1.1. Pictures 1.0 wide leave 0.1 between them and 0.2 to
        // the bubble's edge, so a fourth slot would need a wider bubble.
        slot.transform().setLocalPosition({-1.1f + 1.1f * static_cast<float>(i), 0, 0});
        // Five lists grow together here, one entry a pass, so the same index means the same slot
        // in each of them. Skipping an entry in one list would shift its later slots.
        info.ItemObjs.emplace_back(slot);
        info.SpriteShadows.emplace_back(makeShape(slot, "Shadow", SpriteShape::Image, {0.05f, -0.05f, 0}, {1.0f, 1.0f}, Color(0, 0, 0, 0.25f), 71));
        info.Sprites.emplace_back(makeShape(slot, "Pic", SpriteShape::Image, {0, 0, 0}, {1.0f, 1.0f}, Color::white(), 72));
        auto& tick = makeShape(slot, "Tick", SpriteShape::Circle, {0.35f, -0.35f, 0}, {0.45f, 0.45f}, Color::hex(0x2E9E3F), 73);
        // Tick and cross share one place and one drawing order, so a slot should show one of them
        // at a time.
        auto& cross = makeShape(slot, "Cross", SpriteShape::Circle, {0.35f, -0.35f, 0}, {0.45f, 0.45f}, palette::pomegranate, 73);
        info.ItemChecks.emplace_back(tick.gameObject());
        info.WrongChecks.emplace_back(cross.gameObject());
    }
    cm.CustomerInfo = info;
    // Paying coins on the counter and the customer's spot.
    for (int i = 0; i < 3; ++i) {
        auto& coinObj = world.createChild("PayCoin" + std::to_string(i));
        // The coins lie at x 7.4, 8.0 and 8.6, which puts the middle one at PayPos.
        coinObj.transform().setPosition({7.4f + 0.6f * static_cast<float>(i), -1.3f, 0});
        auto& pic = makePicture(coinObj, "Pic", "economy/coin.png", {0, 0, 0}, {0.8f, 0.8f}, 80);
        coinObj.addComponent<eng::BoxCollider2D>(Vec2{1.0f, 1.0f});
        auto& coin = coinObj.addComponent<game::Market_Coin>();
        coin.Anim = coinObj.addComponent<game::Market_Pose>();
        coin._sfx = sfx(coinObj, "Sfx", "market/audio/coin.wav", 0.36);
        // The motion moves the picture alone; the collider belongs to the coin object and stays on
        // the counter.
        motion(pic.gameObject(), coin.Anim, Motion::Rise, "Click", "", 0.9f, 0.45f);
        cm.Coins.emplace_back(coin);
    }
    auto& spot = world.createChild("CustomerSpot");
    spot.transform().setPosition({kBuyX, -2.6f, 0});
    // The spot has no picture, just a touch area 1.8 wide that reaches from y -4.1 to -1.1 around
    // the place where the customer stands.
    spot.addComponent<eng::BoxCollider2D>(Vec2{1.8f, 3.0f});
    auto& spotButton = spot.addComponent<game::Market_UI_BagControl_CustomerButton>();
    market.customerManager = cm;

    // The spot's button is not connected to anything here, so it is returned beside the manager
    // for the caller to use.
    return {cm, spotButton};
}

} // namespace content::market
