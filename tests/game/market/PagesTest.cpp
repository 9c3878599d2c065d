// The camera, the upgrade keys, the pages' texts and the voices.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "game/dialogue/NpcVoice.h"
#include "game/frame/MainManager.h"
#include "game/frame/StoryReplay.h"
#include "game/frame/UserData.h"
#include "game/market/Market_Camera.h"
#include "game/market/Market_UI_GameOver.h"
#include "game/market/Market_UI_StartGame.h"
#include "game/market/Market_UI_StartGame_UpgradeItems.h"
#include "game/economy/CoinSystem.h"
#include "scenes/economy/Wallet.h"
#include "game/market/Market_Upgrades.h"
#include "game/ui/AudioManager.h"
#include "game/ui/MessageBox.h"
#include "scenes/market/MarketGameOver.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/UiKit.h"
#include "tests/game/market/ShopFixture.h"

using markettest::Shop;

namespace {

// One row: the view's half-height, where the seller stands, and the x at which the camera comes to
// rest.
struct CameraCase {
    float halfHeight;
    float sellerX;
    // The centre must stay half a view inside each limit. With a view 8 wide that is 10 - 4 = 6
    // for a seller at 9. A view 24 wide does not fit between the limits, and then the left edge
    // wins: -10 + 12 = 2.
    float settled;
};

TEST(MarketCamera, SettlesInsideTheLimits) {
    // Limits -10..10 with a 16:9 view; half-height 2.25 gives a view 8 wide.
    const CameraCase cases[] = {{2.25f, 9.0f, 6.0f}, {6.75f, 0.0f, 2.0f} /* 24 wide */, {2.25f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        Shop shop;
        auto& camObj = shop.w.create("Camera");
        auto& cam = camObj.addComponent<eng::Camera>();
        // The width of the view follows from the half-height and this aspect, so it is fixed here
        // and does not depend on a window.
        cam.setAspect(16.0f / 9.0f);
        auto& mc = camObj.addComponent<game::Market_Camera>();
        mc.Cam = cam;
        mc.CharacterPos = &shop.figure->gameObject();
        mc.HasOwnLimits = true;
        mc.OwnLeftLimit = -10.0f;
        mc.OwnRightLimit = 10.0f;
        mc.Profiles = {{{0, 0, 0}, c.halfHeight}};
        shop.figure->transform().setPosition({c.sellerX, 0, 0});
        // The camera needs time to come to rest, so the position is compared after several seconds
        // and with a small tolerance.
        shop.wait(5.0f);
        EXPECT_NEAR(camObj.transform().position().x, c.settled, 0.01f) << c.halfHeight << " " << c.sellerX;
    }
}

TEST(MarketCamera, ANarrowScreenSeesTheAuthoredWidthOfTheShop) {
    // A narrower screen multiplies the half-height by the authored aspect over its own: 16:9 gives
    // 5.2 x 1.21875 = 6.3375 and 4:3 gives 5.2 x 1.625 = 8.45.
    struct FitCase {
        float aspect;
        float zoom; // the half-height the camera settles at for an authored 5.2
    };
    // Authored for 19.5:9: narrower screens zoom out to the same width, wider ones keep the zoom.
    const FitCase cases[] = {{19.5f / 9.0f, 5.2f}, {16.0f / 9.0f, 5.2f * (19.5f / 9.0f) / (16.0f / 9.0f)},
                             {4.0f / 3.0f, 5.2f * (19.5f / 9.0f) / (4.0f / 3.0f)}, {21.0f / 9.0f, 5.2f}};
    for (const auto& c : cases) {
        Shop shop;
        auto& camObj = shop.w.create("Camera");
        auto& cam = camObj.addComponent<eng::Camera>();
        cam.setAspect(c.aspect);
        auto& mc = camObj.addComponent<game::Market_Camera>();
        mc.Cam = cam;
        mc.CharacterPos = &shop.figure->gameObject();
        mc.HasOwnLimits = true;
        // The limits are 40 apart and the widest view here, on 21:9, is about 24.3, so they have
        // no say in the zoom.
        mc.OwnLeftLimit = -20.0f;
        mc.OwnRightLimit = 20.0f;
        mc.Profiles = {{{0, 0, 0}, 5.2f}};
        mc.AuthoredAspect = 19.5f / 9.0f;
        shop.w.stepSeconds(3.0f);
        EXPECT_NEAR(cam.orthographicSize(), c.zoom, 1e-3f) << c.aspect;
        // The authored width is about 22.5 units. Narrow screens reach it by zooming out, the
        // wider one exceeds it, and the slack covers the zoom's last bit of settling.
        EXPECT_GE(2.0f * cam.orthographicSize() * c.aspect, 2.0f * 5.2f * 19.5f / 9.0f - 1e-2f) << "the whole authored width";
    }
}

TEST(MarketUpgrades, BoughtGoodsShowAndCountUnderTheirKeys) {
    Shop shop({.goods = 4});
    auto& items = *shop.items;
    items.Upgrades.resize(3);
    // Three of the four goods are tied to an upgrade each. The fourth belongs to none and is
    // therefore on sale from the start.
    for (int i = 0; i < 3; ++i) items.Upgrades[static_cast<std::size_t>(i)].Items = {shop.goods[static_cast<std::size_t>(i)]};
    items.Validate();
    // The key carries the upgrade's place in the list. Changing the order of the list would hand a
    // saved purchase to a different upgrade.
    EXPECT_EQ(items.Upgrades[0].Key(), "Upgrades 0-IsPurchased");
    items.ActiveUpgrades();
    EXPECT_EQ(items.CurrentIndex, 0);
    EXPECT_EQ(items.CurrentItems.size(), 1u); // only the good that belongs to no upgrade

    // The purchases are written to the prefs directly, and the shop learns of them only when
    // ActiveUpgrades reads the keys again.
    eng::PlayerPrefs::SetInt("Upgrades 0-IsPurchased", 1);
    eng::PlayerPrefs::SetInt("Upgrades 1-IsPurchased", 1);
    eng::PlayerPrefs::SetInt("Upgrades 2-IsPurchased", 2); // not exactly 1: not bought
    items.ActiveUpgrades();
    // This is the number of bought upgrades, which also drives the prices. The goods on sale are
    // those two plus the free one, and the good of the unbought upgrade is switched off.
    EXPECT_EQ(items.CurrentIndex, 2);
    EXPECT_EQ(items.CurrentItems.size(), 3u);
    EXPECT_FALSE(shop.goods[2]->gameObject().activeSelf());
}

TEST(MarketUpgrades, ShopPartLooksFollowTheirCount) {
    Shop shop;
    auto& host = shop.w.create("Parts");
    auto& parts = host.addComponent<game::Market_Upgrades>();
    game::Market_Upgrades::Upgrade sign;
    sign.Name = "Sign";
    for (int i = 0; i < 3; ++i) sign.States.push_back({std::to_string(i), &host.createChild("Look" + std::to_string(i)), nullptr, 100});
    parts.Upgrades = {sign};
    // Refers to the element stored in the list, since the local sign was copied into it and
    // changes to the local one would not reach the shop.
    auto& part = parts.Upgrades[0];
    part.SetCurrentIndex(1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("MarketUpgrade-Sign", 0), 1);
    // Choosing a look saves its number under the part's name. The objects are checked after this
    // call, which switches on the chosen look and switches off the others.
    part.UpdateStates();
    EXPECT_TRUE(part.States[1].Obj->activeSelf());
    EXPECT_FALSE(part.States[0].Obj->activeSelf());
    part.SetCurrentIndex(7); // past the end: the last look
    part.UpdateStates();
    EXPECT_TRUE(part.States[2].Obj->activeSelf());
}

TEST(MarketPages, GameOverTexts) {
    // Even a result of 0 sends one coin flying, so the page is never without its effect, while
    // 2000 sends no more than 15.
    const std::pair<int, int> coins[] = {{49, 1}, {120, 2}, {2000, 15}, {0, 1}};
    for (auto [result, n] : coins) EXPECT_EQ(game::Market_UI_GameOver::FlyingCoins(result), n) << result;
    // A share of zero shows a dash and no sign. Other shares get a plus and grouped thousands.
    EXPECT_EQ(game::Market_UI_GameOver::ShareText(0), "-");
    EXPECT_EQ(game::Market_UI_GameOver::ShareText(12), "+12");
    EXPECT_EQ(game::Market_UI_GameOver::ShareText(1200), "+1,200");
    // The expected text holds joined letter forms in drawing order with the digits left to right,
    // so the same words typed as ordinary Persian would not compare equal.
    EXPECT_EQ(game::Market_UI_StartGame_UpgradeItems::PriceText(250), "ﻪﻜﺳ 250 ﺎﺑ ﺪﯾﺮﺧ");
    // Thousands grouped, as the wallet shows them.
    EXPECT_EQ(game::Market_UI_StartGame_UpgradeItems::PriceText(1000), "ﻪﻜﺳ 1,000 ﺎﺑ ﺪﯾﺮﺧ");
}

TEST(MarketPages, GameOverShowsTheDayItsCustomersAndTheBestDay) {
    // The rows are days in a row and depend on each other through the saved best day: 300 on the
    // second day sets the record, 120 and 0 leave it alone, and 450 on the fifth replaces it. A
    // first day that earns nothing has no record to show.
    struct Day {
        int result;
        int served;
        int lost;
        std::string best; // empty: no best-day line at all
        bool badges;      // the best-day badges, worn on a record day
        std::string customers;
    };
    const Day days[] = {{0, 0, 3, "", false, "0"},
                        {300, 3, 1, game::Market_UI_GameOver::BestDayLine(300, true), true, "+300"},
                        {120, 1, 2, game::Market_UI_GameOver::BestDayLine(300, false), false, "+120"},
                        {0, 0, 4, game::Market_UI_GameOver::BestDayLine(300, false), false, "0"},
                        {450, 5, 0, game::Market_UI_GameOver::BestDayLine(450, true), true, "+450"}};
    auto prefs = std::make_shared<eng::MemoryPrefsStore>(); // one store for every day
    int day = 0;
    for (const Day& d : days) {
        Shop shop;
        // Set again for each new shop and after it is built, so that every day reads and writes
        // the same store and the record carries over.
        eng::PlayerPrefs::setStore(prefs);
        game::MainManager::SetMarketPlayingCount(++day);
        // The page as the shop scene builds it, wired whole.
        auto& canvas = content::ui::makeCanvas(shop.w.create("HUD"), "Canvas", 10);
        content::market::buildMarketGameOver(*shop.market, canvas, content::ui::Layout::load("market/Layout"));
        auto& page = *shop.market->_gameOverPage;
        // The result is booked straight into the account and the customers are counted by hand
        // below, so no serving is needed. All of it must be in place before the page is opened, as
        // that is when the texts are filled in.
        shop.market->AddCoin(d.result, game::Market::CoinType::Item, {});
        shop.customers->ServedToday = d.served;
        shop.customers->LostToday = d.lost;
        page.Active();
        EXPECT_EQ(page._dayText->text(), game::Market_UI_GameOver::DayLine(day, d.served, d.lost));
        EXPECT_EQ(page._bestDayText->text(), d.best) << "day " << day;
        // The line's object is hidden when there is nothing to say, not just left with an empty
        // text.
        EXPECT_EQ(page._bestDayText->gameObject().activeSelf(), !d.best.empty()) << "day " << day;
        EXPECT_EQ(page._customersValueText->text(), d.customers) << "day " << day;
        for (const auto& badge : page._particlesObj) EXPECT_EQ(badge->activeSelf(), d.badges) << "day " << day;
    }
    // The lower results after the 300 must not have overwritten it, and the last day must have
    // raised it.
    EXPECT_EQ(prefs->getInt(game::Market_UI_GameOver::BestDayKey, 0), 450);
}

// The story's shop day, played for the story and again in a replay of its episode.
TEST(MarketPages, TheStorysDayPaysOnceAndAReplayedOneShowsItIsUnpaid) {
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "in a replay" : "in the story");
        Shop shop;
        auto& walletRoot = shop.w.create("Wallet");
        walletRoot.setActive(false); // built whole before it wakes, as under the persistent root
        economy::buildWallet(walletRoot);
        walletRoot.setActive(true);
        auto& mm = shop.w.create("Main").addComponent<game::MainManager>();
        auto& page = *shop.market->_gameOverPage; // as the shop scene builds it
        // Gives the freshly made components a frame to start before the story's day is set up on
        // them.
        shop.w.step();
        // The replay is held in static state that outlives the shop. Ending it in a destructor
        // closes it however the block is left, so that neither the next pass nor another test
        // starts inside a replay.
        struct EndsReplay {
            ~EndsReplay() { game::StoryReplay::End("City"); }
        } guard;
        // The replay has to begin before the day is prepared and played, so that both steps
        // already run under it.
        if (replay) game::StoryReplay::Begin("City", 0);
        mm.SetEventForEndMarketGame();
        game::MainManager::SetTutorialPlayed(true);
        game::MainManager::SetMarketPlayingCount(3);
        mm.PlayMarketGame();
        EXPECT_EQ(game::MainManager::MarketPlayingCount(), replay ? 3 : 4) << "a replayed day is not one of the shop's days";
        shop.market->AddCoin(300, game::Market::CoinType::Item, {});
        page.Active();
        // The way on opens some time after the page does, so the click flag and the wallet are
        // looked at after a wait.
        shop.wait(2.0f);
        EXPECT_TRUE(page.canClick) << "the way on opens either way";
        // The wallet starts with 1000. The story's day adds its 300, while the replayed day leaves
        // the sum untouched.
        EXPECT_EQ(game::CoinSystem::Coin(), replay ? 1000 : 1300);
        EXPECT_EQ(page._bestDayText->text(), replay ? game::Market_UI_GameOver::UnpaidLine : game::Market_UI_GameOver::BestDayLine(300, true));
        EXPECT_TRUE(page._bestDayText->gameObject().activeSelf());
        for (const auto& badge : page._particlesObj) EXPECT_EQ(badge->activeSelf(), !replay) << "no record is set in a replay";
        EXPECT_EQ(eng::PlayerPrefs::GetInt(game::Market_UI_GameOver::BestDayKey, 0), replay ? 0 : 300);
        // The day is counted for the story that waits for it, under the replay's own key in a replay.
        EXPECT_TRUE(mm.StoryDayWorked());
        // This reads the story's own key by name. In a replay the day counts as worked for the
        // replay, yet this key must stay unset, or replaying would move the real story forward.
        EXPECT_EQ(game::UserData::GetBool(game::StoryReplay::kRealDayWorkedKey), !replay);
    }
}

TEST(MarketPages, APurchaseWithTooFewCoinsSaysSoInTheMessageBox) {
    Shop shop;
    auto& walletRoot = shop.w.create("Wallet");
    walletRoot.setActive(false); // built whole before it wakes, as under the persistent root
    economy::buildWallet(walletRoot);
    walletRoot.setActive(true);
    // Kept for the check at the end that the same wallet is still the shared instance after the
    // failed purchase.
    auto& wallet = *game::CoinSystem::Instance;
    auto& boxHost = shop.w.create("MessageBox");
    auto& box = boxHost.addComponent<game::MessageBox>();
    box.Box = boxHost.createChild("Box");
    box.UpLineText = box.Box->createChild("Up").addComponent<eng::Text>();
    box.CenterLineText = box.Box->createChild("Center").addComponent<eng::Text>();
    box.DownLineText = box.Box->createChild("Down").addComponent<eng::Text>();
    box.OkButtonObj = box.Box->createChild("Ok");
    box.YesButtonObj = box.Box->createChild("Yes");
    box.NoButtonObj = box.Box->createChild("No");
    auto& pageObj = shop.w.create("StartPage");
    auto& page = pageObj.addComponent<game::Market_UI_StartGame>();
    auto& goods = pageObj.addComponent<game::Market_UI_StartGame_UpgradeItems>();
    goods.Parent = page;
    // An upgrade for 5000 against a wallet of 1000. It replaces the shop's list, so it is the one
    // the click tries to buy.
    game::Market_Items::Upgrade dear;
    dear.Items = {shop.goods[1]};
    dear.Price = 5000;
    shop.items->Upgrades = {dear};
    shop.w.step();
    ASSERT_EQ(game::CoinSystem::Coin(), 1000);
    goods.OnUpgradeClick();
    shop.w.step();
    EXPECT_TRUE(box.IsShowing()) << "the player is told why nothing was bought";
    const auto [line1, line2] = game::Market_UI_StartGame::NotEnoughCoinsText(5000, 1000);
    EXPECT_NE(line2.find("5,000"), std::string::npos) << "it names the price, grouped as the wallet shows it";
    // The three lines are joined before searching, so the test does not care which of the box's
    // texts carries which half of the message.
    const std::string shown = box.UpLineText->text() + box.CenterLineText->text() + box.DownLineText->text();
    EXPECT_NE(shown.find(line1), std::string::npos);
    EXPECT_NE(shown.find(line2), std::string::npos);
    // A refused purchase must leave both sides alone: the upgrade stays unbought and no coins are
    // taken.
    EXPECT_FALSE(shop.items->Upgrades[0].IsPurchased());
    EXPECT_EQ(game::CoinSystem::Coin(), 1000);
    EXPECT_EQ(game::CoinSystem::Instance.get(), &wallet);
}

TEST(MarketPages, FramingCentresTheBoxAroundThePositions) {
    // The box runs from 0 to 4 across and from 0 to 2 upwards, so its middle is at 2 and 1.
    const eng::Vec3 c = game::Market_UI_StartGame::FrameCentre({{0, 0, 0}, {4, 2, 0}});
    EXPECT_FLOAT_EQ(c.x, 2.0f);
    EXPECT_FLOAT_EQ(c.y, 1.0f);
}

TEST(Voices, EntriesFollowTheEnumAndPlayThroughTheQueue) {
    Shop shop;
    auto& host = shop.w.create("Voices");
    auto& queue = host.addComponent<game::AudioManager>();
    auto& voice = host.addComponent<game::NpcVoice>();
    voice.Dialogues.resize(game::NpcVoice::VoiceTypeCount);
    // Gives the entries their names in the order of the enum. The next steps rely on it, since the
    // clip is assigned by name and the entry is then read by its index, 6.
    voice.Validate();
    EXPECT_EQ(voice.Dialogues[6].Name, "Enter");
    voice.Editor_SetClicp("Enter", {eng::AudioClip::Create("voices/none.wav", 0.5)});
    voice.Dialogues[6].Instant = true;
    voice.Play(game::NpcVoice::VoiceType::Enter);
    // Playing an entry fills its audio part, which is what the queue works with, so the entry's
    // Instant flag has to be set before Play to arrive there.
    EXPECT_FLOAT_EQ(voice.Dialogues[6].AudioPart->MaxWait, 2.0f);
    EXPECT_TRUE(voice.Dialogues[6].AudioPart->Instant);
    (void)queue;
    game::NpcVoice none;
    none.Play(game::NpcVoice::VoiceType::Leave_Angry); // no entries: nothing happens
}

TEST(Voices, ALineThatJustEndedIsNotPlayedAgainByTheNextRequest) {
    Shop shop;
    auto& host = shop.w.create("Voices");
    auto& queue = host.addComponent<game::AudioManager>();
    auto& player = host.addComponent<eng::AudioSource>();
    // Without this the source could start by itself, and the check that it is playing would say
    // nothing about the queue.
    player.setPlayOnAwake(false);
    queue.Player = player;
    shop.w.step();
    // Builds a queue entry with a single short clip. It is shared, because the test goes on
    // comparing its clip after the queue has taken it.
    auto part = [](const std::string& clip) {
        auto p = std::make_shared<game::AudioManager::AudioPart>();
        p->Clip = {eng::AudioClip::Create(clip, 0.3)};
        return p;
    };
    const auto greet = part("voices/greet.wav");
    const auto thanks = part("voices/thanks.wav");
    queue.Play(greet, false);
    ASSERT_TRUE(player.isPlaying());
    // The greeting ends, and before the queue's frame update the next line is asked for.
    player.Stop();
    queue.Play(thanks, false);
    ASSERT_TRUE(player.clip());
    EXPECT_EQ(player.clip(), thanks->Clip[0]) << "the greeting is over; the thanks play";
    // The finished greeting was removed and only the thanks remain. A size of 2 would mean the
    // ended line still held its place.
    EXPECT_EQ(queue.PlayList.size(), 1u);
}

} // namespace
