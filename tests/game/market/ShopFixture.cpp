/*
 * Builds a small market shop by hand in a headless world, wires its components to one another and
 * runs it until it has started. The constructor creates the catalogue, seller, bags and customers
 * before the market that points at them, then checks the wiring, calls the test's own hook and
 * steps two frames. The pointers it hands out are borrowed from the world `w` and are good only
 * while their objects live. startDay and bringCustomer then bring the started shop to the states
 * tests begin from. Scenes and Core::Instance are shared by the whole process, so the constructor
 * sets both up afresh and the destructor clears the second.
 */
#include "tests/game/market/ShopFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCheck.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "game/dialogue/NpcVoice.h"
#include "game/dialogue/PlayerVoice.h"
#include "game/frame/Scenes.h"
#include "game/market/Market_GameTimer.h"
#include "scenes/market/MarketGameOver.h"
#include "scenes/ui/Layout.h"
#include "scenes/market/MarketStartPage.h"
#include "scenes/ui/UiKit.h"
#include "game/market/Market_PriceLogger.h"
#include "game/market/Market_UI_BagControl.h"
#include "game/market/Market_UI_BagInfo.h"
#include "game/market/Market_UI_BagInfoItem.h"
#include "game/market/Market_UI_StartGame.h"

namespace markettest {

Shop::Shop(ShopOptions o, const std::function<void(Shop&)>& beforeStart) {
    game::Scenes::Reset();
    // A persistent root that never starts: the shop believes "Core" is up.
    auto& coreObj = w.create("Core");
    // Switched off before Core is added, so the component never sits on an active object.
    coreObj.setActive(false);
    // Core does not start here, so its instance is set by hand; the destructor takes it back.
    game::Core::Instance = &coreObj.addComponent<game::Core>();

    auto& catalogue = w.create("Items");
    items = &catalogue.addComponent<game::Market_Items>();
    items->BasicPrice = o.basicPrice;
    items->_soundSource = catalogue.addComponent<eng::AudioSource>();
    // An empty callable gives the sparkle call a target without drawing anything.
    items->SparkleAt = [](eng::Vec3) {};
    game::Market_Items::Instance = items;
    for (int i = 0; i < o.goods; ++i) {
        auto& g = w.create("Good" + std::to_string(i));
        // The goods share one spot, so tests choose between them by their pointer in `goods`, not
        // by a point in the world.
        g.transform().setPosition({0.5f, 1.0f, 0});
        auto& good = g.addComponent<game::Market_Item>();
        good.Sprite = g.addComponent<eng::SpriteRenderer>();
        goods.push_back(&good);
    }

    auto& sellerObj = w.create("Seller");
    auto& figObj = sellerObj.createChild("Figure");
    figure = &figObj.addComponent<game::Character>();
    figure->Anim = figObj.addComponent<game::Market_Pose>();
    figure->StepValue = 6.0f;
    move = &sellerObj.addComponent<game::Market_CharacterMovement>();
    move->BaseCharacter = figure;
    seller = &sellerObj.addComponent<game::Market_Seller>();
    seller->_character = move;
    seller->HandPoint = &figObj.createChild("Hand");
    seller->Voice = sellerObj.addComponent<game::PlayerVoice>();
    seller->GiveSfx = sellerObj.addComponent<eng::AudioSource>();
    stops = &sellerObj.addComponent<game::Market_SellerStops>();
    stops->Stops = {0.0f, 4.0f};
    stops->Seller = move;

    // Type counts from zero and capacity from one: capacity 1 gets type 0, capacity 3 gets type 2.
    // In the same way bags[0] holds one good and bags[1] two, which tests rely on when they pick a
    // right or wrong size.
    for (int cap = 1; cap <= 3; ++cap) {
        auto& b = w.create("Bag" + std::to_string(cap));
        b.transform().setPosition({0, 0, 0});
        auto& bag = b.addComponent<game::Bag>();
        bag.Anim = b.addComponent<game::Market_Pose>();
        bag.Type = static_cast<game::Bag::BagType>(cap - 1);
        bag.Capacity = cap;
        bag.Number = cap;
        bag.Price = 10;
        bags.push_back(&bag);
    }

    auto& cmObj = w.create("Customers");
    customers = &cmObj.addComponent<game::Market_CustomerManager>();
    customers->spawnPos = &cmObj.createChild("Door");
    customers->spawnPos->transform().setPosition({3, 0, 0});
    customers->buyPos = &cmObj.createChild("Counter");
    customers->buyPos->transform().setPosition({1, 0, 0});
    // Equal bounds leave no spread, so the base wait is 20 for whoever walks in.
    customers->MinBaseWaitTime = customers->MaxBaseWaitTime = 20.0f;
    customers->ItemWaitTime = 0.0f;
    // With zero figures the manager's list stays empty; the wiring check below allows exactly
    // that.
    for (int i = 0; i < o.figures; ++i) {
        auto& f = w.create("Figure" + std::to_string(i));
        auto& c = f.addComponent<game::Market_Customer>();
        c.Anim = f.addComponent<game::Market_Pose>();
        c.MyVoice = f.addComponent<game::NpcVoice>();
        c.Speed = 6.0f;
        customers->Customers.emplace_back(c);
        figures.push_back(&c);
    }

    auto& mObj = w.create("Market");
    market = &mObj.addComponent<game::Market>();
    market->seller = seller;
    market->_sellerStops = stops;
    market->customerManager = customers;
    market->CharacterLimit_Left = -2.0f;
    market->CharacterLimit_Right = 8.0f;
    market->MaxTime = 60;
    // The day's clock, its sounds and the HUD's root: plain parts, enough for the rules tested here.
    auto& clockObj = mObj.createChild("Clock");
    market->_timer = clockObj.addComponent<game::Market_GameTimer>();
    market->_timer->_timer = clockObj.addComponent<eng::Text>();
    market->_clockSfx = clockObj.addComponent<eng::AudioSource>();
    market->_bellSfx = mObj.addComponent<eng::AudioSource>();
    market->_gamePlayBaseUI = &mObj.createChild("HUD");
    auto& control = market->_gamePlayBaseUI->createChild("BagControl");
    market->_bagControl = control.addComponent<game::Market_UI_BagControl>();
    market->_bagControl->Root = &control.createChild("Panel");
    market->_bagControl->GiveButton = control.createChild("Give").addComponent<eng::Button>();
    auto& prices = market->_gamePlayBaseUI->createChild("Prices");
    market->_priceLogger = prices.addComponent<game::Market_PriceLogger>();
    for (int i = 0; i < 2; ++i) {
        auto& label = prices.createChild("Price" + std::to_string(i));
        auto& item = label.addComponent<game::Market_PriceLoggerItem>();
        item.Root = &label;
        item.Rect = &eng::RectTransform::of(label);
        item._priceText = label.addComponent<eng::Text>();
        label.setActive(false);
        market->_priceLogger->Items.emplace_back(item);
    }
    // The day's start and end pages as the shop scene builds them.
    auto& pages = w.create("Pages");
    // The pages stay off while the two builders fill them and come on once both are complete, so a
    // half-built page is never active.
    pages.setActive(false);
    auto& canvas = content::ui::makeCanvas(pages, "Canvas", 10);
    // Loaded once and passed to both builders, so the two pages are placed from the same data.
    const auto layout = content::ui::Layout::load("market/Layout");
    content::market::buildMarketStartPage(*market, canvas, layout);
    content::market::buildMarketGameOver(*market, canvas, layout);
    pages.setActive(true);
    // The bag panel: a slot for each good the biggest bag holds.
    auto& panel = market->_gamePlayBaseUI->createChild("BagInfo");
    market->_bagInfo = panel.addComponent<game::Market_UI_BagInfo>();
    market->_bagInfo->Panel = &panel.createChild("Panel");
    market->_bagInfo->PivotAnim = panel.addComponent<game::Market_Pose>();
    // Three matches the top capacity in the bag loop above. A larger bag there needs more slots
    // here.
    for (int i = 0; i < 3; ++i) {
        auto& slot = market->_bagInfo->Panel->createChild("Slot" + std::to_string(i));
        auto& item = slot.addComponent<game::Market_UI_BagInfoItem>();
        item.Slot = &slot;
        item.SlotRect = &eng::RectTransform::of(slot);
        item.BackImage = slot.addComponent<eng::Image>();
        item.Anim = slot.addComponent<game::Market_Pose>();
        // The icon has to exist first: the next two lines reach its rectangle and image through
        // this reference.
        item.IconObj = &slot.createChild("Icon");
        item.IconRect = &eng::RectTransform::of(*item.IconObj);
        item.IconImage = item.IconObj->addComponent<eng::Image>();
        market->_bagInfo->_items.emplace_back(item);
    }
    auto& shelf = mObj.createChild("BagShelf");
    market->_bagShelf = shelf.addComponent<game::BagShelf>();
    market->_bagShelf->Anim = shelf.addComponent<game::Market_Pose>();
    // Checked before the hook runs, so it judges the fixture's own wiring; what a test adds or
    // takes away in `beforeStart` is not covered.
    expectWiredButForThePages();
    if (beforeStart) beforeStart(*this);
    w.step(2); // everything starts; the seller is activated inside the limits
}

// The body runs before the members are destroyed, so the instance is already null while the world
// tears its objects down, and no pointer to this shop's Core reaches the next test.
Shop::~Shop() { game::Core::Instance = nullptr; }

// Asks RefCheck for the unset references in the scene and reports those not on the list.
// ADD_FAILURE does not stop the loop, so one run names all the gaps.
void Shop::expectWiredButForThePages() const {
    // The shop's controller and its customer manager are tested here without
    // the day's pages, HUD panels, camera and guide (and without the frame
    // around "Core"), which the scene tests build whole. Only those may be
    // missing: whatever else the shop needs, the fixture wires.
    static const std::set<std::pair<std::string, std::string>> leftOut = {
        {"game::Core", "BlackPageRefrence"},
        {"game::Market_CustomerManager", "Coins"}, {"game::Market_CustomerManager", "CustomerInfo"},
        {"game::Market_CustomerManager", "Farid"}, {"game::Market_CustomerManager", "TimeBoard"},
        {"game::Market_CustomerManager", "payMoneyPos"},
        {"game::Market", "BigBag"}, {"game::Market", "ItemInfos"}, {"game::Market", "MainCamera"},
        {"game::Market", "MediumBag"}, {"game::Market", "SmallBag"}, {"game::Market", "Tutorial"},
        {"game::Market", "_camera"}, {"game::Market", "_canvas"}};
    // This method is const, while the check walks the scene of a mutable world, hence the cast.
    for (const eng::MissingRef& m : eng::RefCheck::scene(*const_cast<eng::testing::HeadlessWorld&>(w).scene())) {
        if (leftOut.contains({m.component, m.field})) continue;
        if (m.field == "Customers" && figures.empty()) continue; // a shop without figures, on purpose
        ADD_FAILURE() << m.describe();
    }
}

// Calls the page and the market directly, without a pointer event, so no button has to be hit.
void Shop::startDay() {
    market->_startGamePage->Deactive();
    market->StartGame();
}

// Asks for a customer at once instead of waiting for the manager to send one, then steps until he
// is ready, up to a limit of 600. The result of the wait is not passed on: a test that depends on
// him checks IsCustomerReadyForGet itself.
void Shop::bringCustomer(int listLength) {
    customers->isActive = true;
    customers->MakeCustomer(listLength);
    w.stepUntil([this] { return customers->IsCustomerReadyForGet; }, 600);
}

} // namespace markettest
