// The playable episodes' table from content, and its located errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/frame/MainManager.h"
#include "game/frame/Scenes.h"
#include "game/frame/Story_Database.h"

namespace {

namespace fs = std::filesystem;
using game::SceneEnum;
using game::Story_Database;

// Tests the episode table held by Story_Database: as it stands when the component joins an active
// object, then against broken files written under a temporary resource root, and last through
// MainManager, which turns the first episode into an opened scene. The resource root, the scene
// records and the development-build switch are shared by the whole process, so a test that changes
// one puts it back at its end. The first test reads Episodes without stepping the world, so the
// table has to be filled by the time addComponent returns.
TEST(StoryDatabase, TheShippedTableOpensTheStreet) {
    eng::testing::HeadlessWorld w;
    auto& db = w.create("Db").addComponent<Story_Database>();
    ASSERT_FALSE(db.Episodes.empty());
    EXPECT_EQ(db.Episodes[0].Scene, SceneEnum::Story_City);
}

TEST(StoryDatabase, ABadTableIsLocatedAndTheAuthoredEpisodesStay) {
    const fs::path dir = fs::temp_directory_path() / ("story_db_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir / "story");
    // The root is global and other tests load their content through it, so it is kept here and
    // restored after the last case.
    const fs::path old = eng::Resources::root();
    eng::Resources::setRoot(dir);
    struct Case {
        const char* json;
        const char* fragment;
    };
    // One broken rule per case: an unknown scene name, a known scene of the wrong kind, an empty
    // list, a missing name and cut-off JSON. Cut-off text has no field to point at, so there the
    // file name alone is expected.
    const std::vector<Case> cases = {
        {R"({"Episodes": [{"Name": "E", "Scene": "Story_Nowhere"}]})", "Episodes[0].Scene"},
        {R"({"Episodes": [{"Name": "E", "Scene": "Menu"}]})", "not a story scene"},
        {R"({"Episodes": []})", "at least one episode"},
        {R"({"Episodes": [{"Scene": "Story_City"}]})", "Episodes[0].Name"},
        {R"({"Episodes": )", "Story_Database.json"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.json);
        // The unnamed stream is destroyed at the end of the statement, which closes the file
        // before LoadTable opens it. Opening it again truncates it, so no text is left from the
        // preceding case.
        std::ofstream(dir / "story/Story_Database.json") << k.json;
        eng::testing::HeadlessWorld w;
        auto& g = w.create("Db");
        g.setActive(false);
        auto& db = g.addComponent<Story_Database>();
        // A marker entry: a failed load must leave the list as it was, so clearing it early or
        // appending half a table would show in the size or the name.
        db.Episodes = {{"Authored", SceneEnum::Story_City, true}};
        std::vector<std::string> errors;
        EXPECT_FALSE(db.LoadTable("story/Story_Database", &errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find("Story_Database.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(k.fragment), std::string::npos) << errors[0];
        ASSERT_EQ(db.Episodes.size(), 1u);
        EXPECT_EQ(db.Episodes[0].Name, "Authored");
    }
    eng::Resources::setRoot(old);
    fs::remove_all(dir);
}

// The opening cinematic comes first in every build until it has been seen;
// from then on the play action opens the first episode's street.
TEST(StoryDatabase, PlayStoryOpensTheOpeningFilmOnceThenTheStreet) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev);
        eng::testing::HeadlessWorld w;
        game::Scenes::Reset();
        // Empty scenes are enough, because only the name of the active scene is checked.
        for (const char* name : {"Story_City", "Story_E01_StartCinematic"})
            w.engine().registerScene(name, [](eng::Scene&) {});
        auto& g = w.create("Core");
        auto& manager = g.addComponent<game::MainManager>();
        (void)g.addComponent<Story_Database>();
        // The manager has to survive the change to the film's scene, since PlayStory is called on
        // it a second time.
        w.engine().dontDestroyOnLoad(g);
        eng::Application::setDevelopmentBuild(dev);
        manager.SetStoryEpisode(0);
        // In the first pass the intro flag is not yet set and the film opens; the pass ends by
        // setting it, so the second PlayStory reaches episode 0's scene.
        for (const char* expected : {"Story_E01_StartCinematic", "Story_City"}) {
            manager.PlayStory();
            w.step();
            ASSERT_NE(w.engine().activeScene(), nullptr);
            EXPECT_EQ(w.engine().activeScene()->name(), expected);
            game::MainManager::SetIsShowIntro(true); // what going on from the film does
        }
        eng::Application::setDevelopmentBuild(false);
        game::Scenes::Reset();
    }
}

} // namespace
