/*
 * Builds the shop's room, the goods on its shelves, the corner with the bags and the bin, and the
 * prefab of a bag in flight. The builders create objects under world and fill in the game
 * components they carry. Positions are tied together by hand: goods rest on shelves drawn by the
 * backdrop, and bags rest on a board placed by the bag corner. The goods table drives both the
 * display and the upgrades, so its order matters.
 */
#include "scenes/market/MarketShop.h"

#include <array>
#include <string>
#include <vector>

#include "scenes/market/MarketParts.h"
#include "scenes/market/MarketKit.h"
#include "scenes/ui/UiKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/world/BoxCollider2D.h"
#include "game/market/Bag.h"
#include "game/market/Market.h"
#include "game/market/Market_Item.h"
#include "game/market/Market_Items.h"
#include "game/market/Market_Pose.h"
#include "game/market/Market_Trash.h"
#include "game/market/ThrowableObject.h"

namespace content::market {

using eng::Color;
using eng::SpriteShape;
using eng::Vec2;
using namespace content::ui;

namespace {

// One good: `file` names both its picture and its world object.
struct GoodDef {
    const char* file;
    const char* name; // logical Persian
};
// The order carries meaning: entries 0 to 6 fill the lower shelf and the rest the upper one, entry
// 0 is the good returned to the caller, and entries from 8 on are tied to upgrades.
constexpr std::array<GoodDef, 14> kGoods{{{"apple", "سیب"},     {"bread", "نان"},     {"milk", "شیر"},
                                          {"eggs", "تخم‌مرغ"},  {"cheese", "پنیر"},   {"tomato", "گوجه"},
                                          {"soda", "نوشابه"},   {"tea", "چای"},       {"rice", "برنج"},
                                          {"carrot", "هویج"},   {"fish", "ماهی"},     {"melon", "هندوانه"},
                                          {"honey", "عسل"},     {"cookies", "کلوچه"}}};
// Price u belongs to good 8 + u, so this list may not be longer than the goods table less eight,
// or the upgrade loop would index past the end.
constexpr std::array<int, 6> kUpgradePrices{150, 250, 400, 600, 850, 1200};

std::string goodPng(const GoodDef& g) { return std::string("market/goods/") + g.file + ".png"; }

// A paper bag marked with as many dots as goods it holds; it pops when taken
// and jiggles with its shelf.
game::Bag& buildBag(eng::GameObject& parent, int size, float x, const eng::Ref<game::Market_Pose>& shelfPose) {
    // Both tables are indexed by size, which must be 0 to 2. Size 1, for example, gives Bag2,
    // which holds two goods, costs 9 and is drawn at 0.9 scale.
    static constexpr std::array<int, 3> kPrice{6, 9, 12};
    static constexpr std::array<float, 3> kScale{0.7f, 0.9f, 1.1f};
    auto& g = parent.createChild("Bag" + std::to_string(size + 1));
    // Lifts the centre by half the bag's height so that bags of different sizes stand on one line.
    // Size 0 is centred at -0.80 and size 2 at -0.60, and both have their base at -1.15, the top
    // of the shelf board.
    g.transform().setPosition({x, -1.15f + 0.5f * kScale[static_cast<std::size_t>(size)], 0});
    const float s = kScale[static_cast<std::size_t>(size)];
    // Two nested nodes keep the motions apart: the bag's own pose pops Look, while the shelf's
    // pose shakes Jiggle inside it. On one node they would both move the same transform.
    auto& look = g.createChild("Look");
    auto& jiggle = look.createChild("Jiggle");
    makeShape(jiggle, "Paper", SpriteShape::RoundedRectangle, {0, 0, 0}, {0.8f * s, 1.0f * s}, Color::hex(0xC9A06A), 12);
    makeShape(jiggle, "Fold", SpriteShape::Rectangle, {0, 0.45f * s, 0}, {0.8f * s, 0.12f * s}, Color::hex(0xA97F4C), 13);
    // Runs to size inclusive, giving size + 1 dots centred on the bag: size 1 puts them at -0.1
    // and 0.1, size 2 at -0.2, 0 and 0.2.
    for (int d = 0; d <= size; ++d)
        makeShape(jiggle, "Mark" + std::to_string(d), SpriteShape::Circle,
                  {(static_cast<float>(d) - 0.5f * static_cast<float>(size)) * 0.2f, -0.08f * s, 0}, {0.14f, 0.14f},
                  Color::hex(0x5A3A1E), 14);
    // The same for all sizes and narrower than the 0.7 between bags, so neighbouring touch areas
    // do not overlap.
    g.addComponent<eng::BoxCollider2D>(Vec2{0.6f, 1.6f});
    auto& bag = g.addComponent<game::Bag>();
    // The cast relies on BagType numbering its bags 0, 1, 2 in order of size.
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

} // namespace

void buildMarketBackdrop(eng::GameObject& world) {
    // Tall enough for the zoomed-out view of a narrow screen.
    makeShape(world, "Wall", SpriteShape::Rectangle, {0, 3.5f, 0}, {34, 15}, Color::hex(0xF3D9A4), -100);
    makeShape(world, "Cornice", SpriteShape::Rectangle, {0, 7.4f, 0}, {34, 0.5f}, Color::hex(0xD9B27A), -99);
    for (int i = 0; i < 12; ++i) // tiles along the wall's foot
        makeShape(world, "Tile", SpriteShape::Rectangle, {-15.0f + 2.8f * static_cast<float>(i), -2.4f, 0}, {2.6f, 0.6f},
                  i % 2 != 0 ? palette::turquoise : Color::hex(0x2C7DA0), -99);
    // Its top edge lies at -3.9, just above the wall's foot at -4.0, so no gap opens between them.
    makeShape(world, "Floor", SpriteShape::Rectangle, {0, -8.0f, 0}, {34, 8.2f}, Color::hex(0x9C6B45), -98);
    // The door on the right, where customers come from.
    makeShape(world, "DoorFrame", SpriteShape::RoundedRectangle, {kDoorX, -1.4f, 0}, {2.6f, 5.4f}, palette::frame, -97);
    makeShape(world, "Door", SpriteShape::RoundedRectangle, {kDoorX, -1.5f, 0}, {2.1f, 5.0f}, Color::hex(0x6FB3C9), -96);
    makeShape(world, "Window", SpriteShape::RoundedRectangle, {-2.0f, 4.4f, 0}, {5.0f, 1.6f}, Color::hex(0xBFE6F0), -97);
    // Shelves for the goods.
    for (float y : {0.55f, 2.35f})
        makeShape(world, "Shelf", SpriteShape::RoundedRectangle, {-3.0f, y, 0}, {11.6f, 0.28f}, Color::hex(0x7A4A2A), -90);
    // Created after the shelves yet drawn behind them, because its order -95 is below their -90.
    makeShape(world, "ShelfBack", SpriteShape::RoundedRectangle, {-3.0f, 1.9f, 0}, {12.0f, 3.8f}, Color::hex(0xE2B97A), -95);
}


game::Market_Item& buildMarketGoods(eng::GameObject& world, game::Market_Items& items) {
    std::vector<eng::Ref<game::Market_Item>> all;
    for (std::size_t i = 0; i < kGoods.size(); ++i) {
        // Seven columns to a row. Good 9, for instance, falls in column 2 of the upper row, at x
        // -4.5 and y 3.0. The seller's stops repeat these x values.
        const float x = -7.5f + 1.5f * static_cast<float>(i % 7);
        const float y = i < 7 ? 1.2f : 3.0f;
        auto& g = world.createChild(kGoods[i].file);
        g.transform().setPosition({x, y, 0});
        auto& pic = g.addComponent<eng::SpriteRenderer>(goodPng(kGoods[i]), Vec2{1.1f, 1.1f});
        pic.setSortingOrder(10);
        g.addComponent<eng::BoxCollider2D>(Vec2{1.2f, 1.2f});
        auto& item = g.addComponent<game::Market_Item>();
        item.FarsiName = kGoods[i].name;
        item.IconSprite = goodPng(kGoods[i]);
        item.Sprite = pic;
        item.SfxClip = eng::AudioClip::Create("market/audio/item_in.wav", 0.16);
        all.emplace_back(item);
    }
    // Each upgrade holds a single good: the first pairs good 8 with 150, the last good 13 with
    // 1200.
    for (std::size_t u = 0; u < kUpgradePrices.size(); ++u) {
        game::Market_Items::Upgrade up;
        up.Items = {all[8 + u]};
        up.Price = kUpgradePrices[u];
        up._clip = eng::AudioClip::Create("audio/voices/seller_UpgradeMarket_0.wav", 0.6);
        items.Upgrades.push_back(up);
    }
    // Called once the list is complete, so that it covers each upgrade added above.
    items.Validate();
    return *all.front();
}

void buildMarketBagCorner(eng::GameObject& world, game::Market& market) {
    auto& shelfObj = world.createChild("BagShelf");
    shelfObj.transform().setPosition({-11.0f, -1.3f, 0});
    makeShape(shelfObj, "Board", SpriteShape::RoundedRectangle, {0, 0, 0}, {2.6f, 0.3f}, Color::hex(0x7A4A2A), 5);
    auto& shelf = shelfObj.addComponent<game::BagShelf>();
    // The pose must exist before the bags are built, since each bag's jiggle is tied to it.
    shelf.Anim = shelfObj.addComponent<game::Market_Pose>();
    shelf._sfx = sfx(shelfObj, "Sfx", "market/audio/wobble.wav", 0.29);
    // A good tapped without a bag: the shelf rocks and its bags jiggle, pointing at what to take first.
    motion(shelfObj, shelf.Anim, Motion::Wobble, "Dance", "", 5.0f, 0.6f, 5.0f);
    market._bagShelf = shelf;
    // Puts the bags at -11.7, -11.0 and -10.3. The tutorial's bag arrow uses the first of these as
    // a fixed number.
    for (int s = 0; s < 3; ++s) (void)buildBag(world, s, -11.7f + 0.7f * static_cast<float>(s), shelf.Anim);
    auto& binObj = world.createChild("Trash");
    binObj.transform().setPosition({-13.6f, -3.4f, 0});
    auto& binLook = binObj.createChild("Look");
    makeShape(binLook, "Can", SpriteShape::RoundedRectangle, {0, 0, 0}, {1.1f, 1.4f}, Color::hex(0x5B6770), 30);
    auto& hinge = binLook.createChild("Hinge");
    // The hinge sits near the can's left edge and the lid is offset 0.6 to its right, so turning
    // the hinge swings the lid about its end instead of its middle.
    hinge.transform().setLocalPosition({-0.6f, 0.78f, 0});
    makeShape(hinge, "Lid", SpriteShape::RoundedRectangle, {0.6f, 0, 0}, {1.3f, 0.22f}, Color::hex(0x404A52), 31);
    binObj.addComponent<eng::BoxCollider2D>(Vec2{1.4f, 1.8f});
    auto& bin = binObj.addComponent<game::Market_Trash>();
    bin.Anim = binObj.addComponent<game::Market_Pose>();
    motion(binLook, bin.Anim, Motion::Wobble, "Dance", "", 6.0f, 0.5f, 6.0f);
    motion(hinge, bin.Anim, Motion::Swing, "Door", "", 55.0f, 0.45f);
    // A child of the bin itself and not of Look, so the point keeps still while the can wobbles.
    bin.DoorPlace = &binObj.createChild("DoorPlace");
    bin.DoorPlace->transform().setLocalPosition({0, 0.9f, 0});
    bin.Sfx = sfx(binObj, "Sfx", "market/audio/wobble.wav", 0.29);
}

// The size is captured by value because the prefab runs after this call has returned. The scale
// formula repeats buildBag's table: sizes 0, 1 and 2 give 0.7, 0.9 and 1.1. Order 60 draws the bag
// over the counter, whose parts use 50 to 52.
eng::Prefab thrownBag(int size) {
    return [size](eng::GameObject& g) {
        const float s = 0.7f + 0.2f * static_cast<float>(size);
        g.addComponent<eng::SpriteRenderer>(SpriteShape::RoundedRectangle, Vec2{0.8f * s, 1.0f * s}, Color::hex(0xC9A06A))
            .setSortingOrder(60);
        auto& t = g.addComponent<game::ThrowableObject>();
        t.speed = 9.0f;
        t.arcHeight = 1.6f;
    };
}

} // namespace content::market
