#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenes/Content.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/frame/Scenes.h"

namespace {

// Every scene the game registers: a new scene joins this list.
const std::vector<std::string> kScenes = {"ConnectionServer", "Core", "Demo", "FilmStage_E01_End_1", "FilmStage_E01_End_2",
                                          "FilmStage_E01_Start", "Menu", "Splash", "Story_City", "Story_E01_Memory",
                                          "Story_E01_EndCinematic", "Story_E01_StartCinematic", "Story_Market",
                                          "Story_Minigame_TakePhoto"};

TEST(SceneWiring, TheListHoldsEveryRegisteredScene) {
    eng::testing::HeadlessWorld w;
    content::registerAllScenes(w.engine());
    std::vector<std::string> registered = w.engine().sceneNames();
    std::erase(registered, "Test"); // the test world's own empty scene
    std::vector<std::string> expected = kScenes;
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

INSTANTIATE_TEST_SUITE_P(SceneWiring, BuiltScene, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<std::string>& scene) { return scene.param; });

} // namespace
