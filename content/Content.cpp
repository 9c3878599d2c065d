#include "content/Content.h"

#include "content/scenes/CoreScene.h"
#include "content/scenes/DemoScene.h"
#include "content/scenes/SplashSceneBuilder.h"

namespace content {

void registerAllScenes(eng::Engine& engine) {
    makeBaseMixer();
    engine.registerScene("Core", buildCoreScene);
    engine.registerScene("Splash", buildSplashScene);
    engine.registerScene("Menu", buildMenuScene);
    engine.registerScene("Demo", buildDemoScene);
}

const char* firstSceneName() { return "Splash"; }

} // namespace content
