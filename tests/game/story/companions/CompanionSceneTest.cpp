// The companions on the real street: a stage bought through its button, the
// conversation and the message box, refused when coins are short, kept
// across a restart, and the companion's share paid on the shop's game-over page.
#include <gtest/gtest.h>

#include <memory>

#include "scenes/Content.h"
#include "scenes/story/StoryCompanionTags.h"
#include "engine/prefs/Prefs.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Image.h"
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
#include "game/story/companions/Story_Companion.h"
#include "game/story/companions/StoryCompanionsData.h"
#include "scenes/story/CompanionsBuilder.h"
#include "engine/core/RefCheck.h"
#include "engine/resources/Resources.h"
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

Story_Companion& javad() {
    for (Story_Companion* c : eng::Engine::current().findObjectsOfType<Story_Companion>(true)) {
        if (c->Name == "Javad") return *c;
    }
    ADD_FAILURE() << "no Javad in the street";
    std::abort();
}
eng::GameObject& buyButton(const std::string& name) { return *Story_GamePlay::Instance->gameObject().findChild("CompanionTags/" + name); }

// Whether the street shows the tag greyed, as short of its price.
bool tagGreyed(const std::string& name) {
    auto* tags = Story_GamePlay::Instance->gameObject().findChild("CompanionTags")->getComponent<content::story::StoryCompanionTags>();
    for (const auto& t : tags->Tags)
        if (t.Button && t.Button->name() == name) return t.Greyed;
    ADD_FAILURE() << "no tag " << name;
    return false;
}

eng::Color tagFace(const std::string& name) { return buyButton(name).findChild("Face")->getComponent<eng::Image>()->color(); }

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
        const int price = javad().StagePrice(1);

        // Too few coins: the tag is greyed and the page says so; its buy
        // button offers the coin shop and nothing changes.
        const eng::Color lit = tagFace("Javad_Buy2");
        CoinSystem::SetCoin(price - 1);
        w.step(1);
        EXPECT_TRUE(tagGreyed("Javad_Buy2"));
        buyStage1(w);
        EXPECT_TRUE(Story_GamePlay::Instance->ShopPage->ShowsShortOfCoins()) << "the tap leads to a page that says so";
        EXPECT_NE(tagFace("Javad_Buy2"), lit);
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

        // Enough: the tag lights again; paid, flagged and shown.
        CoinSystem::SetCoin(price + 50);
        w.step(1);
        EXPECT_FALSE(tagGreyed("Javad_Buy2"));
        EXPECT_EQ(tagFace("Javad_Buy2"), lit);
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

namespace {

// A companion the game has never heard of, with four stages and a group in
// his art: the builder places him from the data alone.
const char* const kNewCompanion = R"({
  "Companions": [
    { "Name": "Nasrin", "Avatar": "dialogue/avatars/Shirin", "Height": 2.3, "X": 4.0, "FacingLeft": true,
      "StartEvent": "Met", "TagLift": 3.0,
      "Stages": [
        { "Stage": 0, "Art": [ { "Name": "Basket", "Shape": "Circle", "At": [0.5, 1.0], "Size": [0.4, 0.4], "Colour": "#F2A93B", "Order": 22 } ] },
        { "Stage": 1, "Price": 120, "Title": "سبد نسرین", "Icon": "story/art/companion_javad_board.png", "Tag": "بخر",
          "Conversation": "conversations/Buy_Javad_2",
          "Art": [ { "Name": "Cart", "At": [1.2, 0], "Parts": [
                     { "Name": "Wheel", "Shape": "Circle", "At": [0, 0.3], "Size": [0.6, 0.6], "Colour": "#1E2228", "Order": 12 },
                     { "Name": "Box", "Shape": "RoundedRectangle", "At": [0, 0.9], "Size": [0.8, 0.5], "Colour": "#C7373F", "Order": 13, "Corner": 0.1 } ] } ] },
        { "Stage": 2, "Price": 250, "Title": "گاری نسرین", "Icon": "story/art/companion_javad_board.png", "Tag": "بخر",
          "Conversation": "conversations/Buy_Javad_3", "Thanks": "conversations/Farid_Bicycle_Thanks" },
        { "Stage": 3, "Price": 900, "Title": "دکه‌ی نسرین", "Icon": "story/art/companion_javad_board.png", "Tag": "بخر",
          "Conversation": "conversations/Buy_Javad_3" }
      ] }
  ] })";

TEST(CompanionBuilder, AnyCompanionTheDataListsIsPlacedWithHisStagesAndButtons) {
    HeadlessWorld w;
    auto data = eng::Resources::parseText<StoryCompanionsData>(kNewCompanion, "Nasrin.json", [](const eng::JsonReader& r) {
        return StoryCompanionsData::Parse(r);
    });
    ASSERT_TRUE(data.ok()) << (data.errors.empty() ? "" : data.errors.front());
    auto& root = w.create("Root");
    auto& street = root.createChild("Street");
    content::story::buildCompanions(root, street, *data.value);

    eng::GameObject* host = street.findChild("Nasrin");
    ASSERT_NE(host, nullptr);
    EXPECT_FLOAT_EQ(host->transform().localPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(host->transform().localScale().x, -1.0f) << "facing left";
    auto* who = host->getComponent<Story_Companion>();
    ASSERT_NE(who, nullptr);
    EXPECT_EQ(who->Name, "Nasrin");
    EXPECT_EQ(who->BoughtKey(3), "NasrinBuyDone3");
    ASSERT_EQ(who->StageCount(), 4);
    EXPECT_EQ(eng::RefCheck::subtree(*host, "Street").size(), 0u) << "wired in full";
    EXPECT_NE(host->findChild("Nasrin_0/Basket"), nullptr);
    EXPECT_NE(host->findChild("Nasrin_1/Cart/Box"), nullptr) << "a group keeps its parts under it";
    EXPECT_FLOAT_EQ(host->findChild("Nasrin_1/Cart")->transform().localPosition().x, 1.2f);
    const struct {
        int stage;
        int price;
        bool thanks;
    } stages[] = {{1, 120, false}, {2, 250, true}, {3, 900, false}};
    for (const auto& s : stages) {
        SCOPED_TRACE(s.stage);
        EXPECT_EQ(who->StagePrice(s.stage), s.price);
        const auto& deal = who->Deals.at(static_cast<std::size_t>(s.stage - 1));
        EXPECT_NE(deal.Conversation, nullptr);
        EXPECT_EQ(deal.Item.SuccessConversation != nullptr, s.thanks);
        // The button over the stage before buys this one, and says its price.
        ASSERT_EQ(who->BuyTags.size(), 3u);
        const eng::GameObject* tag = who->BuyTags[static_cast<std::size_t>(s.stage - 1)].get();
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->name(), "Nasrin_Buy" + std::to_string(s.stage + 1));
        const auto* label = tag->getComponentInChildren<eng::Text>(true);
        ASSERT_NE(label, nullptr);
        EXPECT_NE(label->text().find(std::to_string(s.price)), std::string::npos) << label->text();
    }
}

} // namespace
