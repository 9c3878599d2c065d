#include "content/Content.h"

#include "content/scenes/DemoScene.h"

namespace content {

void registerAllScenes(eng::Engine& engine) { engine.registerScene("Demo", buildDemoScene); }

const char* firstSceneName() { return "Demo"; }

} // namespace content
