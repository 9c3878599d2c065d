// Story progress: the saved pair, the rebuilt event set, the checkpoint
// advance, recording into the assets, the tables' located errors and the
// clamping of a saved pair beyond them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/frame/StoryReplay.h"
#include "game/frame/UserData.h"
#include "game/story/events/EventManager.h"
#include "game/story/progress/PlayerGameData.h"
#include "game/story/progress/StoryData.h"

namespace {

namespace fs = std::filesystem;
using game::CheckPointData;
using game::StoryData;
using game::GameEvents::EventManager;

std::shared_ptr<CheckPointData> asset(const std::string& name, std::vector<CheckPointData::CPD> datas) {
    auto a = std::make_shared<CheckPointData>();
    a->Name = name;
    a->Datas = std::move(datas);
    return a;
}

// Names are derived from the index: checkpoint 2 becomes VisualName "2 : C2", Name "C2" and task
// "task 2". The clamping test relies on this when it expects "C" plus the played index.
StoryData::Episode episode(const std::string& name, int checkpoints, std::shared_ptr<CheckPointData> data) {
    StoryData::Episode e;
    e.Name = name;
    for (int i = 0; i < checkpoints; ++i) e.CheckPoints.push_back({std::to_string(i) + " : C" + std::to_string(i), "C" + std::to_string(i), "task " + std::to_string(i)});
    e.Data = std::move(data);
    return e;
}

// Two episodes: E0 with three checkpoints (events at 0 and 2), E1 with three (events at 0 and 1).
std::vector<StoryData::Episode> twoEpisodes() {
    // Each call builds new assets, so a test that edits its events does not affect the next one.
    // E1 lists index 1 before index 0 on purpose: it lets the tests tell entry order from
    // checkpoint order.
    return {episode("E0", 3, asset("E0", {{"E0_C_0", 0, {"a", "b"}}, {"E0_C_2", 2, {"c"}}})),
            episode("E1", 3, asset("E1", {{"E1_C_1", 1, {"e"}}, {"E1_C_0", 0, {"d"}}}))};
}

// Holds one world with the event manager and the story on the same object. Nothing is stepped
// here, so a test can still change the store, the flags or the tables before the story starts on
// the first step.
class StoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto& g = w.create("Story");
        manager = &g.addComponent<EventManager>();
        story = &g.addComponent<StoryData>();
        // SaveName is the front part of the saved keys: "City" gives City_Story_CurrentEpisode and
        // City_Story_CurrentCheckPoint.
        story->SaveName = "City";
        story->Episodes = twoEpisodes();
    }
    // The development flag is static, so a value set during a test would otherwise carry over into
    // the next one.
    void TearDown() override { eng::Application::setDevelopmentBuild(false); }
    eng::testing::HeadlessWorld w;
    // Both pointers refer to components held by the world and are valid only as long as w lives.
    EventManager* manager = nullptr;
    StoryData* story = nullptr;
};

TEST_F(StoryFixture, AFreshInstallStartsAtTheBeginningWithNoEvents) {
    // A stale event put in before the start shows that starting replaces the set instead of adding
    // to it.
    manager->Events = {"left over"};
    w.step();
    EXPECT_TRUE(manager->Events.empty());
    EXPECT_EQ(story->CurrentEpisode(), 0);
    EXPECT_EQ(story->CurrentCheckPoint(), 0);
    // These are raw store keys, with a "-" in front of the name that UserData takes. The start has
    // to write the pair even when it is the default 0,0.
    EXPECT_TRUE(w.prefs().hasKey("-City_Story_CurrentEpisode"));
    EXPECT_TRUE(w.prefs().hasKey("-City_Story_CurrentCheckPoint"));
}

// An entry counts when its episode is earlier, or when it is in the current episode and its index
// is below the current checkpoint. For 0,2 the entry at index 2 is therefore still left out, and
// "c" first appears at 1,0.
TEST_F(StoryFixture, TheEventSetHoldsEarlierEpisodesWholeAndEarlierCheckpointsOfTheCurrentOne) {
    struct Case {
        int e, c;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {0, 0, {}},
        {0, 1, {"a", "b"}},
        {0, 2, {"a", "b"}},
        {1, 0, {"a", "b", "c"}},
        {1, 1, {"a", "b", "c", "d"}}, // entry order, not checkpoint order: E1_C_1 comes first but has index 1
        {1, 2, {"a", "b", "c", "e", "d"}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(story->GetEpisodeEvents(k.e, k.c), k.events) << k.e << "," << k.c;
        // The cases share one manager, so every Play must rebuild the set. The last two show it:
        // after 1,1 the set is a, b, c, d, and appending would give a, b, c, d, e, while a rebuild
        // gives a, b, c, e, d.
        story->Play(k.e, k.c);
        EXPECT_EQ(manager->Events, k.events) << k.e << "," << k.c;
        EXPECT_EQ(story->CurrentEpisode(), k.e);
        // CurrentCheckPointD is the mirror field on the component; Play must keep it in step with
        // the pair it was given.
        EXPECT_EQ(story->CurrentCheckPointD, k.c);
    }
}

TEST_F(StoryFixture, ReplayedEventsAreAnnouncedAsStartEventsAndDuplicatesAsUpdates) {
    // The edited entry has index 0, so Play(0, 1) replays both copies of "a".
    story->Episodes[0].Data->Datas[0].Events = {"a", "a"};
    std::vector<std::string> started, updated, added;
    // Replayed events arrive with isAuto true, which lets a listener tell them from events added
    // during play with false.
    auto s1 = manager->OnStartTriggerEvent.subscribe([&](const std::string& n, bool isAuto) { EXPECT_TRUE(isAuto); started.push_back(n); });
    auto s2 = manager->OnUpdateTriggerEvent.subscribe([&](const std::string& n, bool) { updated.push_back(n); });
    auto s3 = manager->OnAddNewTriggerEvent.subscribe([&](const std::string& n, bool) { added.push_back(n); });
    // The first "a" is unknown and raises the start event, the second finds it present and raises
    // the update event. The add event stays silent, since nothing here is new to the player.
    story->Play(0, 1);
    EXPECT_EQ(started, std::vector<std::string>{"a"});
    EXPECT_EQ(updated, std::vector<std::string>{"a"});
    EXPECT_TRUE(added.empty());
}

TEST_F(StoryFixture, ReachingCheckpointsWalksThroughEpisodesAndStopsAtTheLastCheckpoint) {
    w.step();
    std::vector<std::pair<int, int>> reported;
    auto sub = story->OnReachCheckPoint.subscribe([&](int e, int c) { reported.emplace_back(e, c); });
    // Six calls for five possible moves: from 0,2 the next is 1,0, and at 1,2 the pair stays put.
    // The sixth call is still reported, so listeners must cope with receiving the last pair twice.
    for (int i = 0; i < 6; ++i) story->ReachCheckPoint(false);
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {1, 2}};
    EXPECT_EQ(reported, expected);
    EXPECT_EQ(story->CurrentEpisode(), 1);
    EXPECT_EQ(story->CurrentCheckPoint(), 2);
    EXPECT_EQ(story->CurrentCheckPointD, 2);
    EXPECT_TRUE(story->IsEnd());
    // The set was built at 0,0 and is empty. A replay at 1,2 would have put five events in it, so
    // an empty set proves that none took place.
    EXPECT_TRUE(manager->Events.empty()) << "reaching a checkpoint does not touch the event set";
}

TEST_F(StoryFixture, IsEndNeedsTheLastEpisodeAndItsLastCheckpoint) {
    struct Case {
        int e, c;
        bool end;
    };
    // Each half of the condition fails once on its own: 0,2 is a last checkpoint but not in the
    // last episode, and 1,1 is in the last episode but not at its last checkpoint.
    for (const Case& k : std::vector<Case>{{0, 2, false}, {1, 1, false}, {1, 2, true}, {0, 0, false}}) {
        story->Play(k.e, k.c);
        EXPECT_EQ(story->IsEnd(), k.end) << k.e << "," << k.c;
    }
}

TEST_F(StoryFixture, ReachingWithLoadReplaysTheNewCheckpoint) {
    w.step();
    // The move from 0,0 to 0,1 comes first and the replay second; in the other order the set would
    // be rebuilt for 0,0 and stay empty.
    story->ReachCheckPoint(true);
    EXPECT_EQ(manager->Events, (std::vector<std::string>{"a", "b"}));
}

// With IsDebug set, the start takes its pair from CurrentEpisodeD and CurrentCheckPointD instead
// of the saved keys. They must be filled in before the first step.
TEST_F(StoryFixture, DebugModeStartsAtTheMirrorsAndStillWritesTheStore) {
    story->IsDebug = true;
    story->CurrentEpisodeD = 1;
    story->CurrentCheckPointD = 1;
    w.step();
    EXPECT_EQ(manager->Events, (std::vector<std::string>{"a", "b", "c", "d"}));
    // The debug pair replaces the saved one, so later moves go on from it: reaching a checkpoint
    // from 1,1 saves 1,2.
    EXPECT_EQ(game::UserData::GetInt("City_Story_CurrentEpisode"), 1);
    story->ReachCheckPoint(false);
    EXPECT_EQ(story->CurrentCheckPoint(), 2);
    EXPECT_EQ(game::UserData::GetInt("City_Story_CurrentCheckPoint"), 2);
}

TEST(StoryClamp, ASavedPairBeyondTheTablesIsClampedInTheStoreAndLogged) {
    struct Case {
        int e, c;
        int playE, playC;
    };
    // A checkpoint outside its episode goes to the nearest valid one: 0,7 plays 0,2 and 1,-2 plays
    // 1,0. An episode outside the tables drops the saved checkpoint as well: 5,1 goes to the very
    // end at 1,2, and -3,1 to the very start at 0,0.
    for (const Case& k : std::vector<Case>{{0, 7, 0, 2}, {5, 1, 1, 2}, {-3, 1, 0, 0}, {1, -2, 1, 0}}) {
        SCOPED_TRACE(std::to_string(k.e) + "," + std::to_string(k.c));
        // A new world for each case makes the step below the first one, which is where the saved
        // pair is read and clamped.
        eng::testing::HeadlessWorld world;
        auto& g = world.create("Story");
        auto& m = g.addComponent<EventManager>();
        auto& s = g.addComponent<StoryData>();
        s.SaveName = "City";
        s.Episodes = twoEpisodes();
        // The bad pair has to be in the store before the step, because the start reads it from
        // there.
        game::UserData::SetInt("City_Story_CurrentEpisode", k.e);
        game::UserData::SetInt("City_Story_CurrentCheckPoint", k.c);
        // The capture must exist before the step, as the message is logged during it.
        eng::Log::Capture cap;
        world.step();
        EXPECT_TRUE(cap.contains("beyond the story's tables"));
        EXPECT_EQ(s.CurrentEpisodeD, k.playE);
        EXPECT_EQ(s.CurrentCheckPointD, k.playC);
        // The events must match the clamped pair, not the saved one.
        EXPECT_EQ(m.Events, s.GetEpisodeEvents(k.playE, k.playC));
        EXPECT_EQ(s.GetCurrentCheckpoint().Name, "C" + std::to_string(k.playC));
        // Left as it was, a pair beyond the end would never count as the episode's end.
        EXPECT_EQ(game::UserData::GetInt("City_Story_CurrentEpisode"), k.playE);
        EXPECT_EQ(game::UserData::GetInt("City_Story_CurrentCheckPoint"), k.playC);
        // Of the four cases only 5,1 lands on 1,2 and so counts as the end.
        EXPECT_EQ(s.IsEnd(), k.playE == 1 && k.playC == 2);
    }
}

// GetEvents walks the entries as they are listed and keeps those whose index is below the
// argument. For 2 it takes index 1 and then index 0, giving p, q, r. An argument above all
// indices, here 4, gives the same as GetAllEvents.
TEST(CheckPointData, GetEventsTakesEntriesStrictlyBeforeTheCheckpoint) {
    CheckPointData a;
    a.Datas = {{"X_C_1", 1, {"p"}}, {"X_C_0", 0, {"q", "r"}}, {"X_C_3", 3, {"s"}}};
    EXPECT_EQ(a.GetEvents(0), std::vector<std::string>{});
    EXPECT_EQ(a.GetEvents(1), (std::vector<std::string>{"q", "r"}));
    EXPECT_EQ(a.GetEvents(2), (std::vector<std::string>{"p", "q", "r"}));
    EXPECT_EQ(a.GetEvents(4), (std::vector<std::string>{"p", "q", "r", "s"}));
    EXPECT_EQ(a.GetAllEvents(), a.GetEvents(4));
}

// AddEvent returns true only when it has recorded something. Names are compared without regard to
// letter case or surrounding spaces, and across all entries, so a repeat at checkpoint 2 neither
// moves "Door" nor creates an entry for 2.
TEST(CheckPointData, RecordingKeepsAnEventAtTheCheckpointWhereItFirstHappened) {
    CheckPointData a;
    a.Name = "E0";
    EXPECT_FALSE(a.AddEvent(0, "Door")) << "not recording";
    a.Recording = true;
    EXPECT_TRUE(a.AddEvent(1, "Door"));
    EXPECT_FALSE(a.AddEvent(2, "  DOOR ")) << "the same event in other letters";
    EXPECT_FALSE(a.AddEvent(1, "Door"));
    EXPECT_TRUE(a.AddEvent(1, "Bell"));
    // A checkpoint without an entry gets one at the end of the list, even when its index is lower.
    // That is why index 0 ends up in Datas[1].
    EXPECT_TRUE(a.AddEvent(0, "Cat"));
    ASSERT_EQ(a.Datas.size(), 2u);
    // Entry names are built from the asset's name and the index: "E0" at checkpoint 1 gives
    // "E0_C_1".
    EXPECT_EQ(a.Datas[0].Name, "E0_C_1");
    EXPECT_EQ(a.Datas[0].CheckPointIndex, 1);
    EXPECT_EQ(a.Datas[0].Events, (std::vector<std::string>{"Door", "Bell"}));
    EXPECT_EQ(a.Datas[1].Name, "E0_C_0");
    EXPECT_EQ(a.Datas[1].Events, std::vector<std::string>{"Cat"});
}

// Content written to a temporary folder that the resources read from.
class ContentDir : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture do not share a folder.
        dir = fs::temp_directory_path() / ("story_content_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that stopped before TearDown may have left under the same name.
        fs::remove_all(dir);
        fs::create_directories(dir / "story");
        // The resource root is static, so the old one is kept here and put back in TearDown.
        // Otherwise later tests would read from a deleted folder.
        old = eng::Resources::root();
        eng::Resources::setRoot(dir);
    }
    void TearDown() override {
        eng::Resources::setRoot(old);
        fs::remove_all(dir);
        eng::Application::setDevelopmentBuild(false);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next line loads it. An existing file is replaced; a missing folder is not
    // created.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir / rel) << text;
    }
    // Gives an empty string when the file cannot be opened.
    std::string read(const std::string& rel) {
        std::ifstream in(dir / rel);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir;
    fs::path old;
};

// Three checkpoints make 0 to 2 the valid indices for the asset; the out-of-range case below
// depends on that. Data is a resource path without its extension.
const char* kTable = R"({"SaveName": "T", "Episodes": [
  {"Name": "E0", "Data": "story/E0", "CheckPoints": [{"Name": "a", "InGameTask": "x"}, {"Name": "b"}, {"Name": "c", "SpawnCustomPos": true, "CustomX": 4.5}]}
]})";

TEST_F(ContentDir, TablesLoadWithTheirRecordedEvents) {
    write("story/Table.json", kTable);
    write("story/E0.json", R"({"Name": "E0", "Episode": "E0", "Datas": [{"Name": "E0_C_0", "CheckPointIndex": 0, "Events": ["x", "y"]}]})");
    eng::testing::HeadlessWorld world;
    auto& s = world.create("S").addComponent<StoryData>();
    std::vector<std::string> errors;
    ASSERT_TRUE(s.LoadTables("story/Table", &errors)) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(s.SaveName, "T");
    ASSERT_EQ(s.Episodes.size(), 1u);
    ASSERT_EQ(s.Episodes[0].CheckPoints.size(), 3u);
    // The visual name is not in the JSON; loading derives it from the position and the name.
    EXPECT_EQ(s.Episodes[0].CheckPoints[2].VisualName, "2 : c");
    EXPECT_TRUE(s.Episodes[0].CheckPoints[2].SpawnCustomPos);
    EXPECT_FLOAT_EQ(s.Episodes[0].CheckPoints[2].CustomX, 4.5f);
    EXPECT_EQ(s.GetEpisodeEvents(0, 1), (std::vector<std::string>{"x", "y"}));
}

// Every case breaks the asset and leaves the table valid. LoadTables must then return false and
// name the file and the place, yet keep the episode so that the story stays playable.
TEST_F(ContentDir, BadAssetsGiveLocatedErrorsAndPlayWithoutTheirEvents) {
    struct Case {
        const char* name;
        const char* asset;
        const char* fragment; // of the error
    };
    // Duplicates are found with the same loose comparison as in recording: " Q" clashes with "q",
    // "Chat" with the optional "chat", and "CHAT" with "chat" inside the optional list itself.
    const std::vector<Case> cases = {
        {"malformed", R"({"Name": "E0", "Datas": [ )", "E0.json"},
        {"wrong type", R"({"Name": "E0", "Datas": [{"CheckPointIndex": "one", "Events": []}]})", "Datas[0].CheckPointIndex"},
        {"index out of range", R"({"Name": "E0", "Datas": [{"CheckPointIndex": 3, "Events": ["q"]}]})", "checkpoint 3 is out of range"},
        {"unknown episode", R"({"Name": "E0", "Episode": "E9", "Datas": []})", "names the episode \"E9\""},
        {"event twice", R"({"Name": "E0", "Datas": [{"CheckPointIndex": 0, "Events": ["q"]}, {"CheckPointIndex": 1, "Events": [" Q"]}]})", "already recorded"},
        {"optional and recorded", R"({"Name": "E0", "Optional": ["chat"], "Datas": [{"CheckPointIndex": 1, "Events": ["Chat"]}]})",
         "\"Chat\" is optional"},
        {"optional twice", R"({"Name": "E0", "Optional": ["chat", "CHAT"], "Datas": []})", "Optional[1]"},
    };
    write("story/Table.json", kTable);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        write("story/E0.json", k.asset);
        eng::testing::HeadlessWorld world;
        auto& s = world.create("S").addComponent<StoryData>();
        eng::Log::Capture cap;
        std::vector<std::string> errors;
        EXPECT_FALSE(s.LoadTables("story/Table", &errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find("E0.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(k.fragment), std::string::npos) << errors[0];
        EXPECT_TRUE(cap.contains(k.fragment)) << "the error is logged";
        ASSERT_EQ(s.Episodes.size(), 1u) << "the table itself is fine";
        // Checkpoint 3 lies past the entries at 0 and 1, so any events kept from a rejected asset,
        // such as "q" in the "event twice" case, would show up here.
        EXPECT_TRUE(s.GetEpisodeEvents(0, 3).empty());
    }
}

// An episode needs at least one checkpoint, so an empty list is an error and not an episode of
// length zero.
TEST_F(ContentDir, ABadEpisodeTableIsLocated) {
    write("story/Table.json", R"({"Episodes": [{"Name": "E0", "CheckPoints": []}]})");
    eng::testing::HeadlessWorld world;
    auto& s = world.create("S").addComponent<StoryData>();
    std::vector<std::string> errors;
    EXPECT_FALSE(s.LoadTables("story/Table", &errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("Episodes[0].CheckPoints"), std::string::npos) << errors[0];
}

// Recording needs both the asset's Recording flag and a development build. Events go to the
// checkpoint current at that moment: "Opened" to 0, then after the move "Paid" to 1, while "
// opened" is dropped because 0 already holds it.
TEST_F(ContentDir, RecordingInADevelopmentBuildRewritesTheAssetWhole) {
    write("story/Table.json", kTable);
    write("story/E0.json", R"({"Name": "E0", "Recording": true, "Datas": []})");
    eng::testing::HeadlessWorld world;
    auto& g = world.create("S");
    auto& m = g.addComponent<EventManager>();
    auto& s = g.addComponent<StoryData>();
    ASSERT_TRUE(s.LoadTables("story/Table"));
    world.step();

    m.AddEvent("Talked", false);
    EXPECT_EQ(read("story/E0.json").find("Talked"), std::string::npos) << "only development builds record";

    eng::Application::setDevelopmentBuild(true);
    m.AddEvent("Opened", false);
    s.ReachCheckPoint(false);
    m.AddEvent("Paid", false);
    m.AddEvent(" opened", false); // recorded already, in other letters
    // No temporary file may be left beside the asset once it has been written.
    EXPECT_FALSE(fs::exists(dir / "story/E0.json.tmp"));
    // Loading through the resource path checks the file itself, and also that what was written
    // parses again.
    auto reread = CheckPointData::Load("story/E0");
    ASSERT_EQ(reread->Datas.size(), 2u);
    EXPECT_EQ(reread->Datas[0].Name, "E0_C_0");
    EXPECT_EQ(reread->Datas[0].Events, std::vector<std::string>{"Opened"});
    EXPECT_EQ(reread->Datas[1].Events, std::vector<std::string>{"Paid"});
    // The flag must survive the rewrite, or the first recorded event would switch recording off
    // for later loads.
    EXPECT_TRUE(reread->Recording);
}

// A talk the story does not need belongs to no checkpoint: recording leaves it
// out wherever it happens, and only a player who had it gets it back.
TEST_F(ContentDir, AnOptionalEventIsNeverRecordedAndComesBackOnlyToThePlayerWhoHadIt) {
    write("story/Table.json", kTable);
    write("story/E0.json", R"({"Name": "E0", "Recording": true, "Optional": ["Chat"], "Datas": []})");
    eng::testing::HeadlessWorld world;
    auto& g = world.create("S");
    auto& m = g.addComponent<EventManager>();
    auto& s = g.addComponent<StoryData>();
    ASSERT_TRUE(s.LoadTables("story/Table"));
    world.step();
    eng::Application::setDevelopmentBuild(true);

    m.AddEvent("Opened", false);
    s.ReachCheckPoint(false);
    // Added at checkpoint 1 and matched to the optional "Chat" despite the small letter, so it is
    // noted for the player and not in the asset.
    m.AddEvent("chat", false); // in other letters
    s.ReachCheckPoint(false);
    auto reread = CheckPointData::Load("story/E0");
    // One entry only: checkpoint 1 saw nothing but the optional event, and no empty entry is made
    // for it.
    ASSERT_EQ(reread->Datas.size(), 1u);
    EXPECT_EQ(reread->Datas[0].Events, std::vector<std::string>{"Opened"}) << "no checkpoint holds the talk";
    EXPECT_EQ(reread->Optional, std::vector<std::string>{"Chat"});

    s.Play(0, 2);
    // Recorded events come first, then the optional ones the player had, spelled as in the asset's
    // list: "Chat", although "chat" was added.
    EXPECT_EQ(m.Events, (std::vector<std::string>{"Opened", "Chat"})) << "this player had the talk";
    s.Play(0, 1);
    EXPECT_EQ(m.Events, (std::vector<std::string>{"Opened", "Chat"})) << "had, so had at any checkpoint";
    // Optional events are remembered in the player's store, one key per event. Key() turns the
    // name into the raw one that prefs uses; deleting it makes this a player who never had the
    // talk.
    world.prefs().deleteKey(game::UserData::Key(s.OptionalEventKey("Chat")));
    s.Play(0, 2);
    EXPECT_EQ(m.Events, std::vector<std::string>{"Opened"}) << "a player who never had it sees the talk still on offer";
}

// A fills in every optional field and B leaves them out, which covers both the values and the
// defaults. Each has two checkpoints, so the last index is 1.
const char* kTwoEpisodes = R"({"SaveName": "T", "Episodes": [
  {"Name": "A", "Data": "story/A", "Street": "story/A/Street",
   "StartFilm": {"Name": "A_Start", "File": "story/films/a.webm", "Seconds": 4},
   "EndFilms": [{"Name": "A_End", "File": "story/films/b.webm", "Seconds": 2}, {"Name": "A_End2", "File": "story/films/c.webm", "Seconds": 3}],
   "EndLines": ["one", "two"], "Photo": "story/PhotoA",
   "CheckPoints": [{"Name": "a0"}, {"Name": "a1"}]},
  {"Name": "B", "Data": "story/B", "CheckPoints": [{"Name": "b0"}, {"Name": "b1"}]}
]})";

TEST_F(ContentDir, AnEpisodeNamesItsStreetFilmsLinesAndPhotoGame) {
    write("story/Table.json", kTwoEpisodes);
    // ReadTables is static and needs neither a world nor a component; both output pointers may be
    // null.
    const std::vector<StoryData::Episode> eps = StoryData::ReadTables("story/Table", nullptr, nullptr);
    ASSERT_EQ(eps.size(), 2u);
    EXPECT_EQ(eps[0].Street, "story/A/Street");
    EXPECT_EQ(eps[1].Street, "story/B/Street") << "by the naming rule when not given";
    // StartFilm is a single object in the JSON but is read into a list, here of one film.
    ASSERT_EQ(eps[0].StartFilm.size(), 1u);
    EXPECT_EQ(eps[0].StartFilm[0].File, "story/films/a.webm");
    ASSERT_EQ(eps[0].EndFilms.size(), 2u);
    EXPECT_FLOAT_EQ(eps[0].EndFilms[1].Length, 3.0f);
    EXPECT_EQ(eps[0].EndLines, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(eps[0].Photo, "story/PhotoA");
    EXPECT_TRUE(eps[1].StartFilm.empty() && eps[1].EndFilms.empty() && eps[1].EndLines.empty());

    struct Case {
        const char* name;
        const char* episode;
        const char* field;
    };
    // Each table breaks one rule: a film needs a length above zero and a file, and a single
    // closing line is refused. The expected text is the full path of the field, with indices.
    const std::vector<Case> bad = {
        {"a film without length", R"({"Name": "A", "EndFilms": [{"Name": "x", "File": "f.webm", "Seconds": 0}], "CheckPoints": [{"Name": "a"}]})",
         "Episodes[0].EndFilms[0].Seconds"},
        {"one closing line", R"({"Name": "A", "EndLines": ["only"], "CheckPoints": [{"Name": "a"}]})", "Episodes[0].EndLines"},
        {"a film without file", R"({"Name": "A", "StartFilm": {"Name": "x", "Seconds": 2}, "CheckPoints": [{"Name": "a"}]})",
         "Episodes[0].StartFilm.File"},
    };
    for (const Case& k : bad) {
        SCOPED_TRACE(k.name);
        write("story/Bad.json", std::string(R"({"Episodes": [)") + k.episode + "]}");
        std::vector<std::string> errors;
        (void)StoryData::ReadTables("story/Bad", nullptr, &errors);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find(k.field), std::string::npos) << errors[0];
    }
}

// The story goes on by itself only from the last checkpoint of an episode played to its end.
TEST_F(ContentDir, TheStreetGoesOnToTheNextEpisodeOnlyAfterAnEndedOne) {
    write("story/Table.json", kTwoEpisodes);
    write("story/A.json", R"({"Name": "A", "Datas": [{"CheckPointIndex": 0, "Events": ["a_done"]}]})");
    write("story/B.json", R"({"Name": "B", "Datas": []})");
    struct Case {
        const char* name;
        int episode, checkpoint;
        bool ended;
        int wantEpisode, wantCheckpoint;
    };
    // A has two checkpoints, so 0,1 is its end. Going on needs that position, the note that the
    // episode ended, and a next episode; each of the last three cases lacks one of them and must
    // leave the pair as it was.
    const std::vector<Case> cases = {
        {"at the end of an ended episode", 0, 1, true, 1, 0},
        {"at its end, but not played to it", 0, 1, false, 0, 1},
        {"ended, but short of its last checkpoint", 0, 0, true, 0, 0},
        {"the last episode has none after it", 1, 1, true, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        eng::testing::HeadlessWorld world;
        auto& g = world.create("S");
        (void)g.addComponent<EventManager>();
        auto& s = g.addComponent<StoryData>();
        ASSERT_TRUE(s.LoadTables("story/Table"));
        // The units write straight to the store and no step follows, so the functions below work
        // from the saved keys alone.
        s.PairUnit(k.episode, k.checkpoint).Commit();
        if (k.ended) s.EpisodeDoneUnit(k.episode).Commit();
        EXPECT_EQ(s.GoOnAfterEndedEpisode(), k.wantEpisode != k.episode);
        EXPECT_EQ(s.CurrentEpisode(), k.wantEpisode);
        EXPECT_EQ(s.CurrentCheckPoint(), k.wantCheckpoint);
        EXPECT_EQ(StoryData::IsEpisodeDone("T", "A"), k.ended && k.episode == 0);
        // EndedEpisode looks at the note and not at the checkpoint: at 0,0 with the note it still
        // gives 0. Without any note it gives -1.
        EXPECT_EQ(StoryData::EndedEpisode("T"), k.ended ? k.episode : -1);
    }
}

// A replay from the chapter page, with both episodes done and the real story at B's end.
TEST_F(ContentDir, AReplayPlaysItsEpisodeUnderKeysOfItsOwnAndLeavesTheRealOnesAlone) {
    write("story/Table.json", kTwoEpisodes);
    write("story/A.json", R"({"Name": "A", "Datas": [{"CheckPointIndex": 0, "Events": ["a_done"]}]})");
    write("story/B.json", R"({"Name": "B", "Datas": [{"CheckPointIndex": 0, "Events": ["b_done"]}]})");
    eng::testing::HeadlessWorld world;
    auto& g = world.create("S");
    auto& m = g.addComponent<EventManager>();
    auto& s = g.addComponent<StoryData>();
    ASSERT_TRUE(s.LoadTables("story/Table"));
    // The real state is committed as one unit: the pair 1,1 and both episodes noted as done.
    s.PairUnit(1, 1).Add(s.EpisodeDoneUnit(0)).Add(s.EpisodeDoneUnit(1)).Commit();
    // Taken before the replay begins, as the reference for both store comparisons below.
    const std::vector<eng::PrefEntry> before = world.prefs().entries();
    // A failed ASSERT returns from the test early, and the destructor still ends the replay then.
    // Declared after the world, it runs while the world still exists. On the normal path End is
    // called twice, so a second call must do no harm.
    struct EndsReplay {
        ~EndsReplay() { game::StoryReplay::End("T"); }
    } guard;
    // Must come before the step, so that the story starts from the replay's pair 0,0 and not from
    // the real 1,1.
    game::StoryReplay::Begin("T", 0);
    world.step();
    EXPECT_EQ(s.CurrentEpisode(), 0);
    EXPECT_EQ(s.CurrentCheckPoint(), 0);
    EXPECT_FALSE(m.IsExistEvent("b_done")) << "the replay starts before what B recorded";
    ASSERT_TRUE(StoryData::EpisodeOnShow("story/Table"));
    EXPECT_EQ(StoryData::EpisodeOnShow("story/Table")->Name, "A");
    EXPECT_EQ(StoryData::EpisodeEnded("story/Table")->Name, "A") << "the closing films are the replayed episode's";

    s.ReachCheckPoint(false);
    EXPECT_EQ(s.CurrentCheckPoint(), 1);
    // Its end: the replay stays in its episode, and notes no ending of its own.
    EXPECT_TRUE(s.EpisodeDoneUnit(0).Empty());
    // Outside a replay this move from A's last checkpoint would lead to 1,0. Here the pair must
    // stay at 0,1.
    s.ReachCheckPoint(false, s.EpisodeDoneUnit(0));
    EXPECT_EQ(s.CurrentEpisode(), 0);
    EXPECT_EQ(s.CurrentCheckPoint(), 1);
    EXPECT_FALSE(s.GoOnAfterEndedEpisode());
    // During the replay this gives the replayed episode, 0, although the real store notes B as
    // ended too; after End it gives 1 again.
    EXPECT_EQ(StoryData::EndedEpisode("T"), 0);

    // Only the replay's own keys were written.
    std::vector<eng::PrefEntry> during = world.prefs().entries();
    // Keys containing "_Replay_" belong to the replay. With them taken out, the store must equal
    // the earlier copy, which catches changed and deleted real keys as well as added ones.
    std::erase_if(during, [](const eng::PrefEntry& e) { return e.key.find("_Replay_") != std::string::npos; });
    EXPECT_EQ(eng::prefsToJson(during), eng::prefsToJson(before));

    game::StoryReplay::End("T");
    EXPECT_EQ(eng::prefsToJson(world.prefs().entries()), eng::prefsToJson(before)) << "nothing of the replay is left";
    EXPECT_EQ(s.CurrentEpisode(), 1);
    EXPECT_EQ(s.CurrentCheckPoint(), 1);
    EXPECT_EQ(StoryData::EndedEpisode("T"), 1);
}

// Recording a later episode: what the earlier episodes recorded is replayed, not recorded again.
TEST_F(ContentDir, RecordingALaterEpisodeKeepsOnlyItsOwnEvents) {
    write("story/Table.json", kTwoEpisodes);
    write("story/A.json", R"({"Name": "A", "Datas": [{"CheckPointIndex": 0, "Events": ["a_done"]}, {"CheckPointIndex": 1, "Events": ["a_end"]}]})");
    write("story/B.json", R"({"Name": "B", "Recording": true, "Datas": []})");
    eng::testing::HeadlessWorld world;
    // Switched on before the step, so recording is already active while A's events are replayed;
    // this is the moment when they could slip into B's asset.
    eng::Application::setDevelopmentBuild(true);
    auto& g = world.create("S");
    auto& m = g.addComponent<EventManager>();
    auto& s = g.addComponent<StoryData>();
    ASSERT_TRUE(s.LoadTables("story/Table"));
    // Committed before the step, so the story starts at B's first checkpoint and replays both of
    // A's events.
    s.PairUnit(1, 0).Commit();
    world.step();
    EXPECT_TRUE(m.IsExistEvent("a_done") && m.IsExistEvent("a_end"));
    m.AddEvent("b_first", false);
    const auto reread = CheckPointData::Load("story/B");
    ASSERT_EQ(reread->Datas.size(), 1u);
    EXPECT_EQ(reread->Datas[0].Events, std::vector<std::string>{"b_first"});
}

TEST(PlayerGameData, SaveAfterTheListShrankLeavesTheOldEntriesUnread) {
    eng::testing::HeadlessWorld world;
    using game::DataTools::PlayerGameData;
    PlayerGameData::Events = {"a", "b", "c", "d", "e"};
    PlayerGameData::Save();
    PlayerGameData::Events = {"x", "y"};
    // The second save writes a count of 2 and entries 0 and 1; entries 2 to 4 stay in the store.
    // Load goes by the count, so "e" is still there but is not read back.
    PlayerGameData::Save();
    EXPECT_EQ(PlayerGameData::EventsCount(), 2);
    EXPECT_EQ(world.prefs().getString("-EventSystem_E4_Name", ""), "e");
    PlayerGameData::Load();
    EXPECT_EQ(PlayerGameData::Events, (std::vector<std::string>{"x", "y"}));

    PlayerGameData::SetBool("Seen", true);
    EXPECT_TRUE(PlayerGameData::GetBool("Seen"));
    EXPECT_FALSE(world.prefs().hasKey("-Seen")) << "the cache is for the session only";
    // Switching the player also drops the session cache, or one player's flags would be seen by
    // the next.
    PlayerGameData::LoadPlayer("ali");
    EXPECT_FALSE(PlayerGameData::GetBool("Seen"));
    EXPECT_EQ(game::UserData::UserName(), "ali");
    PlayerGameData::ResetCacthes();
    EXPECT_EQ(PlayerGameData::EventsCount(), 0);
    EXPECT_TRUE(PlayerGameData::Events.empty());
}

} // namespace
