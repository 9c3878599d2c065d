// The road of a player short of coins on the shop day's start page, with the
// real pointer through the real scenes: the page says so, the upgrade opens
// the currency shop at its coin tab, a coin pack bought through the sandbox
// store is paid once, and the upgrade then goes through.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scenes/Content.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinSystem.h"
#include "game/economy/CurrencyDB.h"
#include "game/economy/CurrencyShop.h"
#include "game/economy/PurchaseService.h"
#include "game/economy/UI_CurrencyShop_Item.h"
#include "game/frame/MainManager.h"
#include "game/frame/Scenes.h"
#include "game/market/Market_Items.h"
#include "game/market/Market_UI_StartGame.h"
#include "game/market/Market_UI_StartGame_Boosters.h"
#include "game/market/Market_UI_StartGame_UpgradeItems.h"
#include "game/market/Market_UI_StartGame_UpgradeMarket.h"
#include "game/ui/MessageBox.h"

using game::CoinSystem;
using game::CurrencyShop;

namespace {

template <class T>
T* find(eng::Engine& engine) {
    for (eng::Scene* s : {engine.activeScene(), &engine.persistentScene()}) {
        if (s == nullptr) continue;
        for (std::size_t i = 0; i < s->rootCount(); ++i)
            if (auto* t = s->root(i).getComponentInChildren<T>(true)) return t;
    }
    return nullptr;
}

void tap(eng::testing::HeadlessWorld& w, eng::GameObject& g) {
    ASSERT_TRUE(g.activeInHierarchy()) << g.name();
    const eng::Rect r = eng::RectTransform::of(g).screenRect();
    w.tap({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
}

// Both upgrade pages of the start page: the button that opens the page, where
// its buy button and labels sit, and the price it offers.
struct UpgradePage {
    const char* name;
    const char* opener;
    const char* panel; // under the page's root: the offer's labels and buy button
    eng::GameObject& (*root)(game::Market_UI_StartGame&);
    int (*price)(game::Market_UI_StartGame&);
    bool (*shows)(game::Market_UI_StartGame&);
};

const UpgradePage kUpgradePages[] = {
    {"goods", "UpgradeGoods", "Panel/Offer", [](game::Market_UI_StartGame& p) -> eng::GameObject& { return *p._itemUpgrade->Root; },
     [](game::Market_UI_StartGame& p) { return p._itemUpgrade->OfferedPrice(); },
     [](game::Market_UI_StartGame& p) { return p._itemUpgrade->ShowsShortOfCoins(); }},
    {"shop parts", "UpgradeShop", "Panel/Active", [](game::Market_UI_StartGame& p) -> eng::GameObject& { return *p._marketUpgrade->Root; },
     [](game::Market_UI_StartGame& p) { return p._marketUpgrade->OfferedPrice(); },
     [](game::Market_UI_StartGame& p) { return p._marketUpgrade->ShowsShortOfCoins(); }},
};

float distance(const eng::Color& a, const eng::Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// Short of coins, an upgrade page says so before any tap (a line with the
// coins held, the price greyed); the tap opens the currency shop at its coin
// tab and takes nothing; a coin pack bought there, over the page, lights the
// price again and the upgrade then goes through once.
TEST(Shortage, AnUpgradeWithTooFewCoinsSaysSoOpensTheShopAndGoesThroughOnceBought) {
    for (const UpgradePage& c : kUpgradePages) {
        SCOPED_TRACE(c.name);
        game::Scenes::Reset();
        game::PurchaseServices::Reset();
        eng::testing::HeadlessWorld w;
        content::registerAllScenes(w.engine());
        game::MainManager::SetTutorialPlayed(true);
        CoinSystem::SetCoin(100);
        (void)w.engine().loadSceneNow("Story_Market");
        game::Market_UI_StartGame* page = nullptr;
        ASSERT_TRUE(w.stepUntil([&] { return (page = find<game::Market_UI_StartGame>(w.engine())) != nullptr && page->_mainPage->activeInHierarchy(); }, 2000));
        w.stepSeconds(3.0f); // the fade lifts and the page settles

        tap(w, *page->_mainPage->findChild(c.opener));
        w.stepSeconds(1.0f);
        eng::GameObject* offer = c.root(*page).findChild(c.panel);
        ASSERT_NE(offer, nullptr);
        eng::GameObject& buy = *offer->findChild("Buy");
        eng::Text& priceLabel = *offer->findChild("Price")->getComponent<eng::Text>();
        eng::GameObject& line = *offer->findChild("Short");
        const int price = c.price(*page);
        ASSERT_GT(price, 100);
        EXPECT_TRUE(c.shows(*page));
        EXPECT_TRUE(line.activeInHierarchy()) << "told before any tap";
        EXPECT_NE(line.getComponent<eng::Text>()->text(), "");
        const eng::Color greyed = priceLabel.color();
        EXPECT_FALSE(CurrencyShop::Instance->IsOpen()) << "nothing opens before the player asks";

        tap(w, buy);
        CurrencyShop& shop = *CurrencyShop::Instance;
        ASSERT_TRUE(shop.IsOpen()) << "the tap offers the shop";
        EXPECT_EQ(shop.CurrentTab(), CurrencyShop::Tab::Coin);
        EXPECT_FALSE(game::MessageBox::Instance->IsShowing()) << "the shop, not a notice";
        EXPECT_EQ(CoinSystem::Coin(), 100);

        w.step(2);
        tap(w, *shop.CoinTab_ItemButtons[0]->gameObject().findChild("Buy"));
        tap(w, *game::MessageBox::Instance->YesButtonObj);
        const int pack = game::CurrencyDB::Instance().CoinPacks[0].Amount;
        ASSERT_GE(100 + pack, price) << "the first pack must cover the upgrade for this test";
        EXPECT_EQ(CoinSystem::Coin(), 100 + pack);
        w.step(1);
        EXPECT_FALSE(c.shows(*page)) << "the page follows the wallet under the shop";
        EXPECT_FALSE(line.activeInHierarchy());
        EXPECT_GT(distance(priceLabel.color(), greyed), 0.05f) << "the price is lit again";
        tap(w, *shop.Window->findChild("Panel/Close"));
        EXPECT_FALSE(shop.IsOpen());
        w.stepSeconds(0.5f);

        tap(w, buy);
        w.stepSeconds(0.5f);
        EXPECT_EQ(CoinSystem::Coin(), 100 + pack - price) << "the upgrade went through once";
        EXPECT_FALSE(shop.IsOpen());
        game::Scenes::Reset();
    }
}

// The "+" badge of a booster the player has none of opens the special offers;
// a special pack bought there shows its boosters on the start page at once.
TEST(Shortage, TheBoosterBadgeOpensTheSpecialOffersAndABoughtPackRefreshesTheCounts) {
    game::Scenes::Reset();
    game::PurchaseServices::Reset();
    eng::testing::HeadlessWorld w;
    content::registerAllScenes(w.engine());
    game::MainManager::SetTutorialPlayed(true);
    (void)w.engine().loadSceneNow("Story_Market");
    game::Market_UI_StartGame_Boosters* row = nullptr;
    ASSERT_TRUE(w.stepUntil([&] { return (row = find<game::Market_UI_StartGame_Boosters>(w.engine())) != nullptr && row->gameObject().activeInHierarchy(); }, 2000));
    w.stepSeconds(3.0f);
    auto& first = *row->Buttons[0];
    ASSERT_EQ(first.CountText->text(), "+");
    tap(w, *first.CountText->gameObject().parent()); // the badge
    CurrencyShop& shop = *CurrencyShop::Instance;
    ASSERT_TRUE(shop.IsOpen());
    EXPECT_EQ(shop.CurrentTab(), CurrencyShop::Tab::SpecialOffer);
    EXPECT_FALSE(game::MessageBox::Instance->IsShowing()) << "no info box";
    w.step(2);
    tap(w, *shop.SpecialOfferTab->findChild("Special0/Buy"));
    tap(w, *game::MessageBox::Instance->YesButtonObj);
    EXPECT_FALSE(shop.IsOpen()) << "a bought special pack closes the shop";
    EXPECT_EQ(first.CountText->text(), std::to_string(game::CurrencyDB::Instance().SpecialPacks[0].OtherAmounts[0]));
    game::Scenes::Reset();
}

} // namespace
