#include "content/Content.h"

#include <cmath>

#include "content/frame/CoreScene.h"
#include "content/demo/DemoScene.h"
#include "content/market/MarketSceneBuilder.h"
#include "content/frame/SplashSceneBuilder.h"
#include "content/story/StoryCityScene.h"
#include "engine/testing/BotRegistry.h"
#include "game/market/Market_Bot.h"
#include "game/story/Story_Record.h"

namespace content {

void registerAllScenes(eng::Engine& engine) {
    makeBaseMixer();
    engine.registerScene("Core", buildCoreScene);
    engine.registerScene("Splash", buildSplashScene);
    engine.registerScene("Menu", buildMenuScene);
    engine.registerScene("Demo", buildDemoScene);
    engine.registerScene("Story_City", [](eng::Scene& s) { buildStoryCityScene(s); });
    // A stand-in until the cinematics are built; a real scene registered
    // under the same name later replaces it.
    engine.registerScene("Story_E01_StartCinematic", [](eng::Scene& s) { buildStoryStandIn(s, game::SceneEnum::Menu); });
    engine.registerScene("Story_Market", buildMarketScene);
    game::Market_Bot::Register();
    // What a run's report says about the street: where the story stands when the run ends.
    eng::BotRegistry::addReportSection("story", [](const std::string&) -> nlohmann::json {
        const game::Story_Record& r = game::Story_Record::Run();
        if (!r.played) return nullptr;
        return {{"episode", r.episode},
                {"checkpoint", r.checkpoint},
                {"events", r.events},
                {"character_x", std::round(static_cast<double>(r.character_x) * 1000.0) / 1000.0}};
    });
}

// Must match a name passed to registerScene above, letter for letter.
const char* firstSceneName() { return "Splash"; }

} // namespace content
