#include "app/game/Startup.h"

#include <cstdio>

#include "app/game/Autoplay.h"
#include "content/Content.h"
#include "engine/resources/Resources.h"
#include "game/text/GameFont.h"

namespace app {

bool startFirstScene(eng::Engine& engine, const Options& o) {
    content::registerAllScenes(engine);
    const std::string first = o.scene.value_or(content::firstSceneName());
    if (engine.loadSceneNow(first) == nullptr) {
        std::fprintf(stderr, "game: no scene named '%s'\n", first.c_str());
        return false;
    }
    if (o.autoplay) startAutoplay(engine, o);
    return true;
}

std::filesystem::path gameFontFile() { return GameFont::file(); }

std::string activeSceneName(const eng::Engine& engine) {
    const eng::Scene* s = engine.activeScene();
    return s != nullptr ? s->name() : std::string();
}

} // namespace app
