/*
 * Exercises the game's frame: stored progress and settings, choice of scene, sound levels, store
 * links and the episode list. The fixture puts the manager components on one object that survives
 * scene changes, with a mixer and recording services in place of the real ones. Tests call the
 * managers and then look at what came out: the stored preferences, the active scene, a mixer
 * parameter, a log line or a recorded call. Scene changes requested through the manager are
 * checked after a world step. Scenes and the services hold static state, so both are reset around
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/frame/MainManager.h"
#include "game/frame/NecessaryInfo.h"
#include "game/frame/Scenes.h"
#include "game/frame/StoryReplay.h"
#include "game/frame/Story_Database.h"
#include "game/frame/UserData.h"

using namespace game;
using eng::testing::HeadlessWorld;

namespace {

// Stands in for the platform's URL opener: it keeps the addresses in call order and reports
// success, so nothing leaves the test.
class RecordingUrls final : public eng::IUrlOpener {
public:
    std::vector<std::string> opened;
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};
// Does the same for intents, keeping each action together with its uri.
class RecordingIntents final : public eng::IIntentLauncher {
public:
    std::vector<std::pair<std::string, std::string>> started;
    bool startActivity(const std::string& action, const std::string& uri) override {
        started.emplace_back(action, uri);
        return true;
    }
};

// Builds the managers without the Core scene's black page, so scenes open and load events are
// raised with no fade to wait for.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scenes::Reset();
        // Registers scenes holding one bare root each, so a test can tell which scene was opened
        // without loading real content. The lambda copies the pointer s, which stays valid because
        // it points to a string literal.
        for (const char* s : {"Story_Market", "Story_City", "Menu", "Story_E01_StartCinematic"}) {
            w.engine().registerScene(s, [s](eng::Scene& sc) { sc.createRoot(std::string("root of ") + s); });
        }
        auto& g = w.create("Core");
        eng::DontDestroyOnLoad(g); // the scenes these tests open must not take the manager with them
        info = &g.addComponent<NecessaryInfo>();
        manager = &g.addComponent<MainManager>();
        db = &g.addComponent<Story_Database>();
        // With two entries the valid episode indices are 0 and 1; the tests use 2, 7, 99 and -1 as
        // bad ones.
        db->Episodes = {{"E1", SceneEnum::Story_City, true}, {"E2", SceneEnum::Story_City, false}};
        mixer = &eng::Audio::createMixer("Base");
        for (const char* p : {"Music", "Dialogue", "Car"}) {
            mixer->addGroup(p);
            // Each volume is exposed under its group's own name, which is the name param() asks
            // for.
            mixer->exposeVolume(p, p);
        }
        manager->BaseAudioMixer = mixer;
        // The services are shared with the fixture, so a test can read the recordings while the
        // engine is using the same objects.
        eng::Services::setUrlOpener(urls);
        eng::Services::setIntentLauncher(intents);
    }
    void TearDown() override {
        eng::Services::reset();
        Scenes::Reset();
    }
    // Starts from 99, a level no test expects, so a parameter that GetFloat leaves unwritten fails
    // the comparison instead of passing as 0.
    float param(const char* name) const {
        float v = 99;
        mixer->GetFloat(name, v);
        return v;
    }
    std::string activeScene() { return w.engine().activeScene() ? w.engine().activeScene()->name() : ""; }

    std::shared_ptr<RecordingUrls> urls = std::make_shared<RecordingUrls>();
    std::shared_ptr<RecordingIntents> intents = std::make_shared<RecordingIntents>();
    HeadlessWorld w;
    NecessaryInfo* info = nullptr;
    MainManager* manager = nullptr;
    Story_Database* db = nullptr;
    eng::AudioMixer* mixer = nullptr;
};

} // namespace

// For the companions, -1 means that no level has been bought, since 0 is already a real level.
TEST_F(FrameTest, FreshInstallReadsDefaults) {
    EXPECT_FALSE(MainManager::TutorialPlayed());
    EXPECT_FALSE(MainManager::IsShowIntro());
    EXPECT_FALSE(MainManager::AudioVolume_Musics_Mute());
    EXPECT_FALSE(MainManager::AudioVolume_Dialogues_Mute());
    EXPECT_EQ(MainManager::MarketPlayingCount(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(manager->GetJavadBuyDone(i));
        EXPECT_FALSE(manager->GetFaridBuyDone(i));
    }
    EXPECT_EQ(manager->GetLastJavad(), -1);
    EXPECT_EQ(manager->GetLastFarid(), -1);
    EXPECT_TRUE(w.prefs().entries().empty()) << "reading defaults writes nothing";
}

TEST_F(FrameTest, GlobalFlagsAreTrueOnlyForExactlyOne) {
    struct Case {
        int stored;
        bool reads;
    };
    // The same value goes into two flags, so the strict comparison with 1 is shown not to belong
    // to a single key. A plain non-zero test would wrongly read 2 and -1 as true.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        w.prefs().setInt("TutorialPlayed", c.stored);
        w.prefs().setInt("AudioVolume_Musics_Mute", c.stored);
        EXPECT_EQ(MainManager::TutorialPlayed(), c.reads) << c.stored;
        EXPECT_EQ(MainManager::AudioVolume_Musics_Mute(), c.reads) << c.stored;
    }
    w.prefs().setString("TutorialPlayed", "1");
    EXPECT_FALSE(MainManager::TutorialPlayed()) << "a value of another type reads as absent";
}

// The stored key is the user name, a dash and the key: "EventsCount" becomes "-EventsCount" for
// the unnamed user and "ali-EventsCount" for ali. Changing user only changes the prefix, so the
// first user's 3 is still there after ali stores 4.
TEST_F(FrameTest, UserDataComposesKeysWithTheUserName) {
    UserData::SetInt("EventsCount", 3);
    EXPECT_EQ(w.prefs().getInt("-EventsCount", -1), 3);
    UserData::LoadUser("ali");
    EXPECT_EQ(w.prefs().getString("UD-UserName"), "ali");
    UserData::SetInt("EventsCount", 4);
    EXPECT_EQ(w.prefs().getInt("ali-EventsCount", -1), 4);
    EXPECT_EQ(UserData::GetInt("EventsCount", 0), 4);
    EXPECT_EQ(w.prefs().getInt("-EventsCount", -1), 3);

    UserData::LoadUser("");
    // Written directly under the unnamed user's prefix to plant a value that is neither 0 nor 1.
    // The default is true, so a false result shows that a stored value wins over the default even
    // when it is odd.
    w.prefs().setInt("-Flag", 2);
    EXPECT_FALSE(UserData::GetBool("Flag", true)) << "a stored 2 is not true";
    EXPECT_TRUE(UserData::GetBool("Absent", true)) << "an absent key reads its default";
    // Companion purchases go through the same prefix, so they belong to the current user and are
    // not shared by the whole install.
    manager->SetJavadBuyDone(0, true);
    EXPECT_EQ(w.prefs().getInt("-JavadBuyDone0", -1), 1);
}

// The result is the highest level bought, not the number of purchases: with 0 and 2 bought and 1
// missing it is 2. Each companion has a separate record.
TEST_F(FrameTest, LastCompanionLevelIgnoresGaps) {
    manager->SetJavadBuyDone(0, true);
    manager->SetJavadBuyDone(2, true);
    EXPECT_EQ(manager->GetLastJavad(), 2);
    manager->SetFaridBuyDone(1, true);
    EXPECT_EQ(manager->GetLastFarid(), 1);
}

// A round started before the tutorial is done runs as the tutorial and leaves the count at 0.
// Finishing the tutorial makes the count 1, and the next round makes it 2.
TEST_F(FrameTest, ShopRoundsCountOnlyAfterTheTutorial) {
    eng::Log::Capture cap;
    manager->PlayMarketGame();
    EXPECT_TRUE(manager->IsTutorial);
    EXPECT_EQ(MainManager::MarketPlayingCount(), 0);
    EXPECT_TRUE(cap.contains("LOAD: Story_Market"));
    w.step();
    EXPECT_EQ(activeScene(), "Story_Market") << "without Core there is no fade: the scene opens at once";

    manager->TutorialEnd();
    EXPECT_TRUE(MainManager::TutorialPlayed());
    EXPECT_FALSE(manager->IsTutorial);
    EXPECT_EQ(MainManager::MarketPlayingCount(), 1);
    manager->PlayMarketGame();
    EXPECT_EQ(MainManager::MarketPlayingCount(), 2);
}

// A shop day the story waits for is counted by the story it was played for, never by the other.
TEST_F(FrameTest, AShopDayIsCountedOnlyByTheStoryItWasPlayedFor) {
    // Ends the replay however the body is left. The replay is static state, and one left running
    // would change which story later tests read.
    struct EndsReplay {
        ~EndsReplay() { StoryReplay::End("City"); }
    } guard;
    // Worked and paid in the real story, then the menu and a replay: the replay waits for its own day.
    manager->SetEventForEndMarketGame();
    manager->MarketGamePlayed = true;
    manager->DayWorkedUnit().Commit();
    StoryReplay::Begin("City", 0);
    // The real story's day is already stored, yet the replay reads its own record and finds
    // nothing.
    EXPECT_FALSE(manager->StoryDayWorked());
    // The replay's day, worked and paid, then left before the street counted it.
    manager->SetEventForEndMarketGame();
    manager->MarketGamePlayed = true;
    manager->DayWorkedUnit().Commit();
    EXPECT_TRUE(manager->StoryDayWorked());
    StoryReplay::End("City");
    // Ending the replay must remove its record, or the next replay would begin with a day already
    // worked.
    EXPECT_FALSE(UserData::HasKey(StoryReplay::kReplayDayWorkedKey));
    // The real story still has its own day to count, once.
    EXPECT_TRUE(manager->StoryDayWorked());
    // Consuming takes effect through Commit and uses the day up, so one day's work cannot move the
    // story on twice.
    manager->ConsumeStoryDay().Commit();
    EXPECT_FALSE(manager->StoryDayWorked());
}

// The intro flag decides the route: while it is false PlayStory opens the cinematic, and once it
// is set it opens the episode's scene. Only the second route raises the cars from -80 to 0.
TEST_F(FrameTest, PlayStoryOpensTheIntroOnceThenTheEpisode) {
    mixer->SetFloat("Car", -80.0f);
    manager->PlayStory();
    w.step();
    EXPECT_EQ(activeScene(), "Story_E01_StartCinematic");
    EXPECT_FLOAT_EQ(param("Car"), -80.0f) << "the intro does not touch the cars";

    MainManager::SetIsShowIntro(true);
    manager->PlayStory();
    w.step();
    EXPECT_EQ(activeScene(), "Story_City");
    EXPECT_FLOAT_EQ(param("Car"), 0.0f);
}

TEST_F(FrameTest, PlayStoryWithAnEpisodeOutsideTheListOpensNothing) {
    MainManager::SetIsShowIntro(true);
    // 2 is the first index past the two-entry list, -1 lies before it and 99 far beyond. The intro
    // flag is set first, since otherwise PlayStory would open the intro instead of reaching the
    // episode.
    for (int bad : {2, -1, 99}) {
        eng::Log::Capture cap;
        manager->SetStoryEpisode(bad);
        manager->PlayStory();
        w.step();
        // "Test" is the scene that was active before the call, so the player stays where they were
        // and no load is left waiting.
        EXPECT_EQ(activeScene(), "Test") << bad;
        EXPECT_FALSE(w.engine().isSceneLoadPending());
        EXPECT_TRUE(cap.contains("outside the episode list")) << bad;
    }
}

TEST_F(FrameTest, MixerFollowsTheMuteFlagsAndTheCars) {
    MainManager::SetAudioVolume_Musics_Mute(true);
    // Setting a flag only stores it; RefreshAudioMixer carries it to the mixer, with -80 for muted
    // and 0 for open. The car calls need no refresh and act on the mixer directly.
    manager->RefreshAudioMixer();
    EXPECT_FLOAT_EQ(param("Music"), -80.0f);
    EXPECT_FLOAT_EQ(param("Dialogue"), 0.0f);
    MainManager::SetAudioVolume_Musics_Mute(false);
    MainManager::SetAudioVolume_Dialogues_Mute(true);
    manager->RefreshAudioMixer();
    EXPECT_FLOAT_EQ(param("Music"), 0.0f);
    EXPECT_FLOAT_EQ(param("Dialogue"), -80.0f);
    manager->MuteCars();
    EXPECT_FLOAT_EQ(param("Car"), -80.0f);
    manager->UnMuteCars();
    EXPECT_FLOAT_EQ(param("Car"), 0.0f);
}

TEST_F(FrameTest, StoreLinksAndRatingFollowTheTargetStore) {
    info->CafeBazaarLink = "bazaar-page";
    info->MyketLink = "myket-page";
    info->CafeBazaarRatePageUrl = "bazaar://rate";
    info->MyketRatePageUrl = "https://myket/rate";
    struct Case {
        int store;
        std::string url;
    };
    // Stores 0 and 1 each have a page. Any other value, negative ones included, gives an empty
    // string and not some default store.
    for (const Case& c : {Case{0, "bazaar-page"}, Case{1, "myket-page"}, Case{2, ""}, Case{-1, ""}}) {
        info->Store = c.store;
        EXPECT_EQ(manager->GetStoreURL(), c.url) << c.store;
    }
    // The two stores are rated by different means: store 1 goes through the URL opener, store 0
    // through an intent with the EDIT action. Each step also checks that the other channel gained
    // nothing.
    info->Store = 1;
    manager->OpenRateWindow();
    EXPECT_EQ(urls->opened, (std::vector<std::string>{"https://myket/rate"}));
    EXPECT_TRUE(intents->started.empty());
    info->Store = 0;
    manager->OpenRateWindow();
    ASSERT_EQ(intents->started.size(), 1u);
    EXPECT_EQ(intents->started[0].first, "android.intent.action.EDIT");
    EXPECT_EQ(intents->started[0].second, "bazaar://rate");
    info->Store = 5;
    manager->OpenRateWindow();
    // One opened address and one started intent make 2, so a third entry in either list would show
    // that store 5 did something.
    EXPECT_EQ(urls->opened.size() + intents->started.size(), 2u) << "another store value opens nothing";
}

TEST_F(FrameTest, SceneNamesAndCatchScene) {
    struct Case {
        int value;
        const char* name;
    };
    // 4 and -1 lie outside the named scenes and give an empty name.
    for (Case c : {Case{0, "Core"}, Case{1, "Menu"}, Case{2, "Story_City"}, Case{3, "Story_Market"}, Case{4, ""}, Case{-1, ""}}) {
        EXPECT_EQ(Scenes::GetSceneName(static_cast<SceneEnum>(c.value)), c.name) << c.value;
    }
    eng::Log::Capture cap;
    // With nothing caught yet the start scene falls back to Menu. After SetCatchScene,
    // LoadStartScene loads the caught scene.
    EXPECT_EQ(Scenes::CatchSceneEnum(), SceneEnum::Menu);
    Scenes::SetCatchScene(SceneEnum::Story_Market);
    EXPECT_EQ(Scenes::CatchScene, "Story_Market");
    EXPECT_EQ(Scenes::CatchSceneEnum(), SceneEnum::Story_Market);
    EXPECT_TRUE(cap.contains("Set: Story_Market"));
    Scenes::LoadStartScene();
    EXPECT_TRUE(cap.contains("Load Story_Market"));
    EXPECT_TRUE(cap.contains("LOAD: Story_Market"));
}

TEST_F(FrameTest, SceneLoadedTracksTheLastSceneAndTheWalletBoard) {
    std::vector<bool> shown;
    Scenes::WalletBoardVisibility.install(w.create("Wallet"), [&](bool s) { shown.push_back(s); });
    Scenes::SceneLoaded(SceneEnum::Menu);
    Scenes::SceneLoaded(SceneEnum::Story_Market);
    Scenes::SceneLoaded(SceneEnum::Story_City);
    Scenes::SceneLoaded(SceneEnum::Core);
    EXPECT_EQ(Scenes::CurrentScene(), SceneEnum::Core);
    EXPECT_EQ(Scenes::LastScene(), SceneEnum::Story_City);
    // Four scenes load but only three values arrive: Menu shows the board, the market hides it,
    // the city shows it again, and Core leaves it as it is.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
}

TEST_F(FrameTest, HideBlackPageWithoutCoreRaisesAtOnce) {
    std::vector<SceneEnum> raised;
    auto sub = Scenes::OnLoadSceneEvent.subscribe([&](SceneEnum s) { raised.push_back(s); });
    Scenes::SceneLoaded(SceneEnum::Menu);
    Scenes::HideBlackPage();
    // A single entry shows that SceneLoaded does not raise the event itself; it comes from
    // HideBlackPage, with the scene loaded last.
    EXPECT_EQ(raised, (std::vector<SceneEnum>{SceneEnum::Menu}));
}

TEST_F(FrameTest, EpisodesDoneFlagIsGlobalAndIgnoresBadIndices) {
    db->DoneEpisode(1);
    db->DoneEpisode(7);
    db->DoneEpisode(-1);
    EXPECT_FALSE(db->Episodes[0].Done());
    EXPECT_TRUE(db->Episodes[1].Done());
    // The key has no user prefix and no leading dash, so a finished episode counts for every user
    // of the install.
    EXPECT_EQ(w.prefs().getInt("E2_story_episode_done"), 1);
    // One entry in the whole store shows that indices 7 and -1 wrote nothing, not even under a
    // made-up key.
    EXPECT_EQ(w.prefs().entries().size(), 1u);
}
