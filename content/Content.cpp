#include "content/Content.h"

#include "content/scenes/CoreScene.h"
#include "content/scenes/DemoScene.h"
#include "content/scenes/SplashSceneBuilder.h"
#include "content/scenes/MarketScene.h"
#include "game/market/Market_Bot.h"

namespace content {

void registerAllScenes(eng::Engine& engine) {
    makeBaseMixer();
    engine.registerScene("Core", buildCoreScene);
    engine.registerScene("Splash", buildSplashScene);
    engine.registerScene("Menu", buildMenuScene);
    engine.registerScene("Demo", buildDemoScene);
    // Stand-ins until the street and its cinematics are built; a real scene
    // registered under the same name later replaces them.
    engine.registerScene("Story_City", [](eng::Scene& s) { buildStoryStandIn(s, game::SceneEnum::Story_City); });
    engine.registerScene("Story_E01_StartCinematic", [](eng::Scene& s) { buildStoryStandIn(s, game::SceneEnum::Menu); });
    engine.registerScene("Story_Market", buildMarketScene);
    game::Market_Bot::Register();
}

const char* firstSceneName() { return "Splash"; }

} // namespace content
