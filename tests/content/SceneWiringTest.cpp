#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/frame/Scenes.h"

namespace {

// Every scene the game registers, each built in a fresh world: the engine
// logs each required reference its builder left unwired.
TEST(SceneWiring, EveryBuiltSceneWiresEveryRequiredReference) {
    std::vector<std::string> names;
    {
        eng::testing::HeadlessWorld w;
        content::registerAllScenes(w.engine());
        names = w.engine().sceneNames();
    }
    for (const char* expected : {"Core", "Story_Market", "Splash", "Menu"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    }
    for (const std::string& name : names) {
        SCOPED_TRACE("scene " + name);
        game::Scenes::Reset();
        eng::testing::HeadlessWorld w;
        content::registerAllScenes(w.engine());
        eng::Log::Capture cap;
        ASSERT_NE(w.engine().loadSceneNow(name), nullptr);
        // A scene that opens Core first builds it in the next frames.
        w.step(3);
        for (const eng::LogLine& l : cap.lines()) {
            EXPECT_EQ(l.text.find("a required reference is not wired"), std::string::npos) << l.text;
        }
    }
    game::Scenes::Reset();
}

} // namespace
