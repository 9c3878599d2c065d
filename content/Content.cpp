#include "content/Content.h"

#include "content/scenes/CoreScene.h"
#include "content/scenes/DemoScene.h"
#include "content/scenes/SplashSceneBuilder.h"
#ifdef GAME_HAVE_MARKET
#include "content/scenes/MarketScene.h"
#endif
#ifdef GAME_HAVE_STORY
#include "content/story/StoryCityScene.h"
#endif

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
#ifdef GAME_HAVE_STORY
    engine.registerScene("Story_City", [](eng::Scene& s) { buildStoryCityScene(s); });
#endif
    engine.registerScene("Story_E01_StartCinematic", [](eng::Scene& s) { buildStoryStandIn(s, game::SceneEnum::Menu); });
#ifdef GAME_HAVE_MARKET
    engine.registerScene("Story_Market", buildMarketScene);
#endif
}

const char* firstSceneName() { return "Splash"; }

} // namespace content
