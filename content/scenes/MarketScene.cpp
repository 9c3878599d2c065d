/*
 * Builds the market level in code: backdrop, goods, bags, seller, customers, shop parts, camera,
 * HUD and pages. The helpers create objects and link components by assigning public fields; looks
 * move through Market_PoseMotion components that follow a Market_Pose by the name of a trigger or
 * flag. buildMarketScene sets the order: the controller comes first, the HUD reads the seller
 * already stored in it, and the tutorial comes last because it finds its objects by name. Object
 * names, table positions and shared coordinates are therefore links between the steps and must
 * change together.
 */
#include "content/scenes/MarketScene.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "content/ui/MarketKit.h"
#include "content/ui/UiKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "game/dialogue/ConversationData.h"
#include "game/dialogue/NpcVoice.h"
#include "game/dialogue/PlayerVoice.h"
#include "game/market/Bag.h"
#include "game/market/Character.h"
#include "game/market/Market.h"
#include "game/market/Market_Camera.h"
#include "game/market/Market_CharacterMovement.h"
#include "game/market/Market_Coin.h"
#include "game/market/Market_CoinBoard.h"
#include "game/market/Market_Customer.h"
#include "game/market/Market_CustomerInfo.h"
#include "game/market/Market_CustomerManager.h"
#include "game/market/Market_GameTimer.h"
#include "game/market/Market_Item.h"
#include "game/market/Market_Items.h"
#include "game/market/Market_Pose.h"
#include "game/market/Market_PoseMotion.h"
#include "game/market/Market_PriceLogger.h"
#include "game/market/Market_Seller.h"
#include "game/market/Market_SellerStops.h"
#include "game/market/Market_TimeBoard.h"
#include "game/market/Market_Trash.h"
#include "game/market/Market_Tutorial.h"
#include "game/market/Market_TutorialBlackPage.h"
#include "game/market/Market_UI_BagControl.h"
#include "game/market/Market_UI_BagInfo.h"
#include "game/market/Market_UI_BagInfoItem.h"
#include "game/market/Market_UI_GameOver.h"
#include "game/market/Market_UI_ItemInfos.h"
#include "game/market/Market_UI_StartGame.h"
#include "game/market/Market_UI_StartGame_Boosters.h"
#include "game/market/Market_UI_StartGame_UpgradeItems.h"
#include "game/market/Market_UI_StartGame_UpgradeMarket.h"
#include "game/market/Market_Upgrades.h"
#include "game/market/Marker_PauseSystem.h"
#include "game/market/ThrowableObject.h"
#include "game/ui/AudioManager.h"

namespace content {

using eng::Color;
using eng::SpriteShape;
using eng::Vec2;
using eng::Vec3;
using namespace content::ui;

namespace {

// The shop's authored layout (world units, y up).
constexpr float kFloorY = -4.0f;
// A little above the customers' floor line. The counter covers y -4.15 to -1.85 at order 50, in
// front of the seller's figure at 20, so only the part of him above -1.85 is seen while he is
// behind it.
constexpr float kSellerY = -3.3f;
// Just past the counter's right end at 8.6 and the seller's limit at 8.5. The buying place, the
// customer's touch area, the list board and the give hint are all placed from this value. The
// paying coins and the pay position have their own numbers near 8 and must be moved by hand.
constexpr float kBuyX = 9.0f;
// Shared by the door picture, the spawn point and the customers' first position, so that they come
// out of the door that is drawn.
constexpr float kDoorX = 13.6f;

// The file field serves twice: it picks the picture and it names the good's object in the world.
// It has to be unique, and the tutorial looks for "apple" by this name.
struct GoodDef {
    const char* file;
    const char* name; // logical Persian
};
// The position in this table has a meaning. Entries 0 to 6 fill the lower shelf and 7 to 13 the
// upper one, while 8 to 13 are sold as upgrades in the order of kUpgradePrices. So rice, entry 8,
// costs 150 and cookies, entry 13, cost 1200. Moving an entry changes where it stands and whether
// it has to be bought.
constexpr std::array<GoodDef, 14> kGoods{{{"apple", "سیب"},     {"bread", "نان"},     {"milk", "شیر"},
                                          {"eggs", "تخم‌مرغ"},  {"cheese", "پنیر"},   {"tomato", "گوجه"},
                                          {"soda", "نوشابه"},   {"tea", "چای"},       {"rice", "برنج"},
                                          {"carrot", "هویج"},   {"fish", "ماهی"},     {"melon", "هندوانه"},
                                          {"honey", "عسل"},     {"cookies", "کلوچه"}}};
// One price for each good from index 8 on: 8 + 6 = 14, the size of kGoods. A seventh price would
// make buildGoods read past the end of its list, so both tables have to grow together.
constexpr std::array<int, 6> kUpgradePrices{150, 250, 400, 600, 850, 1200};

std::string goodPng(const GoodDef& g) { return std::string("market/goods/") + g.file + ".png"; }

// Gives each line of a voice component two alternative clips. The list is sized and validated
// before the loop, because the loop builds file names from the entries' names: speaker "seller"
// and a line named UpgradeMarket give "audio/voices/seller_UpgradeMarket_0.wav" and the same with
// _1. Any type with Dialogues, VoiceTypeCount, Validate and Editor_SetClicp fits; the player's and
// the customers' voices both use it.
template <class Voice>
void addVoices(Voice& v, const std::string& speaker) {
    v.Dialogues.resize(Voice::VoiceTypeCount);
    v.Validate();
    for (auto& d : v.Dialogues) {
        std::vector<eng::AudioClipPtr> clips;
        for (int alt = 0; alt < 2; ++alt)
            clips.push_back(eng::AudioClip::Create("audio/voices/" + speaker + "_" + d.Name + "_" + std::to_string(alt) + ".wav", 0.6));
        // Called while the loop walks over Dialogues, so this call must not add or remove entries
        // there.
        v.Editor_SetClicp(d.Name, clips);
    }
}

// Puts a silent source on a child of its own, so one object can own several sounds. It does not
// play on awake; the component that stores the source decides when it is heard. The "Sfx" group
// has to exist in the mixer under this exact name.
eng::AudioSource& sfx(eng::GameObject& parent, const std::string& name, const std::string& clip, double length) {
    auto& g = parent.createChild(name);
    auto& s = g.addComponent<eng::AudioSource>(eng::AudioClip::Create(clip, length));
    s.setPlayOnAwake(false);
    s.setOutputMixerGroup("Sfx");
    return s;
}

using Motion = game::Market_PoseMotion::Motion;

// Draws one pose parameter as a movement of `g` (see Market_PoseMotion).
game::Market_PoseMotion& motion(eng::GameObject& g, const eng::Ref<game::Market_Pose>& pose, Motion kind, const std::string& trigger,
                                const std::string& flag, float amplitude, float duration = 0.4f, float frequency = 8.0f) {
    // The pose is copied into the component here, so the caller must have assigned it before this
    // call; a reference filled in later would not reach the motion. Each call in this file names
    // either a trigger or a flag and leaves the other blank. The names must match what the owner
    // of the pose sets. The component is returned so that a caller can add a rarer setting, as the
    // customer's face does with SpeedFloat.
    auto& m = g.addComponent<game::Market_PoseMotion>();
    m.Pose = pose;
    m.Kind = kind;
    m.Trigger = trigger;
    m.Bool = flag;
    m.Amplitude = amplitude;
    m.Duration = duration;
    m.Frequency = frequency;
    return m;
}

template <class Fn>
void onClick(eng::Button& b, eng::GameObject& owner, Fn fn) {
    (void)b.onClick.subscribe(owner, fn);
}

struct Built {
    game::Market* market = nullptr;
    eng::GameObject* world = nullptr;
    eng::GameObject* canvas = nullptr;
};

// Depth comes from the sorting numbers and not from the order of creation: the back of the shelves
// is made after the boards but at -95 lies behind their -90. The whole backdrop stays below zero,
// so goods at 10 and figures from 20 on are drawn in front of it.
void buildBackdrop(eng::GameObject& world) {
    // Tall enough for the zoomed-out view of a narrow screen.
    makeShape(world, "Wall", SpriteShape::Rectangle, {0, 3.5f, 0}, {34, 15}, Color::hex(0xF3D9A4), -100);
    makeShape(world, "Cornice", SpriteShape::Rectangle, {0, 7.4f, 0}, {34, 0.5f}, Color::hex(0xD9B27A), -99);
    for (int i = 0; i < 12; ++i) // tiles along the wall's foot
        makeShape(world, "Tile", SpriteShape::Rectangle, {-15.0f + 2.8f * static_cast<float>(i), -2.4f, 0}, {2.6f, 0.6f},
                  i % 2 != 0 ? palette::turquoise : Color::hex(0x2C7DA0), -99);
    // Covers y -12.1 to -3.9. The wall ends at -4, so the two overlap by 0.1 and no gap opens
    // between them; the floor's higher order hides the seam.
    makeShape(world, "Floor", SpriteShape::Rectangle, {0, -8.0f, 0}, {34, 8.2f}, Color::hex(0x9C6B45), -98);
    // The door on the right, where customers come from.
    makeShape(world, "DoorFrame", SpriteShape::RoundedRectangle, {kDoorX, -1.4f, 0}, {2.6f, 5.4f}, palette::frame, -97);
    makeShape(world, "Door", SpriteShape::RoundedRectangle, {kDoorX, -1.5f, 0}, {2.1f, 5.0f}, Color::hex(0x6FB3C9), -96);
    makeShape(world, "Window", SpriteShape::RoundedRectangle, {-2.0f, 4.4f, 0}, {5.0f, 1.6f}, Color::hex(0xBFE6F0), -97);
    // Shelves for the goods.
    for (float y : {0.55f, 2.35f})
        makeShape(world, "Shelf", SpriteShape::RoundedRectangle, {-3.0f, y, 0}, {11.6f, 0.28f}, Color::hex(0x7A4A2A), -90);
    makeShape(world, "ShelfBack", SpriteShape::RoundedRectangle, {-3.0f, 1.9f, 0}, {12.0f, 3.8f}, Color::hex(0xE2B97A), -95);
}

// Goods: eight on sale from the start, six more with the upgrades.
void buildGoods(eng::GameObject& world, game::Market_Items& items) {
    // Keeps the goods in table order, because the upgrades below pick them by index.
    std::vector<eng::Ref<game::Market_Item>> all;
    for (std::size_t i = 0; i < kGoods.size(); ++i) {
        // Seven columns 1.5 apart, from -7.5 to 1.5. Entry 7, tea, starts again at the first
        // column but on the upper shelf. The seller's stops in buildMarketScene repeat these seven
        // x values, so a change here needs the same change there.
        const float x = -7.5f + 1.5f * static_cast<float>(i % 7);
        const float y = i < 7 ? 1.2f : 3.0f;
        auto& g = world.createChild(kGoods[i].file);
        g.transform().setPosition({x, y, 0});
        auto& pic = g.addComponent<eng::SpriteRenderer>(goodPng(kGoods[i]), Vec2{1.1f, 1.1f});
        pic.setSortingOrder(10);
        // A bit larger than the 1.1 picture to make touching easier, yet below the 1.5 between
        // columns: neighbouring touch areas stay 0.3 apart.
        g.addComponent<eng::BoxCollider2D>(Vec2{1.2f, 1.2f});
        auto& item = g.addComponent<game::Market_Item>();
        item.FarsiName = kGoods[i].name;
        item.IconSprite = goodPng(kGoods[i]);
        item.Sprite = pic;
        item.SfxClip = eng::AudioClip::Create("market/audio/item_in.wav", 0.16);
        all.emplace_back(item);
    }
    // Upgrade u sells good 8 + u, which leaves the first eight on sale without payment. For u = 0
    // that is rice at 150, for u = 5 cookies at 1200. Items is a list, but each upgrade here holds
    // a single good.
    for (std::size_t u = 0; u < kUpgradePrices.size(); ++u) {
        game::Market_Items::Upgrade up;
        up.Items = {all[8 + u]};
        up.Price = kUpgradePrices[u];
        up._clip = eng::AudioClip::Create("audio/voices/seller_UpgradeMarket_0.wav", 0.6);
        items.Upgrades.push_back(up);
    }
    // Has to follow both loops, so that it runs on the complete list of upgrades.
    items.Validate();
}

// A paper bag marked with as many dots as goods it holds; it pops when taken
// and jiggles with its shelf.
game::Bag& buildBag(eng::GameObject& parent, int size, float x, const eng::Ref<game::Market_Pose>& shelfPose) {
    // The size runs from 0 to 2 and indexes both tables without a check. A bag of size 1 costs 9,
    // is drawn at 0.9 scale and holds two goods.
    static constexpr std::array<int, 3> kPrice{6, 9, 12};
    static constexpr std::array<float, 3> kScale{0.7f, 0.9f, 1.1f};
    auto& g = parent.createChild("Bag" + std::to_string(size + 1));
    // The paper is as high as its scale, so adding half of it keeps the lower edge at -1.15 for
    // every size. That is the top of the shelf board, which is centred at -1.3 and 0.3 high. The
    // smallest bag, for example, is centred at -0.8.
    g.transform().setPosition({x, -1.15f + 0.5f * kScale[static_cast<std::size_t>(size)], 0});
    const float s = kScale[static_cast<std::size_t>(size)];
    // Two nested objects, because two movements can overlap: the bag's own pose pops the outer one
    // while the shelf's pose shakes the inner one. With both on a single object they would work on
    // the same transform.
    auto& look = g.createChild("Look");
    auto& jiggle = look.createChild("Jiggle");
    makeShape(jiggle, "Paper", SpriteShape::RoundedRectangle, {0, 0, 0}, {0.8f * s, 1.0f * s}, Color::hex(0xC9A06A), 12);
    makeShape(jiggle, "Fold", SpriteShape::Rectangle, {0, 0.45f * s, 0}, {0.8f * s, 0.12f * s}, Color::hex(0xA97F4C), 13);
    // Draws size + 1 dots centred on the bag, 0.2 apart: the largest gets them at x -0.2, 0 and
    // 0.2, the smallest a single one at 0.
    for (int d = 0; d <= size; ++d)
        makeShape(jiggle, "Mark" + std::to_string(d), SpriteShape::Circle,
                  {(static_cast<float>(d) - 0.5f * static_cast<float>(size)) * 0.2f, -0.08f * s, 0}, {0.14f, 0.14f},
                  Color::hex(0x5A3A1E), 14);
    // The same width for each size, because the bags stand only 0.7 apart. The largest paper is
    // 0.88 wide and reaches beyond its own touch area, but the areas themselves do not overlap.
    g.addComponent<eng::BoxCollider2D>(Vec2{0.6f, 1.6f});
    auto& bag = g.addComponent<game::Bag>();
    // The cast relies on BagType counting from 0 in the order small, medium, big.
    bag.Type = static_cast<game::Bag::BagType>(size);
    bag.Capacity = size + 1;
    bag.Number = size + 1;
    bag.Price = kPrice[static_cast<std::size_t>(size)];
    bag.Anim = g.addComponent<game::Market_Pose>();
    bag._sfx = sfx(g, "Sfx", "market/audio/bag_take.wav", 0.23);
    motion(look, bag.Anim, Motion::Pop, "Dance", "", 0.3f, 0.35f);
    motion(jiggle, shelfPose, Motion::Shake, "Dance", "", 0.09f, 0.6f, 9.0f);
    return bag;
}

// Returns a recipe and not an object: the bag is put together when the prefab is run on a new
// object. The size is captured by value because this function has returned by then.
eng::Prefab thrownBag(int size) {
    return [size](eng::GameObject& g) {
        // Gives 0.7, 0.9 and 1.1, the same scales as the table in buildBag, so a thrown bag looks
        // as big as the one taken from the shelf. Change both together. Order 60 draws it in front
        // of the counter at 50 to 52.
        const float s = 0.7f + 0.2f * static_cast<float>(size);
        g.addComponent<eng::SpriteRenderer>(SpriteShape::RoundedRectangle, Vec2{0.8f * s, 1.0f * s}, Color::hex(0xC9A06A))
            .setSortingOrder(60);
        auto& t = g.addComponent<game::ThrowableObject>();
        t.speed = 9.0f;
        t.arcHeight = 1.6f;
    };
}

} // namespace
} // namespace content

namespace content {
namespace {

eng::GameObject& hudPanel(eng::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    return makeFramedPanel(parent, name, anchor, pos, size);
}

// Builds what is on screen during a day and stores each part in the market or the customer
// manager. The seller must already be in m.seller, since the walking buttons are bound to him
// here. The names GamePlayUI, WalkLeft, WalkRight and Pause are looked up later by the tutorial.
// Two links to world objects are left to buildMarketScene, which makes them after this call.
void buildHud(game::Market& m, eng::GameObject& canvas, game::Market_CustomerManager& cm) {
    auto& base = makeFill(canvas, "GamePlayUI");
    m._gamePlayBaseUI = base;
    // Timer and coin board.
    auto& timerPanel = hudPanel(base, "Timer", {0.5f, 1.0f}, {0, -12}, {200, 70});
    auto& timer = base.addComponent<game::Market_GameTimer>();
    timer._timer = makeLabel(timerPanel, "Text", "", 40, palette::ink, {0.5f, 0.5f}, {0, 0}, {190, 60});
    timer.Pulse = timerPanel;
    timer.NormalColor = palette::ink;
    timer.CountdownColor = palette::pomegranate;
    m._timer = timer;
    auto& coinPanel = hudPanel(base, "CoinBoard", {0.0f, 1.0f}, {16, -12}, {220, 70});
    auto& coinBoard = coinPanel.addComponent<game::Market_CoinBoard>();
    auto& coinIcon = makeRect(coinPanel, "Icon", {0.0f, 0.5f}, {12, 0}, {50, 50});
    coinIcon.addComponent<eng::Image>().setSprite("economy/coin.png").setRaycastTarget(false);
    coinBoard._coinText = makeLabel(coinPanel, "Text", "0", 38, palette::ink, {0.5f, 0.5f}, {24, 0}, {150, 60});
    coinBoard._normalColor = palette::ink;
    coinBoard._redColor = palette::pomegranate;
    // Decoration that stays hidden until the coin board switches it on through _doubleCoinObj. Its
    // panel takes no touches.
    auto& badge = makeRect(coinPanel, "x2", {1.0f, 0.0f}, {10, -10}, {60, 40});
    addPanel(badge, palette::saffron, 12).setRaycastTarget(false);
    makeLabel(badge, "t", "x2", 26, palette::ink, {0.5f, 0.5f}, {0, 0}, {60, 40});
    badge.setActive(false);
    coinBoard._doubleCoinObj = badge;

    // Walking buttons.
    auto& left = makeButton(base, "WalkLeft", "<", {0, 0}, {30, 30}, {150, 120}, palette::saffron, palette::ink);
    auto& right = makeButton(base, "WalkRight", ">", {0, 0}, {200, 30}, {150, 120}, palette::saffron, palette::ink);
    m._walkLeftButton = left;
    m._walkRightButton = right;
    // A copy of the reference as it is now: putting another seller into the market later would not
    // redirect these buttons. Press and release are bound separately because walking lasts as long
    // as the finger is down; without the release binding, no button event would tell him to stop.
    eng::Ref<game::Market_Seller> seller = m.seller;
    (void)left.onPress.subscribe(base, eng::bind(seller, &game::Market_Seller::OnClickLeft_Down));
    (void)left.onRelease.subscribe(base, eng::bind(seller, &game::Market_Seller::OnClickLeft_Up));
    (void)right.onPress.subscribe(base, eng::bind(seller, &game::Market_Seller::OnClickRight_Down));
    (void)right.onRelease.subscribe(base, eng::bind(seller, &game::Market_Seller::OnClickRight_Up));

    // Bag panel with three slots.
    // Beside the give button, clear of the walking buttons even on a 4:3 screen.
    auto& bagHost = makeRect(base, "BagInfo", {1.0f, 0.0f}, {-262, 20}, {336, 120});
    // The component sits on the host and hides only the panel inside it, so it remains active
    // while no bag is carried.
    auto& bagInfo = bagHost.addComponent<game::Market_UI_BagInfo>();
    auto& bagPanel = hudPanel(bagHost, "Panel", {0.5f, 0.5f}, {0, 0}, {336, 120});
    bagInfo.Panel = bagPanel;
    bagInfo.PivotAnim = bagPanel.addComponent<game::Market_Pose>();
    motion(bagPanel, bagInfo.PivotAnim, Motion::Shake, "Alert", "", 14.0f, 0.45f, 11.0f); // full: no room for more
    // Three slots, because the biggest bag holds three goods. They are centred at -106, 0 and 106
    // and are 96 wide, which leaves 10 between them. They enter _items from left to right, so the
    // index in that list is also the place on the panel.
    for (int i = 0; i < 3; ++i) {
        auto& slot = makeRect(bagPanel, "Slot" + std::to_string(i), {0.5f, 0.5f}, {-106.0f + 106.0f * static_cast<float>(i), 0}, {96, 96});
        auto& item = bagHost.addComponent<game::Market_UI_BagInfoItem>();
        item.Slot = slot;
        item.SlotRect = eng::RectTransform::of(slot);
        item.BackImage = addPanel(slot, Color::hex(0xC9A06A), 20);
        item.BackImage->setRaycastTarget(false);
        item.EmptyColor = Color::hex(0xC9A06A, 0.45f);
        item.FullColor = Color::hex(0xC9A06A);
        auto& icon = makeRect(slot, "Icon", {0.5f, 0.5f}, {0, 0}, {80, 80});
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

    // Give button.
    auto& controlHost = makeRect(base, "BagControl", {1.0f, 0.0f}, {-30, 30}, {220, 120});
    // Placed on the HUD base and not on its own Root, so hiding the give button does not switch
    // off the component that has to show it again.
    auto& control = base.addComponent<game::Market_UI_BagControl>();
    control.Root = controlHost;
    auto& give = makeButton(controlHost, "Give", fa("بده"), {0.5f, 0.5f}, {0, 0}, {220, 110});
    eng::Ref<game::Market> market(m);
    onClick(give, controlHost, eng::bind(market, &game::Market::OnGiveClick));
    control.GiveButton = give;
    m._bagControl = control;

    // The customer's board.
    auto& tbHost = makeRect(base, "TimeBoardHost", {1.0f, 1.0f}, {-130, -20}, {200, 200});
    auto& tb = tbHost.addComponent<game::Market_TimeBoard>();
    auto& board = makeFill(tbHost, "Board");
    tb.Board = board;
    tb.Anim = board.addComponent<game::Market_Pose>();
    // Both motions move the same board and follow the same pose, one by the trigger "Wrong" and
    // one by the flag "Big", so a mistake can shake the board while it is enlarged.
    motion(board, tb.Anim, Motion::Shake, "Wrong", "", 16.0f, 0.5f, 10.0f);
    motion(board, tb.Anim, Motion::Grow, "", "Big", 0.15f);
    tb.WrongSfx = sfx(tbHost, "Wrong", "market/audio/wrong.wav", 0.4);
    auto& back = makeRect(board, "Back", {0.5f, 0.5f}, {0, 0}, {170, 170});
    back.addComponent<eng::Image>().setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
    back.getComponent<eng::Image>()->setColor(palette::paper);
    auto& ring = makeRect(board, "Ring", {0.5f, 0.5f}, {0, 0}, {170, 170});
    // Lies on the rim of the paper disc of the same size and is filled as a part of the full
    // circle. The extra ring below is 200 wide and 10 thick, so its inner edge at radius 90 stays
    // clear of this one, which ends at 85.
    tb.Circle = ring.addComponent<eng::Image>();
    tb.Circle->setFillMethod(eng::Image::FillMethod::Radial360).setRingThickness(16).setRaycastTarget(false);
    auto& extra = makeRect(board, "Extra", {0.5f, 0.5f}, {0, 0}, {200, 200});
    tb._extraTimeObj = extra;
    tb.ExtraAnim = extra.addComponent<game::Market_Pose>();
    motion(extra, tb.ExtraAnim, Motion::Hide, "", "Hide", 0.0f);
    tb.ExtraCircle = extra.addComponent<eng::Image>();
    tb.ExtraCircle->setFillMethod(eng::Image::FillMethod::Radial360).setRingThickness(10).setRaycastTarget(false);
    tb.ExtraCircle->setColor(Color::hex(0x4FC3F7));
    auto& faceObj = makeRect(board, "Face", {0.5f, 0.5f}, {0, 0}, {120, 120});
    tb.IconImage = faceObj.addComponent<eng::Image>();
    tb.IconImage->setRaycastTarget(false);
    tb.FaceAnim = faceObj.addComponent<game::Market_Pose>();
    // Low patience: the face shakes, faster as the patience runs out ("Speed" 1..5).
    motion(faceObj, tb.FaceAnim, Motion::Shake, "", "Dance", 5.0f, 0.0f, 1.6f).SpeedFloat = "Speed";
    // The two lists run in parallel: entry i of ItemIconObjs and of ItemIconImages belong to the
    // same slot. Always add to both, or the pictures end up on the wrong places.
    for (int i = 0; i < 3; ++i) {
        auto& slot = makeRect(board, "Want" + std::to_string(i), {0.5f, 0.0f}, {-60.0f + 60.0f * static_cast<float>(i), -40}, {54, 54});
        tb.ItemIconObjs.emplace_back(slot);
        tb.ItemIconImages.emplace_back(slot.addComponent<eng::Image>());
        tb.ItemIconImages.back()->setRaycastTarget(false);
    }
    // Only the board is hidden. The component on the host stays active and can show it when a
    // customer is served.
    board.setActive(false);
    cm.TimeBoard = tb;

    // Pause button and page.
    auto& pauseHost = makeFill(base, "Pause");
    // Sits on a host that stays active, since both things it switches, the button and the page,
    // are children of it. The page is added after the other parts of the HUD, so it lies over
    // them.
    auto& pause = pauseHost.addComponent<game::Marker_PauseSystem>();
    // Next to the coin board: the customer's board on the right has the room it needs.
    auto& pauseButton = makeButton(pauseHost, "PauseButton", "II", {0.0f, 1.0f}, {252, -12}, {80, 70}, palette::frame);
    pause.PauseObj = pauseButton.gameObject();
    auto& page = makeFill(pauseHost, "Page");
    // Left as a touch target, unlike the ornaments: while the page is open, it keeps touches from
    // reaching the walking and give buttons behind it.
    addPanel(page, Color(0.04f, 0.03f, 0.06f, 0.6f), 0);
    auto& pagePanel = hudPanel(page, "Panel", {0.5f, 0.5f}, {0, 0}, {460, 340});
    makeLabel(pagePanel, "Title", fa("مکث"), 44, palette::ink, {0.5f, 1.0f}, {0, -22}, {400, 64});
    auto& resume = makeButton(pagePanel, "Resume", fa("ادامه"), {0.5f, 0.0f}, {0, 136}, {300, 76});
    auto& endDay = makeButton(pagePanel, "EndDay", fa("پایان روز"), {0.5f, 0.0f}, {0, 36}, {300, 76}, palette::pomegranate);
    pause.PageObj = page;
    eng::Ref<game::Marker_PauseSystem> p(pause);
    onClick(pauseButton, pauseHost, eng::bind(p, &game::Marker_PauseSystem::OnPauseClick));
    onClick(resume, pauseHost, eng::bind(p, &game::Marker_PauseSystem::OnResumeClick));
    onClick(endDay, pauseHost, eng::bind(p, &game::Marker_PauseSystem::OnEndClick));
    page.setActive(false);

    // Name boards and price labels live above the HUD.
    auto& infosHost = makeFill(canvas, "ItemInfos");
    auto& infos = infosHost.addComponent<game::Market_UI_ItemInfos>();
    for (int i = 0; i < 2; ++i) {
        // The outer rectangle is the one to be moved to a point on the screen. The visible plate
        // hangs 80 above it, so the name floats over the good instead of covering it.
        auto& bObj = makeRect(infosHost, "Board" + std::to_string(i), {0, 0}, {0, 0}, {220, 70});
        auto& b = infosHost.addComponent<game::Market_UI_ItemInfos_Board>();
        auto& root = makeRect(bObj, "Root", {0.5f, 0.5f}, {0, 80}, {220, 70});
        addPanel(root, palette::night, 18).setRaycastTarget(false);
        b._text = makeLabel(root, "Name", "", 36, Color::white(), {0.5f, 0.5f}, {0, 0}, {210, 60});
        b.Root = root;
        b.Rect = eng::RectTransform::of(bObj);
        b.Anim = bObj.addComponent<game::Market_Pose>();
        // The shrinking lasts 0.05 longer than HideTime. The plate is then still small when its
        // hiding time is up and does not jump back to full size for a frame. Keep the sum if
        // HideTime changes.
        motion(bObj, b.Anim, Motion::Shrink, "Deactive", "", 0.0f, game::Market_UI_ItemInfos_Board::HideTime + 0.05f);
        root.setActive(false);
        infos.Boards.emplace_back(b);
    }
    m.ItemInfos = infos;
    auto& logHost = makeFill(canvas, "PriceLogger");
    auto& logger = logHost.addComponent<game::Market_PriceLogger>();
    // The labels are created in advance and switched on when needed, so up to six prices can be on
    // screen at once.
    for (int i = 0; i < 6; ++i) {
        auto& lObj = makeRect(logHost, "Label" + std::to_string(i), {0, 0}, {0, 0}, {160, 50});
        auto& l = logHost.addComponent<game::Market_PriceLoggerItem>();
        l.Root = lObj;
        l.Rect = eng::RectTransform::of(lObj);
        l._priceText = makeLabel(lObj, "Text", "", 38, Color::white(), {0.5f, 0.5f}, {0, 0}, {160, 50});
        l._priceText->setBold(true);
        l.AddColor = Color::hex(0x2E9E3F);
        l.UseColor = palette::pomegranate;
        lObj.setActive(false);
        logger.Items.emplace_back(l);
    }
    m._priceLogger = logger;
}

} // namespace
} // namespace content

namespace content {
namespace {

// The component is on the host and only Root is hidden, so the page can open itself again. The
// main panel and the two upgrade panels are siblings below Root: hiding Root hides all three,
// while each can also be switched on its own.
void buildStartPage(game::Market& m, eng::GameObject& canvas) {
    auto& host = makeFill(canvas, "StartPage");
    auto& page = host.addComponent<game::Market_UI_StartGame>();
    auto& root = makeFill(host, "Root");
    page.Root = root;
    page.Anim = root.addComponent<game::Market_Pose>();
    auto& main = hudPanel(root, "Main", {0.5f, 0.5f}, {0, -10}, {560, 540});
    page._mainPage = main;
    makeLabel(main, "Title", fa("روز تازه در مغازه"), 46, palette::ink, {0.5f, 1.0f}, {0, -24}, {520, 64});
    auto& start = makeButton(main, "Start", fa("شروع روز"), {0.5f, 1.0f}, {0, -100}, {340, 90});
    auto& goods = makeButton(main, "UpgradeGoods", fa("کالاهای تازه"), {0.5f, 1.0f}, {-130, -212}, {240, 76}, palette::saffron, palette::ink);
    auto& shop = makeButton(main, "UpgradeShop", fa("ارتقای مغازه"), {0.5f, 1.0f}, {130, -212}, {240, 76}, palette::saffron, palette::ink);
    makeLabel(main, "BoostersTitle", fa("تقویت‌های امروز"), 26, palette::frame, {0.5f, 0.0f}, {0, 176}, {480, 36});
    page._startButton = start;
    eng::Ref<game::Market_UI_StartGame> pg(page);
    onClick(start, host, eng::bind(pg, &game::Market_UI_StartGame::OnStartClick));
    onClick(goods, host, eng::bind(pg, &game::Market_UI_StartGame::OnUpgradeItems));
    onClick(shop, host, eng::bind(pg, &game::Market_UI_StartGame::OnUpgradeMarket));
    // Boosters the day will use.
    // Each tile: the icon on the left, its count in a badge on the right, its value below.
    auto& boosters = makeRect(main, "Boosters", {0.5f, 0.0f}, {0, 28}, {480, 130});
    auto& row = boosters.addComponent<game::Market_UI_StartGame_Boosters>();
    // Each tile is a button with a second, smaller button on it. The icon takes no touches, so
    // pressing it counts as pressing the tile.
    for (int i = 0; i < 3; ++i) {
        auto& b = makeButton(boosters, "Booster" + std::to_string(i), "", {0.5f, 0.5f}, {-160.0f + 160.0f * static_cast<float>(i), 0}, {144, 124}, palette::paper);
        auto& bb = boosters.addComponent<game::Market_UI_StartGame_BoosterButton>();
        bb.Root = &b.gameObject();
        bb.BaseImage = b.gameObject().getComponent<eng::Image>();
        auto& icon = makeRect(b.gameObject(), "Icon", {0.0f, 1.0f}, {18, -12}, {66, 66});
        bb.Icon = icon.addComponent<eng::Image>();
        bb.Icon->setRaycastTarget(false);
        auto& count = makeRect(b.gameObject(), "Count", {1.0f, 1.0f}, {-10, -14}, {44, 44});
        bb.CountImage = count.addComponent<eng::Image>();
        bb.CountImage->setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
        bb.CountText = makeLabel(count, "n", "", 28, palette::ink, {0.5f, 0.5f}, {0, 0}, {44, 44});
        // The count badge ("+" when none is left) opens the currency shop where boosters are sold.
        bb.CountImage->setRaycastTarget(true);
        auto& more = count.addComponent<eng::Button>();
        more.setTargetGraphic(bb.CountImage.get());
        bb.ValueText = makeLabel(b.gameObject(), "v", "", 24, palette::ink, {0.5f, 0.0f}, {0, 8}, {128, 30});
        bb.BaseActiveColor = palette::paper;
        bb.BaseDeactiveColor = Color::hex(0xB8AFA0);
        eng::Ref<game::Market_UI_StartGame_BoosterButton> r(bb);
        // The whole tile calls OnInfoClick and the count badge calls OnBaseClick. Go by this
        // pairing, not by the method names, when changing what a press does.
        onClick(b, host, eng::bind(r, &game::Market_UI_StartGame_BoosterButton::OnInfoClick));
        onClick(more, host, eng::bind(r, &game::Market_UI_StartGame_BoosterButton::OnBaseClick));
        row.Buttons.emplace_back(bb);
    }

    // Goods upgrade panel.
    auto& itemsHost = makeFill(root, "UpgradeGoods");
    // Here the component's own object is the one that is switched off, so it does nothing until
    // the start page opens it through _itemUpgrade. It is deactivated at the end, after all its
    // children have been built and linked.
    auto& items = itemsHost.addComponent<game::Market_UI_StartGame_UpgradeItems>();
    // From the top: the good's name, what the upgrade does, its price; the buttons below.
    auto& ip = hudPanel(itemsHost, "Panel", {0.5f, 0.0f}, {0, 16}, {640, 270});
    items.Root = itemsHost;
    items.Parent = page;
    // This group and the "AllBought" label are the two states of the panel. The buy button is
    // inside the group and disappears with it, while the back button belongs to the panel and
    // remains, so the player can leave when nothing is left to buy.
    auto& offer = makeFill(ip, "Offer");
    items._selectPage = offer;
    items._nameText = makeLabel(offer, "Name", "", 40, palette::ink, {0.5f, 1.0f}, {0, -18}, {600, 54});
    makeLabel(offer, "Does", fa("کالای تازه روی قفسه؛ قیمت همه کالاها پنج درصد بالا می‌رود"), 26, palette::ink, {0.5f, 1.0f}, {0, -76},
              {600, 36});
    items._priceText = makeLabel(offer, "Price", "", 30, palette::frame, {0.5f, 1.0f}, {0, -116}, {600, 40});
    auto& buy = makeButton(offer, "Buy", fa("خرید"), {0.5f, 0.0f}, {120, 20}, {200, 66});
    items._dontHaveAnyUpgrade = &makeLabel(ip, "AllBought", fa("همه کالاها روی قفسه‌اند"), 34, palette::ink, {0.5f, 1.0f}, {0, -60}, {600, 60}).gameObject();
    auto& iback = makeButton(ip, "Back", fa("بازگشت"), {0.5f, 0.0f}, {-120, 20}, {200, 66}, palette::pomegranate);
    eng::Ref<game::Market_UI_StartGame_UpgradeItems> ir(items);
    onClick(buy, itemsHost, eng::bind(ir, &game::Market_UI_StartGame_UpgradeItems::OnUpgradeClick));
    onClick(iback, itemsHost, eng::bind(ir, &game::Market_UI_StartGame_UpgradeItems::OnBack));
    itemsHost.setActive(false);
    page._itemUpgrade = items;

    // Shop-parts panel.
    auto& partsHost = makeFill(root, "UpgradeShop");
    // Built like the goods panel, with its own object switched off until it is opened. The arrows
    // and the back button are outside the active page, so the player can still turn to another
    // part when the one in view is complete.
    auto& parts = partsHost.addComponent<game::Market_UI_StartGame_UpgradeMarket>();
    auto& pp = hudPanel(partsHost, "Panel", {0.5f, 0.0f}, {0, 16}, {700, 270});
    parts.Root = partsHost;
    parts.Parent = page;
    parts._partName = makeLabel(pp, "Name", "", 40, palette::ink, {0.5f, 1.0f}, {0, -18}, {460, 54});
    makeLabel(pp, "Does", fa("نمای تازه برای مغازه؛ فقط زیبایی است"), 26, palette::ink, {0.5f, 1.0f}, {0, -76}, {460, 36});
    auto& active = makeFill(pp, "Active");
    parts._activePage = active;
    parts._priceText = makeLabel(active, "Price", "", 30, palette::frame, {0.5f, 1.0f}, {0, -116}, {460, 40});
    auto& pbuy = makeButton(active, "Buy", fa("خرید"), {0.5f, 0.0f}, {120, 20}, {200, 66});
    // Uses the same place as the price, 116 below the top, so it must not be shown together with
    // the active page.
    parts._deactivePage = &makeLabel(pp, "Complete", fa("کامل شد"), 32, palette::turquoise, {0.5f, 1.0f}, {0, -116}, {460, 40}).gameObject();
    auto& next = makeButton(pp, "Next", ">", {1.0f, 1.0f}, {-20, -20}, {80, 80}, palette::saffron, palette::ink);
    auto& prev = makeButton(pp, "Prev", "<", {0.0f, 1.0f}, {20, -20}, {80, 80}, palette::saffron, palette::ink);
    auto& pback = makeButton(pp, "Back", fa("بازگشت"), {0.5f, 0.0f}, {-120, 20}, {200, 66}, palette::pomegranate);
    eng::Ref<game::Market_UI_StartGame_UpgradeMarket> pr(parts);
    onClick(pbuy, partsHost, eng::bind(pr, &game::Market_UI_StartGame_UpgradeMarket::OnBuyClick));
    onClick(next, partsHost, eng::bind(pr, &game::Market_UI_StartGame_UpgradeMarket::OnNextPartClick));
    onClick(prev, partsHost, eng::bind(pr, &game::Market_UI_StartGame_UpgradeMarket::OnPreviusPartClick));
    onClick(pback, partsHost, eng::bind(pr, &game::Market_UI_StartGame_UpgradeMarket::OnBack));
    partsHost.setActive(false);
    page._marketUpgrade = parts;
    // The sounds hang on the host and not on Root, so hiding the page does not switch off the
    // object that plays them.
    page._purchaseSfx = sfx(host, "Purchase", "market/audio/purchase.wav", 0.97);
    page._notEnoughSfx = sfx(host, "NotEnough", "market/audio/not_enough.wav", 0.54);
    root.setActive(false);
    m._startGamePage = page;
}

// The page component is on the host, which stays active, and everything visible is below Root,
// hidden until the day ends. The dim panel takes touches and shields the HUD behind it, while the
// circle of light lets them pass to that panel.
void buildGameOver(game::Market& m, eng::GameObject& canvas) {
    auto& host = makeFill(canvas, "GameOver");
    auto& page = host.addComponent<game::Market_UI_GameOver>();
    auto& root = makeFill(host, "Root");
    page.Root = root;
    addPanel(root, Color(0.04f, 0.03f, 0.06f, 0.55f), 0);
    auto& light = makeRect(root, "Light", {0.5f, 0.5f}, {0, 40}, {900, 900});
    light.addComponent<eng::Image>().setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
    light.getComponent<eng::Image>()->setColor(Color::hex(0xF2A93B, 0.18f));
    page._light = light;
    // Narrow enough to leave the wallet boards free on a 4:3 screen.
    auto& panel = hudPanel(root, "Panel", {0.5f, 0.5f}, {0, 0}, {560, 660});
    makeLabel(panel, "Title", fa("روز تمام شد"), 46, palette::ink, {0.5f, 1.0f}, {0, -12}, {400, 62});
    page._dayText = makeLabel(panel, "Day", "", 28, palette::frame, {0.5f, 1.0f}, {0, -80}, {520, 40});
    const char* rows[] = {"خرید کالا", "کیسه‌ها", "مشتری‌ها", "سهم فرید", "سهم جواد"};
    // Points to the page's own fields, so that the loop can fill them one by one. The order has to
    // match rows: entry 0 is the goods, 3 the share of Farid and 4 the share of Javad. Swapping
    // two entries in only one of the arrays puts a sum beside the wrong name.
    std::array<eng::Ref<eng::Text>*, 5> values{&page._itemsValueText, &page._bagsValueText, &page._customersValueText,
                                              &page._peykValueText, &page._mascotValueText};
    for (int i = 0; i < 5; ++i) {
        // Rows are 48 apart and 44 high, from -128 for the first to -320 for the last. Names stand
        // on the right and values on the left, as Persian is read.
        const float y = -128.0f - 48.0f * static_cast<float>(i);
        makeLabel(panel, std::string("Row") + std::to_string(i), fa(rows[i]), 32, palette::ink, {1.0f, 1.0f}, {-40, y}, {230, 44})
            .setAlignment(eng::Text::Align::Right, eng::Text::VAlign::Middle);
        auto& v = makeLabel(panel, std::string("Value") + std::to_string(i), "", 34, palette::frame, {0.0f, 1.0f}, {40, y}, {230, 44});
        v.setAlignment(eng::Text::Align::Left, eng::Text::VAlign::Middle);
        *values[static_cast<std::size_t>(i)] = v;
    }
    page._bestDayText = makeLabel(panel, "BestDay", "", 28, palette::frame, {0.5f, 0.0f}, {0, 250}, {500, 38});
    page._totalValueText = makeLabel(panel, "Total", "", 46, palette::turquoise, {0.5f, 0.0f}, {0, 176}, {320, 66});
    page._totalValueText->setBold(true);
    // Draws nothing. It only marks a place level with the total, from which the page can let coins
    // start.
    auto& spawn = makeRect(panel, "CoinSpawn", {0.5f, 0.0f}, {0, 190}, {10, 10});
    page._coinSpawnRect = eng::RectTransform::of(spawn);
    auto& badge = makeRect(panel, "Double", {1.0f, 0.0f}, {-30, 180}, {90, 60});
    addPanel(badge, palette::saffron, 14).setRaycastTarget(false);
    makeLabel(badge, "t", "x2", 36, palette::ink, {0.5f, 0.5f}, {0, 0}, {90, 60});
    page._doubleCoinObj = badge;
    // A mirrored pair at the upper corners, x -230 in saffron and x 230 in turquoise.
    for (int i = 0; i < 2; ++i) {
        auto& fx = makeRect(panel, "Celebrate" + std::to_string(i), {0.5f, 1.0f}, {i == 0 ? -230.0f : 230.0f, -16}, {56, 56});
        fx.addComponent<eng::Image>().setShape(eng::Image::Shape::Circle).setRaycastTarget(false);
        fx.getComponent<eng::Image>()->setColor(i == 0 ? palette::saffron : palette::turquoise);
        page._particlesObj.emplace_back(fx);
    }
    auto& again = makeButton(panel, "Again", fa("روز بعد"), {0.5f, 0.0f}, {130, 40}, {230, 76});
    auto& back = makeButton(panel, "Back", fa("برگشت به محله"), {0.5f, 0.0f}, {-130, 40}, {230, 76}, palette::frame);
    page._againButton = again;
    page._backButton = back;
    eng::Ref<game::Market_UI_GameOver> r(page);
    onClick(again, host, eng::bind(r, &game::Market_UI_GameOver::OnResetClick));
    onClick(back, host, eng::bind(r, &game::Market_UI_GameOver::OnGoNeighborhood));
    page._winSfx = sfx(host, "Win", "audio/splash_jingle.wav", 1.5);
    root.setActive(false);
    m._gameOverPage = page;
}

// Adds a darkening layer to the canvas that follows its own pose through MarketDimLook. The page
// controls the object it sits on: _obj is the overlay itself, not a child.
game::Market_TutorialBlackPage& tutorialOverlay(eng::GameObject& canvas, const std::string& name) {
    auto& g = makeFill(canvas, name);
    auto& dim = addPanel(g, Color(0.04f, 0.03f, 0.06f, 0.6f), 0);
    // The layer only darkens. Touches must pass through it, because the player has to use the
    // controls and goods under it during the tutorial.
    dim.setRaycastTarget(false);
    auto& pose = g.addComponent<game::Market_Pose>();
    auto& look = g.addComponent<MarketDimLook>();
    look.Pose = pose;
    look.Dim = dim;
    auto& page = g.addComponent<game::Market_TutorialBlackPage>();
    page._obj = g;
    page._anim = pose;
    return page;
}

// The guided first day: its conversations, the one good asked for, the hidden
// controls, the hints in the shop and the two overlays over the HUD. On a
// normal day the tutorial object removes itself and hides the hints.
void buildTutorial(game::Market& m, eng::GameObject& root, eng::GameObject& world, eng::GameObject& canvas) {
    using game::Conversation::ConversationData;
    auto& host = root.createChild("Tutorial");
    auto& hints = world.createChild("TutorialHints");
    auto& tut = host.addComponent<game::Market_Tutorial>();
    // The lookups depend on the names given in buildHud. A name that is not found is skipped
    // without a message, and its control then stays visible during the tutorial, so rename in both
    // places.
    if (eng::GameObject* pause = canvas.findChild("GamePlayUI/Pause")) tut.UselessObjs.emplace_back(*pause);
    for (const char* b : {"GamePlayUI/WalkLeft", "GamePlayUI/WalkRight"})
        if (eng::GameObject* g = canvas.findChild(b)) tut.MoveButtons.emplace_back(*g);
    tut.Tip01 = ConversationData::Load("conversations/Tip01");
    tut.Tip02 = ConversationData::Load("conversations/Tip02");
    tut.Tip03 = ConversationData::Load("conversations/Tip03");
    tut.Tip04 = ConversationData::Load("conversations/Tip04");
    tut.Tip05 = ConversationData::Load("conversations/Tip05");
    eng::GameObject* apple = world.findChild("apple");
    // The good that is asked for first. It is looked up by the file name from kGoods; if there is
    // none, FirstItem keeps its default value.
    if (apple != nullptr) tut.FirstItem = apple->getComponent<game::Market_Item>();
    tut.Tip02Obj = tutorialOverlay(canvas, "TutorialDimCustomer");
    tut.Tip03Obj = tutorialOverlay(canvas, "TutorialDimBags");
    // Over the one-good bag and over the good.
    tut._pickBagHint = makeHintArrow(hints, "PickBagHint", {-11.7f, 0.25f, 0}, 90);
    // The second position repeats where buildGoods puts the first good, so the arrow still has a
    // sensible place if the lookup failed. The arrow goes 0.75 above the centre, clear of a
    // picture that reaches up 0.55.
    const Vec3 at = apple != nullptr ? apple->transform().position() : Vec3{-7.5f, 1.2f, 0};
    tut._pickItemHint = makeHintArrow(hints, "PickItemHint", {at.x, at.y + 0.75f, 0}, 90);
    // Beside the customer and inside his touch area: touching the arrow hands the bag over.
    tut._giveArrowHint = makeHintArrow(hints, "GiveHint", {kBuyX - 0.75f, -1.9f, 0}, 90);
    // The hints start hidden and wait for the tutorial to show them. The loop takes pointers to
    // the fields, so it must come after all three arrows are assigned.
    for (auto* h : {&tut._pickBagHint, &tut._pickItemHint, &tut._giveArrowHint}) (*h)->setActive(false);
    m.Tutorial = tut;
}

} // namespace
} // namespace content

namespace content {

// Puts everything below one root. Objects with a place in the shop go under World, managers and
// the seller's control sit beside it, and the interface goes under the canvas. Pointers to markers
// such as the door or the pay position stay valid as long as the scene keeps those objects.
void buildMarketScene(eng::Scene& scene) {
    auto& root = scene.createRoot("Market");
    auto& world = root.createChild("World");

    // The controller first: everything below finds it through Instance.
    auto& market = root.addComponent<game::Market>();
    market.MyScene = game::SceneEnum::Story_Market;
    market.MaxTime = 120;
    // Goods are 1.5 apart, so with the seller at one of his stops the next column is already
    // farther away than this limit. He has to walk to it first.
    market.PickDistanceLimit = 1.2f;
    // The seller's stops from -11 to 8.3 lie within these limits, and the counter from -12.8 to
    // 8.6 covers the whole range. Widening a limit needs a longer counter as well.
    market.CharacterLimit_Left = -12.0f;
    market.CharacterLimit_Right = 8.5f;
    market.CameraLimit_Left = -15.5f;
    market.CameraLimit_Right = 15.5f;
    market.TouchHoldTime = 0.5f;
    // The argument is the size index used in buildBag: 0, 1 and 2 for small, medium and big.
    market.SmallBag = thrownBag(0);
    market.MediumBag = thrownBag(1);
    market.BigBag = thrownBag(2);

    // Spoken lines get a source in the "Dialogue" group, apart from the effects in "Sfx", so the
    // two volumes can be set separately.
    auto& voices = root.createChild("VoiceQueue");
    auto& queue = voices.addComponent<game::AudioManager>();
    auto& player = voices.addComponent<eng::AudioSource>();
    player.setOutputMixerGroup("Dialogue");
    player.setPlayOnAwake(false);
    queue.Player = player;

    auto& catalogue = root.createChild("Items");
    auto& items = catalogue.addComponent<game::Market_Items>();
    items.BasicPrice = 40;
    items._soundSource = sfx(catalogue, "Touch", "audio/click.wav", 0.06);
    // Called later with a place in the world. The lambda keeps a pointer to the world object,
    // which outlives this function. Each sparkle is removed after 2 s, so they do not pile up, and
    // at order 40 it is drawn over the goods.
    items.SparkleAt = eng::bindFn(world, [w = &world](Vec3 at) {
        auto& s = makeShape(*w, "Sparkle", SpriteShape::Circle, at, {1.6f, 1.6f}, Color::hex(0xFFE27A, 0.8f), 40);
        eng::Destroy(s.gameObject(), 2.0f);
    });

    buildBackdrop(world);
    buildGoods(world, items);

    // Bag shelf, bags and the bin.
    auto& shelfObj = world.createChild("BagShelf");
    shelfObj.transform().setPosition({-11.0f, -1.3f, 0});
    makeShape(shelfObj, "Board", SpriteShape::RoundedRectangle, {0, 0, 0}, {2.6f, 0.3f}, Color::hex(0x7A4A2A), 5);
    auto& shelf = shelfObj.addComponent<game::BagShelf>();
    // Assigned before the motion and the bags are made, since both copy this reference.
    shelf.Anim = shelfObj.addComponent<game::Market_Pose>();
    shelf._sfx = sfx(shelfObj, "Sfx", "market/audio/wobble.wav", 0.29);
    // A good tapped without a bag: the shelf rocks and its bags jiggle, pointing at what to take first.
    motion(shelfObj, shelf.Anim, Motion::Wobble, "Dance", "", 5.0f, 0.6f, 5.0f);
    market._bagShelf = shelf;
    // The bags stand at x -11.7, -11 and -10.3. They are children of the world and not of the
    // shelf, so the rocking shelf does not carry them along. They get its pose instead, and each
    // jiggles in its own way.
    for (int s = 0; s < 3; ++s) (void)buildBag(world, s, -11.7f + 0.7f * static_cast<float>(s), shelf.Anim);
    auto& binObj = world.createChild("Trash");
    binObj.transform().setPosition({-13.6f, -3.4f, 0});
    auto& binLook = binObj.createChild("Look");
    makeShape(binLook, "Can", SpriteShape::RoundedRectangle, {0, 0, 0}, {1.1f, 1.4f}, Color::hex(0x5B6770), 30);
    // The pivot for the lid: it sits 0.6 to the left and the lid is drawn 0.6 to the right of it,
    // so the swing turns the lid about its left side and not about its middle. Being inside the
    // look, it also follows the wobble of the can.
    auto& hinge = binLook.createChild("Hinge");
    hinge.transform().setLocalPosition({-0.6f, 0.78f, 0});
    makeShape(hinge, "Lid", SpriteShape::RoundedRectangle, {0.6f, 0, 0}, {1.3f, 0.22f}, Color::hex(0x404A52), 31);
    binObj.addComponent<eng::BoxCollider2D>(Vec2{1.4f, 1.8f});
    auto& bin = binObj.addComponent<game::Market_Trash>();
    bin.Anim = binObj.addComponent<game::Market_Pose>();
    motion(binLook, bin.Anim, Motion::Wobble, "Dance", "", 6.0f, 0.5f, 6.0f);
    motion(hinge, bin.Anim, Motion::Swing, "Door", "", 55.0f, 0.45f);
    bin.DoorPlace = &binObj.createChild("DoorPlace");
    bin.DoorPlace->transform().setLocalPosition({0, 0.9f, 0});
    bin.Sfx = sfx(binObj, "Sfx", "market/audio/wobble.wav", 0.29);

    // The seller.
    auto& sellerObj = root.createChild("Seller");
    // The visible figure is separate from the object with the control components. This one walks
    // through the world, so the camera, the hand point and everything else that must follow the
    // seller refers to it and not to the "Seller" object.
    auto& fig = world.createChild("SellerFigure");
    fig.transform().setPosition({-1.5f, kSellerY, 0});
    FigureStyle sellerStyle;
    sellerStyle.apron = true;
    sellerStyle.moustache = true;
    sellerStyle.shirt = Color::hex(0x8A4B2A);
    auto& character = fig.addComponent<game::Character>();
    character.Anim = makeFigure(fig, sellerStyle, 20);
    character.StepValue = 7.0f;
    auto& move = sellerObj.addComponent<game::Market_CharacterMovement>();
    move.BaseCharacter = character;
    auto& seller = sellerObj.addComponent<game::Market_Seller>();
    seller._character = move;
    seller.IsControllWithKeys = true;
    // A child of the figure, so the point moves with him: 0.5 beside his origin and 1.6 above it.
    seller.HandPoint = &fig.createChild("Hand");
    seller.HandPoint->transform().setLocalPosition({0.5f, 1.6f, 0});
    auto& sellerVoice = sellerObj.addComponent<game::PlayerVoice>();
    addVoices(sellerVoice, "seller");
    seller.Voice = sellerVoice;
    seller.GiveSfx = sfx(sellerObj, "Give", "market/audio/give.wav", 0.36);
    auto& stops = sellerObj.addComponent<game::Market_SellerStops>();
    // In order from left to right: the bag shelf at -11, the seven columns of goods from -7.5 to
    // 1.5, a step on the way at 4.5 and the place beside the customer at 8.3, just inside the
    // right limit of 8.5. If the goods or the shelf move, these values have to follow.
    stops.Stops = {-11.0f, -7.5f, -6.0f, -4.5f, -3.0f, -1.5f, 0.0f, 1.5f, 4.5f, 8.3f};
    stops.Seller = move;
    // Must be set before buildHud, which binds the walking buttons to it.
    market.seller = seller;
    market._sellerStops = stops;

    // The counter in front of the seller.
    // It runs past the seller's walking limits, so his legs never show beside it.
    makeShape(world, "Counter", SpriteShape::RoundedRectangle, {-2.1f, -3.0f, 0}, {21.4f, 2.3f}, Color::hex(0xA0522D), 50);
    makeShape(world, "CounterTop", SpriteShape::RoundedRectangle, {-2.1f, -1.85f, 0}, {21.8f, 0.35f}, Color::hex(0x6B3A1F), 51);
    makeShape(world, "EndPanel", SpriteShape::RoundedRectangle, {-10.5f, -3.1f, 0}, {2.4f, 1.5f}, Color::hex(0xB8683A), 52);
    // Panels from -7.5 to 7.5, 3 apart and 2.4 wide. The end panel above continues the same rhythm
    // one step to the left, at -10.5.
    for (int i = 0; i < 6; ++i)
        makeShape(world, "Panel", SpriteShape::RoundedRectangle, {-7.5f + 3.0f * static_cast<float>(i), -3.1f, 0}, {2.4f, 1.5f},
                  Color::hex(0xB8683A), 52);

    // Customers.
    auto& cmObj = root.createChild("Customers");
    auto& cm = cmObj.addComponent<game::Market_CustomerManager>();
    cm.MinBaseWaitTime = 14.0f;
    cm.MaxBaseWaitTime = 20.0f;
    cm.ItemWaitTime = 6.0f;
    cm.WrongPenaltyTime = 0.25f;
    // The places are empty objects, so the manager reads positions from the scene. Spawn and
    // buying place both use the floor line, so a customer walks level between them.
    cm.spawnPos = &world.createChild("Door");
    cm.spawnPos->transform().setPosition({kDoorX, kFloorY, 0});
    cm.buyPos = &world.createChild("BuyPos");
    cm.buyPos->transform().setPosition({kBuyX, kFloorY, 0});
    cm.LeaveSfx = sfx(cmObj, "Leave", "market/audio/leave.wav", 0.72);
    cm.payMoneyPos = &world.createChild("PayPos");
    cm.payMoneyPos->transform().setPosition({8.0f, -1.2f, 0});
    // One row for each customer: the name is also the object's name, the face picks the picture,
    // and the voice picks the recordings, which several customers share.
    struct Who {
        const char* name;
        const char* face;
        const char* voice;
        FigureStyle style;
    };
    // The inner braces fill FigureStyle by position: four colours, the height and three switches.
    // A new or moved field in that type shifts the values here without an error if the types still
    // fit. The last row has a special role, see the end of the loop.
    std::vector<Who> who = {
        {"Maryam", "maryam", "npc_high", {Color::hex(0xF0C8A0), Color::hex(0x32407A), Color::hex(0x6A4C93), Color::hex(0x2B2B40), 2.4f, false, true, false}},
        {"Hassan", "hassan", "npc_low", {Color::hex(0xC8946A), Color::hex(0x3A2A1E), Color::hex(0x3C8D5A), Color::hex(0x4A3A2A), 2.7f, false, false, true}},
        {"Zahra", "zahra", "npc_high", {Color::hex(0xF2C9A8), Color::hex(0x8E2A4A), Color::hex(0xE07A5F), Color::hex(0x3D405B), 2.3f, false, true, false}},
        {"AghaReza", "agha", "npc_low", {Color::hex(0xD7A784), Color::hex(0xD8D8D8), Color::hex(0x5D6D7E), Color::hex(0x2C3E50), 2.6f, false, false, true}},
        {"Farid", "farid", "npc_low", {Color::hex(0xDDAE88), Color::hex(0x27724F), Color::hex(0xF2A93B), Color::hex(0x1B2A41), 2.5f, false, false, false}},
    };
    for (std::size_t i = 0; i < who.size(); ++i) {
        auto& f = world.createChild(who[i].name);
        f.transform().setPosition({kDoorX, kFloorY, 0});
        auto& c = f.addComponent<game::Market_Customer>();
        c.Anim = makeFigure(f, who[i].style, 24);
        c.AngrySfx = sfx(f, "Angry", "market/audio/angry.wav", 0.5);
        // Out of patience: two red marks over the head, shaking until he is gone.
        auto& anger = f.createChild("Anger");
        // Placed 0.25 above the figure's own height, so it fits everyone: 2.65 for Maryam, who is
        // 2.4 tall, and 2.95 for Hassan with 2.7.
        anger.transform().setLocalPosition({0.45f, who[i].style.height + 0.25f, 0});
        for (int m = 0; m < 2; ++m) {
            const float mx = 0.22f * static_cast<float>(m);
            makeShape(anger, "Bar", SpriteShape::RoundedRectangle, {mx, 0.12f, 0}, {0.12f, 0.36f}, palette::pomegranate, 40);
            makeShape(anger, "Dot", SpriteShape::Circle, {mx, -0.16f, 0}, {0.13f, 0.13f}, palette::pomegranate, 40);
        }
        // Two motions follow the same flag: one makes the marks appear and the other shakes them.
        // The customer only has to set "Angry".
        motion(anger, c.Anim, Motion::Show, "", "Angry", 0.0f);
        motion(anger, c.Anim, Motion::Shake, "", "Angry", 0.05f, 0.0f, 7.0f);
        c.IconSprite = std::string("market/faces/") + who[i].face + ".png";
        c.DisplayName = who[i].name;
        c.Speed = 4.0f;
        auto& v = f.addComponent<game::NpcVoice>();
        addVoices(v, who[i].voice);
        c.MyVoice = v;
        // The last row becomes Farid and is kept out of the normal list: with five rows, 0 to 3
        // join Customers and 4 goes to cm.Farid. Add new customers before him, or the new one
        // takes his role.
        if (i + 1 == who.size()) cm.Farid = c;
        else cm.Customers.emplace_back(c);
    }
    // The list board over the counter.
    auto& infoHost = world.createChild("ListBoard");
    auto& info = infoHost.addComponent<game::Market_CustomerInfo>();
    auto& infoBoard = infoHost.createChild("Board");
    // To the customer's left, its tail towards him: the whole bubble is seen with the seller at the middle stops.
    infoBoard.transform().setPosition({kBuyX - 1.6f, 1.0f, 0});
    makeShape(infoBoard, "Bubble", SpriteShape::RoundedRectangle, {0, 0, 0}, {3.6f, 1.5f}, palette::paper, 70).setCornerRadius(0.5f);
    makeShape(infoBoard, "Tail", SpriteShape::Circle, {1.45f, -0.8f, 0}, {0.4f, 0.4f}, palette::paper, 70);
    makeShape(infoBoard, "TailTip", SpriteShape::Circle, {1.75f, -1.1f, 0}, {0.22f, 0.22f}, palette::paper, 70);
    info.Board = infoBoard;
    info.Anim = infoHost.addComponent<game::Market_Pose>();
    // Like the name boards, the shrinking outlasts HideTime by 0.05, so the bubble does not flash
    // back to full size before it is hidden.
    motion(infoBoard, info.Anim, Motion::Shrink, "Deactive", "", 0.0f, game::Market_CustomerInfo::HideTime + 0.05f);
    // One pass adds slot i to five lists at once, and the same index must mean the same slot in
    // each of them. The slots at -1.1, 0 and 1.1 are 1 wide and reach to 1.6 on both sides, within
    // the bubble's 1.8.
    for (int i = 0; i < 3; ++i) {
        auto& slot = infoBoard.createChild("Slot" + std::to_string(i));
        slot.transform().setLocalPosition({-1.1f + 1.1f * static_cast<float>(i), 0, 0});
        info.ItemObjs.emplace_back(slot);
        // A dark copy behind the picture, moved by 0.05 and one order lower. It has to get the
        // same sprite as the picture to look like its shadow.
        info.SpriteShadows.emplace_back(makeShape(slot, "Shadow", SpriteShape::Image, {0.05f, -0.05f, 0}, {1.0f, 1.0f}, Color(0, 0, 0, 0.25f), 71));
        info.Sprites.emplace_back(makeShape(slot, "Pic", SpriteShape::Image, {0, 0, 0}, {1.0f, 1.0f}, Color::white(), 72));
        // The tick and the cross share one place and one order, so at most one of them should be
        // visible in a slot.
        auto& tick = makeShape(slot, "Tick", SpriteShape::Circle, {0.35f, -0.35f, 0}, {0.45f, 0.45f}, Color::hex(0x2E9E3F), 73);
        auto& cross = makeShape(slot, "Cross", SpriteShape::Circle, {0.35f, -0.35f, 0}, {0.45f, 0.45f}, palette::pomegranate, 73);
        info.ItemChecks.emplace_back(tick.gameObject());
        info.WrongChecks.emplace_back(cross.gameObject());
    }
    cm.CustomerInfo = info;
    // Paying coins on the counter and the customer's spot.
    for (int i = 0; i < 3; ++i) {
        auto& coinObj = world.createChild("PayCoin" + std::to_string(i));
        coinObj.transform().setPosition({7.4f + 0.6f * static_cast<float>(i), -1.3f, 0});
        // The picture is a child, so the rising motion lifts it alone while the touch area stays
        // on the counter. Order 80 draws it over the counter and the list board.
        auto& pic = makePicture(coinObj, "Pic", "economy/coin.png", {0, 0, 0}, {0.8f, 0.8f}, 80);
        coinObj.addComponent<eng::BoxCollider2D>(Vec2{1.0f, 1.0f});
        auto& coin = coinObj.addComponent<game::Market_Coin>();
        coin.Anim = coinObj.addComponent<game::Market_Pose>();
        coin._sfx = sfx(coinObj, "Sfx", "market/audio/coin.wav", 0.36);
        motion(pic.gameObject(), coin.Anim, Motion::Rise, "Click", "", 0.9f, 0.45f);
        cm.Coins.emplace_back(coin);
    }
    auto& spot = world.createChild("CustomerSpot");
    // A fixed touch area from x 8.1 to 9.9 and y -4.1 to -1.1 around the buying place. It serves
    // whichever customer is standing there, so no customer needs a button of his own.
    spot.transform().setPosition({kBuyX, -2.6f, 0});
    spot.addComponent<eng::BoxCollider2D>(Vec2{1.8f, 3.0f});
    auto& spotButton = spot.addComponent<game::Market_UI_BagControl_CustomerButton>();
    market.customerManager = cm;

    // Shop parts with looks.
    auto& partsObj = world.createChild("ShopParts");
    auto& parts = partsObj.addComponent<game::Market_Upgrades>();
    {
        game::Market_Upgrades::Upgrade sign;
        sign.Name = "Sign";
        sign.FarsiName = fa("تابلو");
        sign.CameraPos = {-3.0f, 4.0f, 0};
        sign.CameraZoom = 2.6f;
        // A painted board: a shopping bag between two pomegranates, framed more richly with each look.
        const Color boards[] = {Color::hex(0x8A6A50), palette::turquoise, palette::saffron};
        const Color frames[] = {Color::hex(0x5A4030), Color::hex(0x1B5E5A), Color::hex(0x8A4B2A)};
        // The three looks stand in the same place and differ in width, 5.5, 6.5 and 7.5, and in
        // colours. The index also picks from boards and frames, so a fourth look needs a fourth
        // entry in both.
        for (int i = 0; i < 3; ++i) {
            const float w = 5.5f + static_cast<float>(i);
            auto& look = partsObj.createChild("Sign" + std::to_string(i));
            look.transform().setPosition({-3.0f, 4.4f, 0});
            // The frame is the look's own picture, so the upgrade page can make it glow.
            look.addComponent<eng::SpriteRenderer>(SpriteShape::RoundedRectangle, Vec2{w + 0.25f, 1.35f}, frames[i]).setSortingOrder(2);
            makeShape(look, "Board", SpriteShape::RoundedRectangle, {0, 0, 0}, {w, 1.1f}, boards[i], 3);
            makeShape(look, "Bag", SpriteShape::RoundedRectangle, {0, -0.08f, 0}, {0.6f, 0.62f}, Color::hex(0xF3E3C3), 4);
            makeShape(look, "Handle", SpriteShape::Circle, {0, 0.26f, 0}, {0.34f, 0.3f}, Color::hex(0xF3E3C3), 4);
            // Makes a ring out of the handle: a smaller disc in the colour of the board behind it.
            // It has the same order as the handle and is created after it, so keep this sequence
            // and the same boards entry.
            makeShape(look, "HandleHole", SpriteShape::Circle, {0, 0.26f, 0}, {0.18f, 0.16f}, boards[i], 4);
            for (float side : {-1.0f, 1.0f}) {
                makeShape(look, "Fruit", SpriteShape::Circle, {side * 1.1f, 0, 0}, {0.5f, 0.5f}, palette::pomegranate, 4);
                makeShape(look, "Crown", SpriteShape::Rectangle, {side * 1.1f, 0.27f, 0}, {0.14f, 0.12f}, Color::hex(0x6B2A1F), 5);
            }
            for (int d = 0; d < i * 4; ++d) { // the richer looks carry little lights along the frame
                // Spreads the lights evenly between points 0.35 inside the two ends. The second
                // look has four lights on a width of 6.5: they start at -2.9 and go in steps of
                // 5.8 / 3 to 2.9. The max keeps the divisor at 1 or more, should a look ever carry
                // a single light.
                const float x = -0.5f * w + 0.35f + (w - 0.7f) * static_cast<float>(d) / static_cast<float>(std::max(1, i * 4 - 1));
                makeShape(look, "Light", SpriteShape::Circle, {x, 0.6f, 0}, {0.16f, 0.16f}, Color::hex(0xFFF1B5), 5);
            }
            // The looks are stored in the order they are offered, at 200, 500 and 800. The pointer
            // refers to the object in the scene and not to a local copy, so it stays valid after
            // the loop.
            sign.States.push_back({std::to_string(i), &look, nullptr, 200 + 300 * i});
        }
        game::Market_Upgrades::Upgrade lamp;
        lamp.Name = "Lamps";
        lamp.FarsiName = fa("چراغ‌ها");
        lamp.CameraPos = {-8.6f, 3.0f, 0};
        lamp.CameraZoom = 2.4f;
        // A hanging lamp: a bare bulb, then a shaded warm lamp, then a brass one with its glow.
        for (int i = 0; i < 3; ++i) {
            // Each look is a quarter larger than the first: 1, 1.25 and 1.5. Bulb, glow and shade
            // all use it and so keep their proportions.
            const float k = 1.0f + 0.25f * static_cast<float>(i);
            auto& look = partsObj.createChild("Lamp" + std::to_string(i));
            look.transform().setPosition({-8.6f, 3.4f, 0});
            // The bulb is the look's own picture, so the upgrade page can make it glow.
            look.addComponent<eng::SpriteRenderer>(SpriteShape::Circle, Vec2{0.42f * k, 0.42f * k},
                                                   Color::hex(i == 0 ? 0xFFF6D5 : 0xFFE27A))
                .setSortingOrder(3);
            makeShape(look, "Cord", SpriteShape::Rectangle, {0, 1.1f, 0}, {0.06f, 1.6f}, Color::hex(0x3B2A20), 2);
            if (i > 0)
                makeShape(look, "Glow", SpriteShape::Circle, {0, -0.05f, 0}, {1.9f * k, 1.9f * k}, Color::hex(0xFFE27A, 0.28f), 1);
            if (i > 0) {
                const Color shade = i == 1 ? Color::hex(0x2C7DA0) : Color::hex(0xB8862B);
                makeShape(look, "Shade", SpriteShape::RoundedRectangle, {0, 0.28f, 0}, {0.95f * k, 0.4f * k}, shade, 4);
                makeShape(look, "Cap", SpriteShape::RoundedRectangle, {0, 0.1f + 0.42f * k, 0}, {0.3f, 0.18f}, shade, 4);
            } else {
                makeShape(look, "Socket", SpriteShape::Rectangle, {0, 0.28f, 0}, {0.2f, 0.22f}, Color::hex(0x5B6770), 4);
            }
            lamp.States.push_back({std::to_string(i), &look, nullptr, 150 + 250 * i});
        }
        // Copies both parts into the component, so this has to come after their states are filled
        // in.
        parts.Upgrades = {sign, lamp};
    }

    // Camera.
    auto& camObj = root.createChild("MainCamera");
    camObj.setTag(eng::Camera::kMainCameraTag);
    // Starts at the seller's x, so there is no long first glide. The -10 in z moves the camera
    // back from the shop, which lies at z 0.
    camObj.transform().setPosition({-1.5f, 0.5f, -10});
    auto& cam = camObj.addComponent<eng::Camera>();
    cam.setOrthographicSize(5.2f);
    cam.setBackgroundColor(Color::hex(0x87CEEB));
    auto& mc = camObj.addComponent<game::Market_Camera>();
    mc.Cam = cam;
    mc.CharacterPos = fig;
    mc.SkyPos = &world.createChild("Sky");
    mc.SkyPos->transform().setPosition({0, 12, 0});
    mc.ItemPos = &world.createChild("ItemPoint");
    mc.FollowSpeed = 4.0f;
    mc.ZoomSpeed = 3.0f;
    // The profiles are chosen by their place in the list, so the order must stay. The first has
    // the size the camera starts with, 5.2, which is half the visible height: on the authored 19.5
    // to 9 screen that shows about 22.5 units across. To show the same width at 16 to 9, the size
    // has to grow to about 6.3.
    mc.Profiles = {{{0, 3.0f, 0}, 5.2f}, {{0, 0, 0}, 3.6f}, {{0, 0, 0}, 2.4f}};
    // The zooms are authored for the tall phones the shop is made for: a
    // narrower screen sees the same width of the shop, zoomed out.
    mc.AuthoredAspect = 19.5f / 9.0f;
    market.MainCamera = cam;
    market._camera = mc;

    // HUD and pages.
    auto& canvas = makeCanvas(root, "HUD", 10);
    // The canvas gets order 10, far below the message box and the fade of the Core scene, which
    // use 1000 and 2000.
    market._canvas = canvas.getComponent<eng::Canvas>();
    buildHud(market, canvas, cm);
    // Joins the HUD to objects of the world, which is possible only now that both exist. Touching
    // the customer thus becomes a second way to give the bag, next to the button. Both references
    // are checked first, as buildHud is what fills them.
    if (market._bagControl) market._bagControl->InGameGiveButton = spotButton;
    if (cm.TimeBoard) cm.TimeBoard->CustomerOutPos = cm.buyPos;
    buildStartPage(market, canvas);
    buildGameOver(market, canvas);
    // The tick is 1 s long and loops, so it sounds once a second for as long as it is left
    // running. The bell further down does not loop and rings once each time it is played.
    market._clockSfx = sfx(root, "Clock", "market/audio/tick.wav", 1.0);
    market._clockSfx->setLoop(true);
    market._bellSfx = sfx(root, "Bell", "market/audio/bell.wav", 1.75);
    // Last: its creation step finds the seller and the HUD already built.
    buildTutorial(market, root, world, canvas);
}

} // namespace content
