// The main menu as the game builds it, cold-started through the frame and
// driven with the real pointer: the title, the room, the options (music off
// and on again), the credits, back to the title, and play into the story.
#include <gtest/gtest.h>

#include "scenes/Content.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CoinSystem.h"
#include "game/frame/Core.h"
#include "game/frame/MainManager.h"
#include "game/frame/Scenes.h"
#include "game/menu/CreditsWindow.h"
#include "game/menu/Menu.h"
#include "game/menu/Menu_Keys.h"
#include "game/menu/Menu_Options.h"
#include "engine/input/Actions.h"
#include "scenes/ui/UiKit.h"
#include "game/online/FetchGifts.h"
#include "game/online/ServerSystem.h"
#include "game/story/Story_GamePlay.h"
#include "game/ui/BlackPage.h"
#include "game/ui/MessageBox.h"

namespace {

using namespace game;
using eng::testing::HeadlessWorld;

// Loads the real Menu scene and waits until it is revealed, so a test begins on the title page.
// The order of the members matters: `w` is declared last and destroyed first, and `revealed`
// outlives the subscription that writes to it.
class MenuScene : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so tests can use
    // Menu::Instance without checking it.
    void SetUp() override {
        Scenes::Reset();
        CoinSystem::OpenCurrencyShop.reset();
        content::registerAllScenes(w.engine());
        // Subscribed before the load, so the first reveal cannot be missed.
        sub = Scenes::OnLoadSceneEvent.subscribe([this](SceneEnum s) { revealed.push_back(s); });
        w.engine().loadScene("Menu");
        ASSERT_TRUE(w.stepUntil([&] { return !revealed.empty(); }, 60 * 20)) << "the menu was never revealed";
        ASSERT_TRUE(Menu::Instance);
    }
    // Runs while the world still exists, and clears the process-wide hook and scene state that the
    // next test would otherwise inherit.
    void TearDown() override {
        CoinSystem::OpenCurrencyShop.reset();
        Scenes::Reset();
    }

    // Paths start at the menu's own object and are looked up afresh on each call. It needs
    // Menu::Instance, so it cannot be used once play has left the scene.
    eng::GameObject& find(const std::string& path) {
        eng::GameObject* g = Menu::Instance->gameObject().findChild(path);
        EXPECT_NE(g, nullptr) << path;
        return *g;
    }
    // Touches the middle of a control as a player does, then lets its answer play out.
    void touch(const std::string& path, float thenSeconds = 0.6f) {
        // The rectangle is read at the moment of the tap, so a moving control is hit where it is
        // just then. Callers pass 0 seconds when they want to see the state right after the tap.
        w.tap(eng::RectTransform::of(find(path)).screenRect().center());
        w.stepSeconds(thenSeconds);
    }
    float mixer(const char* parameter) {
        // A start value unlike any level the tests expect, so a parameter that was not written
        // cannot pass for a reading.
        float dB = 1234.0f;
        EXPECT_TRUE(MainManager::Instance->BaseAudioMixer->GetFloat(parameter, dB));
        return dB;
    }
    // Looks at the whole chain of parents: a page that is on inside a closed window counts as
    // hidden.
    bool shown(const std::string& path) { return find(path).activeInHierarchy(); }
    std::string active() { return w.engine().activeScene() ? w.engine().activeScene()->name() : ""; }

    std::vector<SceneEnum> revealed;
    eng::Subscription sub;
    HeadlessWorld w;
};

} // namespace

// One long session, where each stage starts from the state the stage before it left behind, so the
// order of the blocks cannot be changed freely.
TEST_F(MenuScene, ThroughTitleRoomOptionsAndCreditsWithThePointerThenPlayOpensTheStreet) {
    // The title, with the wallet out of sight.
    EXPECT_TRUE(shown("FirstPage"));
    EXPECT_FALSE(shown("SecondPage"));
    EXPECT_FALSE(shown("Options/Window"));
    EXPECT_FALSE(shown("Credits/Window"));
    EXPECT_FALSE(CoinSystem::Instance->IsVisible());

    touch("FirstPage/TouchToContinue");
    EXPECT_TRUE(Menu::Instance->InRoom());
    EXPECT_FALSE(shown("FirstPage"));
    EXPECT_TRUE(shown("SecondPage"));
    EXPECT_TRUE(CoinSystem::Instance->IsVisible()) << "the room shows the wallet";
    EXPECT_TRUE(Menu::Instance->baseAnimator->GetBool("Room2"));
    EXPECT_NEAR(eng::RectTransform::of(find("SecondPage")).screenRect().x, 0.0f, 1.0f) << "the room has slid into place";

    touch("SecondPage/Options");
    ASSERT_TRUE(shown("Options/Window"));
    const std::string version = Menu::Instance->_options->_versionText->text();
    // rfind with position 0 tests for a prefix. What follows the dash depends on the session and
    // has its own test below.
    EXPECT_EQ(version.rfind("Version: " + eng::Application::version() + " - ", 0), 0u) << version;
    EXPECT_TRUE(Menu::Instance->_options->_musicToggle->isOn());
    // 0 dB leaves the sound unchanged; the muted state below is -80 dB.
    EXPECT_EQ(mixer("Music"), 0.0f);

    // Music off: muted at once and remembered; on again.
    touch("Options/Window/Panel/MusicToggle");
    EXPECT_FALSE(Menu::Instance->_options->_musicToggle->isOn());
    EXPECT_EQ(mixer("Music"), -80.0f);
    // The default of -1 tells a key that was never written apart from a stored 0 or 1.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("AudioVolume_Musics_Mute", -1), 1);
    EXPECT_EQ(mixer("Dialogue"), 0.0f) << "the dialogue switch is its own";
    touch("Options/Window/Panel/MusicToggle");
    EXPECT_TRUE(Menu::Instance->_options->_musicToggle->isOn());
    EXPECT_EQ(mixer("Music"), 0.0f);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("AudioVolume_Musics_Mute", -1), 0);

    // The credits rise by themselves, and start over after their end.
    touch("Options/Window/Panel/Credits", 0.0f);
    CreditsWindow& credits = *Menu::Instance->_credits;
    ASSERT_TRUE(credits.IsShowing());
    const float y0 = credits.contentTransform->anchoredPosition().y;
    // No time is given after the tap, so the text should be near its start; the tolerance allows a
    // tenth of a second of scrolling.
    EXPECT_NEAR(y0, credits.startY, credits.speed * 0.1f);
    w.stepSeconds(2.0f);
    const float y1 = credits.contentTransform->anchoredPosition().y;
    EXPECT_NEAR(y1 - y0, 2.0f * credits.speed, credits.speed * 0.1f);
    bool looped = false;
    float last = y1;
    // Looks for the jump back frame by frame, for at most 3600 frames. The text only rises while
    // it scrolls by itself, so a smaller y than in the frame before means it has started over.
    // Until then it may not pass endY.
    for (int i = 0; i < 60 * 60 && !looped; ++i) {
        w.step();
        const float y = credits.contentTransform->anchoredPosition().y;
        EXPECT_LE(y, credits.endY);
        looped = y < last;
        last = y;
    }
    EXPECT_TRUE(looped) << "the credits start over";

    // Held, they wait and follow the finger.
    const eng::Vec2 centre = eng::RectTransform::of(find("Credits/Window/Panel/View")).screenRect().center();
    w.pointerDown(centre);
    w.step();
    EXPECT_TRUE(credits.isDragging);
    const float held = credits.contentTransform->anchoredPosition().y;
    w.step(30);
    EXPECT_NEAR(credits.contentTransform->anchoredPosition().y, held, 0.5f) << "no scroll while held";
    // Screen y shrinks towards the top while the anchored y grows, so moving the pointer by -40
    // has to raise the value. The check asks for a rise of more than 20, not for the full 40.
    w.pointerMove({centre.x, centre.y - 40.0f});
    w.step();
    EXPECT_GT(credits.contentTransform->anchoredPosition().y, held + 20.0f) << "pulled up with the finger";
    w.pointerUp({centre.x, centre.y - 40.0f});
    w.step();
    EXPECT_FALSE(credits.isDragging);

    touch("Credits/Window/Panel/Close");
    // Closing the credits leaves the options window open beneath them, so that one is closed
    // separately.
    EXPECT_FALSE(credits.IsShowing());
    touch("Options/Window/Panel/Close");
    EXPECT_FALSE(shown("Options/Window"));

    // Back to the title: the wallet goes away again.
    touch("SecondPage/Back");
    EXPECT_FALSE(Menu::Instance->InRoom());
    EXPECT_TRUE(shown("FirstPage"));
    EXPECT_FALSE(CoinSystem::Instance->IsVisible());

    // Play: episode 0 of the street, for a player who has seen the opening.
    touch("FirstPage/TouchToContinue");
    MainManager::SetIsShowIntro(true);
    // Any number but 0 would do: it makes the reset to episode 0 visible.
    MainManager::Instance->CurrentStoryEpisode = 3;
    touch("SecondPage/Play", 0.0f);
    EXPECT_EQ(MainManager::Instance->CurrentStoryEpisode, 0);
    // The scene becoming active is not enough. The second entry in `revealed`, after the menu's
    // own, says that the street has really been shown.
    ASSERT_TRUE(w.stepUntil([&] { return active() == "Story_City" && Story_GamePlay::Instance && revealed.size() == 2; }, 60 * 20));
    EXPECT_EQ(revealed.back(), SceneEnum::Story_City);
    EXPECT_FALSE(Menu::Instance) << "the menu has gone with its scene";
}

// The switch shows whether the sound is on, the reverse of the stored mute flag: a stored 1 must
// appear as off. The key is read again after the window has opened, because setting the switch to
// match must not count as the player's choice and write it back.
TEST_F(MenuScene, TheMusicSwitchShowsTheStoredChoiceWithoutWritingIt) {
    MainManager::SetAudioVolume_Musics_Mute(true);
    MainManager::SetAudioVolume_Dialogues_Mute(false);
    touch("FirstPage/TouchToContinue");
    touch("SecondPage/Options");
    EXPECT_FALSE(Menu::Instance->_options->_musicToggle->isOn());
    EXPECT_TRUE(Menu::Instance->_options->_dialogueToggle->isOn());
    EXPECT_EQ(eng::PlayerPrefs::GetInt("AudioVolume_Musics_Mute", -1), 1);
    touch("Options/Window/Panel/DialogueToggle");
    EXPECT_EQ(mixer("Dialogue"), -80.0f);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("AudioVolume_Dialogues_Mute", -1), 1);
}

// The line is version, title id, a fixed part and player id, joined together. With no player id it
// ends in T42ER3; with "P-7" it ends in T42ER3P-7.
TEST_F(MenuScene, TheVersionLineShowsThePlayerIdOnceTheSessionHasOne) {
    eng::PlayerPrefs::SetString("BackEndTitleID", "T42");
    auto& session = w.create("Session").addComponent<ServerSystem>();
    // One frame lets the new session component start before the options read from it.
    w.step();
    touch("FirstPage/TouchToContinue");
    touch("SecondPage/Options");
    EXPECT_EQ(Menu::Instance->_options->_versionText->text(), "Version: " + eng::Application::version() + " - T42ER3");
    touch("Options/Window/Panel/Close");
    // Changed while the window is closed, so the new text can only come from opening it again.
    session.BackEndPlayerID = "P-7";
    touch("SecondPage/Options");
    EXPECT_EQ(Menu::Instance->_options->_versionText->text(), "Version: " + eng::Application::version() + " - T42ER3P-7")
        << "built afresh every time the window opens";
}

TEST_F(MenuScene, TheStoreOpensTheCurrencyShopThroughItsHookAndSaysSoWhileThereIsNone) {
    CoinSystem::OpenCurrencyShop.reset(); // as if the persistent root had no shop
    touch("FirstPage/TouchToContinue");
    touch("SecondPage/Store");
    ASSERT_TRUE(MessageBox::Instance->IsShowing()) << "no shop yet: the player is told";
    MessageBox::Instance->OnOkClick();
    // Gives the box time to close; otherwise the later check that no box is showing could see this
    // one.
    w.stepSeconds(1.0f);

    std::vector<int> tabs;
    auto& shop = w.create("Shop");
    // The callback writes to a local vector of this test. TearDown resets the hook, so the
    // callback is not left behind for the next test.
    CoinSystem::OpenCurrencyShop.install(shop, [&](int tab) { tabs.push_back(tab); });
    touch("SecondPage/Store");
    EXPECT_EQ(tabs, (std::vector<int>{0})) << "the coin tab";
    EXPECT_FALSE(MessageBox::Instance->IsShowing());
}

TEST_F(MenuScene, ThePhoneOpensTheGiftPhoneAndCoinGiftsReachTheWallet) {
    // The gift phone lives on the persistent root.
    ASSERT_TRUE(Orvane::FetchGifts::Instance);
    touch("FirstPage/TouchToContinue");
    touch("SecondPage/Picture/Phone");
    EXPECT_TRUE(Orvane::FetchGifts::Instance->initialized) << "the phone was opened";
    EXPECT_FALSE(MessageBox::Instance->IsShowing());

    struct Case {
        int category, item, coinsAdded;
    };
    // Only category -1 means coins, and there the item number is the amount: {-1, 250} adds 250.
    // In the other categories the same field adds nothing, as {0, 3} shows, and an amount of zero
    // or below leaves the wallet alone instead of taking coins away.
    for (const Case c : {Case{-1, 250, 250}, Case{0, 3, 0}, Case{2, 1, 0}, Case{-1, 0, 0}, Case{-1, -500, 0}}) {
        // Read again for each case, so the result does not depend on what the earlier gifts added.
        const int before = CoinSystem::Coin();
        Orvane::FetchGifts::OnCollected.invoke(c.category, c.item);
        w.step();
        EXPECT_EQ(CoinSystem::Coin() - before, c.coinsAdded) << "category " << c.category << ", item " << c.item;
    }
}

namespace {

TEST_F(MenuScene, VolumesSetByKeysAreStoredAndReachTheMixerInDecibels) {
    w.pressKey("Return"); // the title
    w.stepSeconds(2.0f);
    for (const char* k : {"Up", "Up", "Return"}) w.pressKey(k); // Store, Options, open
    w.stepSeconds(1.0f);
    ASSERT_TRUE(shown("Options/Window"));
    // One press takes off 10, so five presses bring the volume from 100 to 50.
    for (int i = 0; i < 5; ++i) w.pressKey("Left"); // the music volume has the focus
    EXPECT_EQ(MainManager::AudioVolume(MainManager::Volume::Music), 50);
    EXPECT_NEAR(mixer("Music"), -6.02f, 0.01f);
    w.pressKey("Down");
    // Twelve steps of 10 would end at -20, so the value has to stop at 0. The logarithm has no
    // value there, and the mixer gets the same -80 dB as a muted channel.
    for (int i = 0; i < 12; ++i) w.pressKey("Left"); // past the end: silence, not less
    EXPECT_EQ(MainManager::AudioVolume(MainManager::Volume::Dialogue), 0);
    EXPECT_EQ(mixer("Dialogue"), -80.0f);
    w.pressKey("Down");
    w.pressKey("Left");
    // The third slider moved by one step, from 100 to 90, this time checked by its stored key.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("AudioVolume_Effects", -1), 90);
    EXPECT_NEAR(mixer("Sfx"), -0.92f, 0.01f);
    // The mute switch still wins over its volume, under its old key.
    touch("Options/Window/Panel/MusicToggle");
    // The switch has a key of its own beside the volume, so the mixer goes silent although the
    // music volume was set to 50.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("AudioVolume_Musics_Mute", -1), 1);
    EXPECT_EQ(mixer("Music"), -80.0f);
    w.pressKey("Escape");
    EXPECT_FALSE(shown("Options/Window"));
}

// Stores two sound settings and two marks of progress first, so that the end can show which of
// them survive. The first round stops at the second question, the second round goes through with
// it.
TEST_F(MenuScene, ResettingProgressAsksTwiceDefaultsToNoTheSecondTimeAndKeepsTheSound) {
    MainManager::SetAudioVolume(MainManager::Volume::Music, 40);
    MainManager::SetAudioVolume_Dialogues_Mute(true);
    MainManager::SetTutorialPlayed(true);
    eng::PlayerPrefs::SetInt("Input-Bindings-Test-Progress", 1);
    touch("FirstPage/TouchToContinue");
    touch("SecondPage/Options");
    touch("Options/Window/Panel/Reset");
    ASSERT_TRUE(MessageBox::Instance->IsShowing());
    // The first question has its focus on yes, so one press accepts it; the same press on the
    // second question declines.
    w.pressKey("Return"); // yes
    ASSERT_TRUE(MessageBox::Instance->IsShowing()) << "asked a second time";
    w.pressKey("Return"); // the focus is on No now
    w.stepSeconds(1.0f);
    EXPECT_TRUE(MainManager::TutorialPlayed()) << "nothing was erased";

    touch("Options/Window/Panel/Reset");
    // Accepts the first question again; the focus of the second then has to be moved off No before
    // the next press.
    w.pressKey("Return");
    w.pressKey("Right"); // to Yes
    w.pressKey("Return");
    w.stepSeconds(3.0f);
    EXPECT_FALSE(MainManager::TutorialPlayed());
    // This key is written by the test alone, so its absence shows that the erasing reaches beyond
    // the tutorial flag.
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("Input-Bindings-Test-Progress"));
    EXPECT_EQ(MainManager::AudioVolume(MainManager::Volume::Music), 40);
    EXPECT_TRUE(MainManager::AudioVolume_Dialogues_Mute());
    EXPECT_EQ(active(), "Menu");
}

// The key bindings page, opened from the options: choose a row (by keys or a
// tap), press the next key. What is stored, what the page says and where the
// focus and the pages are afterwards.
TEST_F(MenuScene, TheKeysPageRebindsOnTheNextPressAndRefusesWhatItCannotTake) {
    using eng::Action;
    using Outcome = Menu_Keys::Outcome;
    // One row of the table: which action to rebind, how its row is chosen, what is pressed while
    // the page waits, and what must be left afterwards. For a refused or cancelled answer
    // `rowKeys` is simply the default key.
    struct Case {
        const char* what;
        Action row;
        bool byTap;
        std::vector<std::string> answer; // pressed while the page waits
        Outcome outcome;
        std::vector<std::string> rowKeys; // the row's keys afterwards
        std::string message;              // logical Persian, "" for none
    };
    const std::vector<Case> cases = {
        {"a free key is bound and stored", Action::Pause, false, {"k"}, Outcome::Bound, {"k"}, "«مکث» حالا با این کلید است"},
        {"by a tap, a free key", Action::Skip, true, {"s"}, Outcome::Bound, {"s"}, "«رد کردن» حالا با این کلید است"},
        {"Escape cancels", Action::Pause, false, {"Escape"}, Outcome::Cancelled, {"p"}, ""},
        {"controller B cancels", Action::Up, false, {"PadB"}, Outcome::Cancelled, {"Up"}, ""},
        {"another action's key is refused, naming it", Action::Pause, false, {"Tab"}, Outcome::Taken, {"p"},
         Menu_Keys::TakenMessage(Action::Skip)},
        {"the window's key is refused", Action::Confirm, false, {"F11"}, Outcome::Reserved, {"Return"}, Menu_Keys::ReservedMessage()},
        {"the row's own key again is no conflict", Action::Left, false, {"Left"}, Outcome::Bound, {"Left"},
         "«چپ» حالا با این کلید است"},
    };
    touch("FirstPage/TouchToContinue");
    touch("SecondPage/Options");
    touch("Options/Window/Panel/Keys");
    ASSERT_TRUE(shown("Keys/Window"));
    auto* keys = find("Keys").getComponent<Menu_Keys>();
    ASSERT_NE(keys, nullptr);
    const eng::Text* message = find("Keys/Window/Panel/Message").getComponent<eng::Text>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the default keys with nothing stored, so the checks on the stored
        // key below speak of this case only.
        eng::Actions::resetToDefaults();
        eng::PlayerPrefs::DeleteKey(eng::Actions::kPrefsKey);
        const std::string row = std::string("Keys/Window/Panel/Row") + eng::Actions::name(c.row);
        if (c.byTap) {
            touch(row);
        } else {
            // The page opens on Left; the rows run down in order.
            touch("Keys/Window/Panel/RowLeft");
            // The tap on the row has set the page waiting, and this Escape ends that without
            // closing the page. The number of Down presses is the action's place in the enum: Left
            // needs none, Confirm needs four.
            w.pressKey("Escape");
            w.pressKey("Up"); // shows the ring a tap hid, on the row it left
            for (int i = 0; i < static_cast<int>(c.row); ++i) w.pressKey("Down");
            w.pressKey("Return");
        }
        ASSERT_TRUE(keys->listening());
        for (const std::string& k : c.answer) w.pressKey(k);
        w.step(2);
        EXPECT_FALSE(keys->listening());
        EXPECT_EQ(keys->lastOutcome(), c.outcome);
        EXPECT_EQ(eng::Actions::keys(c.row), c.rowKeys);
        EXPECT_EQ(message->text(), c.message.empty() ? std::string() : content::ui::fa(c.message));
        if (c.outcome == Outcome::Bound) {
            std::string why;
            // Reads the stored text back through the game's own parser, so the check covers the
            // format as well as the key. The parsed list is indexed by action.
            const auto stored = eng::Actions::parse(eng::PlayerPrefs::GetString(eng::Actions::kPrefsKey), why);
            ASSERT_TRUE(stored) << why;
            EXPECT_EQ((*stored)[static_cast<std::size_t>(c.row)], c.rowKeys);
        } else {
            EXPECT_FALSE(eng::PlayerPrefs::HasKey(eng::Actions::kPrefsKey)) << "a refusal stores nothing";
        }
        // The answer was the page's alone: the page stays, and shows the row's key.
        EXPECT_TRUE(shown("Keys/Window"));
        EXPECT_TRUE(shown("Options/Window"));
        const std::string shownKey = find(row + "/Key").getComponent<eng::Text>()->text();
        // Only the start of the label is compared, since it may go on after the first key.
        EXPECT_EQ(shownKey.rfind(Menu_Keys::KeyLabel(c.rowKeys.front()), 0), 0u) << shownKey;
    }
}

// Rebinds Confirm itself, the key that also opens a row for rebinding, so the change can be felt
// on the very page that made it.
TEST_F(MenuScene, ANewConfirmKeyWorksAtOnceAndTheDefaultsComeBackStored) {
    touch("FirstPage/TouchToContinue");
    touch("SecondPage/Options");
    touch("Options/Window/Panel/Keys");
    auto* keys = find("Keys").getComponent<Menu_Keys>();
    w.pressKey("Up"); // shows the ring on the first row (a tap opened the page)
    // Confirm is the fifth row, four below the first.
    for (int i = 0; i < 4; ++i) w.pressKey("Down");
    w.pressKey("Return"); // Confirm's row
    ASSERT_TRUE(keys->listening());
    w.pressKey("Space");
    ASSERT_EQ(eng::Actions::keys(eng::Action::Confirm), std::vector<std::string>{"Space"});
    w.pressKey("Return");
    EXPECT_FALSE(keys->listening()) << "the old key no longer confirms";
    w.pressKey("Space");
    EXPECT_TRUE(keys->listening()) << "the new key presses the row that kept the focus";
    // Stops the waiting first, because a tap during it is taken as giving up and the Defaults
    // button would not get its turn.
    w.pressKey("Escape");

    touch("Keys/Window/Panel/Defaults");
    EXPECT_EQ(keys->lastOutcome(), Menu_Keys::Outcome::Defaults);
    // The defaults are written out in full; the stored key is not just deleted.
    EXPECT_EQ(eng::PlayerPrefs::GetString(eng::Actions::kPrefsKey), eng::Actions::format(eng::Actions::defaults()));
    EXPECT_EQ(eng::Actions::keys(eng::Action::Confirm), std::vector<std::string>{"Return"});
    // The label is a name for the player: the key called Return inside the game is shown as Enter.
    EXPECT_EQ(find("Keys/Window/Panel/RowConfirm/Key").getComponent<eng::Text>()->text(), "Enter");

    // A tap while it waits gives up, and the way back is there for every hand.
    touch("Keys/Window/Panel/RowPause");
    ASSERT_TRUE(keys->listening());
    // The second tap on the same row only ends the waiting; it does not begin a new one.
    touch("Keys/Window/Panel/RowPause");
    EXPECT_FALSE(keys->listening());
    EXPECT_EQ(eng::Actions::keys(eng::Action::Pause), std::vector<std::string>{"p"});
    // Nothing is waiting now, so the same key that cancelled before closes the page, and only this
    // page: the options stay open below.
    w.pressKey("Escape");
    EXPECT_FALSE(shown("Keys/Window"));
    EXPECT_TRUE(shown("Options/Window"));
    touch("Options/Window/Panel/Keys");
    touch("Keys/Window/Panel/Close");
    EXPECT_FALSE(shown("Keys/Window"));
    EXPECT_TRUE(shown("Options/Window"));
}

} // namespace

// Taps the place where the Options button will come to rest while the page is still on its way,
// and expects the window to open all the same.
TEST_F(MenuScene, ATapWhileTheRoomSlidesInLandsOnTheButtonUnderIt) {
    touch("FirstPage/TouchToContinue", 0.0f);
    // Three frames are enough to enter the room but not to finish the slide; the check on pageX
    // below makes sure of that.
    w.step(3);
    ASSERT_TRUE(Menu::Instance->InRoom());
    const float pageX = eng::RectTransform::of(find("SecondPage")).screenRect().x;
    ASSERT_GT(pageX, 50.0f) << "still sliding in";
    // Where the player sees the button settle, and where it is now: either tap must reach it.
    eng::Vec2 settled = eng::RectTransform::of(find("SecondPage/Options")).screenRect().center();
    // The page comes to rest at x 0, so its present x is the distance still to go. With the page
    // at 300 and the button's centre at 500, the button will settle at 200.
    settled.x -= pageX;
    w.tap(settled);
    w.stepSeconds(0.6f);
    EXPECT_TRUE(shown("Options/Window")) << "the tap during the slide was swallowed";
}
