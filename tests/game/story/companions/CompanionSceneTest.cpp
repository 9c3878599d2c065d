// The companions on the real street: a stage bought through its button, the
// conversation and the message box, refused when coins are short, kept
// across a restart, and the companion's share paid on the shop's game-over page.
#include <gtest/gtest.h>

#include <memory>

#include "scenes/Content.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/economy/CoinSystem.h"
#include "game/economy/CurrencyShop.h"
#include "game/story/points/Story_ShopPage.h"
#include "game/frame/Core.h"
#include "game/frame/MainManager.h"
#include "game/frame/Scenes.h"
#include "game/market/Market.h"
#include "game/market/Market_UI_GameOver.h"
#include "game/story/events/EventManager.h"
#include "game/story/progress/StoryData.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/companions/Story_Javad.h"
#include "game/ui/BlackPage.h"
#include "game/ui/MessageBox.h"

namespace {

using namespace game;
using eng::testing::HeadlessWorld;

bool streetReady() {
    return Story_GamePlay::Instance && Story_GamePlay::Instance->hasStarted() && Core::Instance &&
           !Core::Instance->BlackPageRefrence->BlackObject->activeSelf();
}

void openStreet(HeadlessWorld& w) {
    Scenes::Reset();
    content::registerAllScenes(w.engine());
    w.engine().loadScene("Story_City");
    ASSERT_TRUE(w.stepUntil(streetReady, 60 * 20)) << "the street never opened";
}

void click(HeadlessWorld& w, eng::GameObject& g) {
    ASSERT_TRUE(g.activeInHierarchy()) << g.name();
    w.tap(eng::RectTransform::of(g).screenRect().center());
}

void talkThrough(HeadlessWorld& w) {
    auto* talk = Conversation::ConversationSystem::Instance.get();
    for (int i = 0; i < 900 && talk->InConversation(); ++i) {
        if (i % 20 == 0) talk->OnClickOnScreen();
        w.step();
    }
    ASSERT_FALSE(talk->InConversation());
    w.step(2);
}

Story_Javad& javad() { return *eng::Engine::current().findObjectOfType<Story_Javad>(true); }
eng::GameObject& buyButton(const std::string& name) { return *Story_GamePlay::Instance->gameObject().findChild("CompanionTags/" + name); }

// Buys Javad's stage 1 through the street's button and the purchase page.
// Returns with the page still asking when the coins were short.
void buyStage1(HeadlessWorld& w) {
    // His price tag shows once he is well inside the view: walk towards him (left) until it does.
    eng::GameObject& tag = buyButton("Javad_Buy2");
    if (!tag.activeInHierarchy()) {
        w.keyDown("Left");
        ASSERT_TRUE(w.stepUntil([&] { return tag.activeInHierarchy(); }, 60 * 10)) << "the tag never came into view";
        w.keyUp("Left");
        w.step(60); // the camera settles
    }
    click(w, tag);
    talkThrough(w);
    Story_ShopPage& page = *Story_GamePlay::Instance->ShopPage;
    ASSERT_TRUE(page.IsAsking()) << "the purchase is asked on the purchase page";
    w.step(2);
    click(w, *page.PageObj->findChild("Panel/Buy"));
    w.step(30);
}

TEST(CompanionScene, AStageBoughtWithEnoughCoinsStaysBoughtAndPaysItsShare) {
    std::shared_ptr<eng::MemoryPrefsStore> store;
    {
        HeadlessWorld w(1.0f / 60.0f, 4);
        store = w.prefsPtr();
        openStreet(w);
        EXPECT_EQ(javad().ShownStage(), -1) << "not before his event";
        GameEvents::EventManager::Instance->AddEvent("E01_FirstDay_Done", false);
        w.step(2);
        ASSERT_EQ(javad().ShownStage(), 0);
        const int price = javad().Javad2Item.CoinPrice;

        // Too few coins: refused (the wallet offers its coin shop), nothing changes.
        CoinSystem::SetCoin(price - 1);
        buyStage1(w);
        EXPECT_EQ(CoinSystem::Coin(), price - 1);
        EXPECT_FALSE(MainManager::Instance->GetJavadBuyDone(1));
        EXPECT_EQ(javad().ShownStage(), 0);
        // The shortage opened the currency shop over the page that still asks;
        // the player closes the shop, then says no on the page.
        CurrencyShop* shop = CurrencyShop::Instance.get();
        ASSERT_NE(shop, nullptr);
        EXPECT_TRUE(shop->IsOpen()) << "a shortage opens the currency shop";
        shop->OnCloseClick();
        w.step(60);
        Story_ShopPage& page = *Story_GamePlay::Instance->ShopPage;
        EXPECT_TRUE(page.IsAsking()) << "the page stays open after a shortage";
        click(w, *page.PageObj->findChild("Panel/Cancel"));
        w.step(30);
        EXPECT_FALSE(page.IsAsking());

        // Enough: paid, flagged and shown.
        CoinSystem::SetCoin(price + 50);
        buyStage1(w);
        EXPECT_EQ(CoinSystem::Coin(), 50);
        EXPECT_TRUE(MainManager::Instance->GetJavadBuyDone(1));
        EXPECT_EQ(javad().ShownStage(), 1);
        // Saved after the first day: its events are replayed on the next visit.
        StoryData::Instance->Play(0, 7);
    }
    // A new run on the same store.
    HeadlessWorld w(1.0f / 60.0f, 4);
    eng::PlayerPrefs::setStore(store);
    openStreet(w);
    w.step(10);
    ASSERT_TRUE(GameEvents::EventManager::Instance->IsExistEvent("E01_FirstDay_Done"));
    EXPECT_EQ(javad().ShownStage(), 1) << "the stage once bought stays bought";

    // A shop day: its game-over page adds the companions' shares to the total.
    MainManager::SetTutorialPlayed(true);
    MainManager::Instance->PlayMarketGame();
    ASSERT_TRUE(w.stepUntil([] { return Market::Instance && Market::Instance->hasStarted(); }, 60 * 20));
    w.step(30);
    Market& m = *Market::Instance;
    m.StartGame();
    w.step();
    m.CurrentCoin = 1000;
    m.SetTimerToEnd();
    Market_UI_GameOver* page = m._gameOverPage.get();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(w.stepUntil([page] { return page->Root && page->Root->activeInHierarchy(); }, 60 * 20));
    const int j = m.GetJavadCut();
    EXPECT_EQ(j, 100) << "stage 1 earns a tenth of the day";
    EXPECT_EQ(page->_mascotValueText->text(), Market_UI_GameOver::ShareText(j));
    // Farid was met on the replayed checkpoint (the baker greeted): his stage 0 earns a twentieth.
    EXPECT_EQ(page->_peykValueText->text(), Market_UI_GameOver::ShareText(50));
    EXPECT_NE(page->_totalValueText->text().find("1,150"), std::string::npos) << page->_totalValueText->text();
    eng::PlayerPrefs::setStore(w.prefsPtr());
}

} // namespace
