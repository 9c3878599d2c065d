#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenes/Content.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/frame/Scenes.h"
#include "game/story/progress/StoryData.h"

namespace {

// Every scene the game's code registers: a new scene joins this list.
const std::vector<std::string> kScenes = {"ConnectionServer", "Core", "Demo", "FilmStage_E01_End_1", "FilmStage_E01_End_2",
                                          "FilmStage_E01_Start", "Menu", "Splash", "Story_City",
                                          "Story_E01_EndCinematic", "Story_E01_StartCinematic", "Story_Market",
                                          "Story_Minigame_TakePhoto"};

// And those the episodes' data names: their custom scenes, the stage sets they are drawn on,
// and the stage sets of their films.
std::vector<std::string> scenesOfTheStory() {
    std::vector<std::string> out;
    const eng::AssetResult<eng::Json> table = eng::Resources::loadJson(game::StoryData::kTables);
    EXPECT_TRUE(table.value.has_value());
    if (!table.value) return out;
    for (const eng::Json& e : (*table.value)["Episodes"]) {
        for (const eng::Json& f : e.value("EndFilms", eng::Json::array()))
            if (f.contains("Stage")) out.push_back(f["Stage"].get<std::string>());
        if (e.contains("StartFilm") && e["StartFilm"].contains("Stage")) out.push_back(e["StartFilm"]["Stage"].get<std::string>());
        const eng::AssetResult<eng::Json> street = eng::Resources::loadJson(e["Street"].get<std::string>());
        EXPECT_TRUE(street.value.has_value()) << e.dump();
        if (!street.value) continue;
        for (const eng::Json& cs : street.value->value("CustomScenes", eng::Json::array())) {
            out.push_back(cs["Scene"].get<std::string>());
            if (cs.contains("Stage")) out.push_back(cs["Stage"].get<std::string>());
        }
    }
    return out;
}

TEST(SceneWiring, TheListHoldsEveryRegisteredScene) {
    eng::testing::HeadlessWorld w;
    content::registerAllScenes(w.engine());
    std::vector<std::string> registered = w.engine().sceneNames();
    std::erase(registered, "Test"); // the test world's own empty scene
    std::vector<std::string> expected = kScenes;
    const std::vector<std::string> data = scenesOfTheStory();
    EXPECT_GE(data.size(), 2u) << "the story's own scenes";
    expected.insert(expected.end(), data.begin(), data.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(registered, expected);
}

class BuiltScene : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { game::Scenes::Reset(); }
    void TearDown() override { game::Scenes::Reset(); }
};

// Built in a fresh world: the engine logs each required reference its builder
// (or, for a scene that opens Core first, Core's) left unwired.
TEST_P(BuiltScene, WiresEveryRequiredReference) {
    eng::testing::HeadlessWorld w;
    content::registerAllScenes(w.engine());
    eng::Log::Capture cap;
    ASSERT_NE(w.engine().loadSceneNow(GetParam()), nullptr);
    w.step(3);
    for (const eng::LogLine& l : cap.lines()) {
        EXPECT_EQ(l.text.find("a required reference is not wired"), std::string::npos) << l.text;
    }
}

// The scenes the story's data names are built from that data: each builds whole, with nothing to complain of.
TEST(SceneWiring, TheStorysOwnScenesBuildFromTheirData) {
    for (const std::string& name : scenesOfTheStory()) {
        game::Scenes::Reset();
        eng::testing::HeadlessWorld w;
        content::registerAllScenes(w.engine());
        eng::Log::Capture cap;
        ASSERT_NE(w.engine().loadSceneNow(name), nullptr) << name;
        w.step(3);
        for (const eng::LogLine& l : cap.lines()) {
            // A custom scene built alone has no story to pick its job from, and says so; that is its
            // right answer here, not a fault of its data.
            if (l.text.find("there is no event manager") != std::string::npos) continue;
            EXPECT_NE(l.level, eng::LogLevel::Error) << name << ": " << l.text;
        }
    }
    game::Scenes::Reset();
}

INSTANTIATE_TEST_SUITE_P(SceneWiring, BuiltScene, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<std::string>& scene) { return scene.param; });

} // namespace
