#include "app/game/Startup.h"

#include <cstdio>

#include "app/game/Autoplay.h"
#include "scenes/Content.h"
#include "game/frame/Scenes.h"
#include "game/text/GameFont.h"
#include "game/text/LanguageTools/StringTable.h"
#include "game/economy/CurrencyDB.h"

namespace app {

void loadCatalogues() {
    (void)LanguageTools::StringTable::Instance();
    (void)game::CurrencyDB::Instance();
}

namespace {
bool g_revealed = false;
} // namespace

bool firstSceneRevealed() { return g_revealed; }

bool startFirstScene(eng::Engine& engine, const Options& o) {
    loadCatalogues();
    content::registerAllScenes(engine);
    static eng::Subscription revealed = game::Scenes::OnLoadSceneEvent.subscribe([](game::SceneEnum) { g_revealed = true; });
    const std::string first = o.scene.value_or(content::firstSceneName());
    if (!engine.hasScene(first)) {
        std::fprintf(stderr, "bazarcheh: no scene named '%s'\n", first.c_str());
        return false;
    }
    // A scene built with a reference unwired is refused (logged, located);
    // the player lands on the menu rather than in a scene that would fault.
    engine.setRefusedSceneFallback(game::Scenes::GetSceneName(game::SceneEnum::Menu));
    if (engine.loadSceneNow(first) == nullptr && !engine.isSceneLoadPending()) {
        std::fprintf(stderr, "bazarcheh: scene '%s' could not be opened (see the log)\n", first.c_str());
        return false;
    }
    // A scene asked for by name is shown at once, with no loading of the game's own
    // to announce it: without this the page's loading cover would never lift.
    if (o.scene) g_revealed = true;
    if (o.autoplay) startAutoplay(engine, o);
    return true;
}

std::filesystem::path gameFontFile() { return GameFont::file(); }

std::string activeSceneName(const eng::Engine& engine) {
    const eng::Scene* s = engine.activeScene();
    return s != nullptr ? s->name() : std::string();
}

} // namespace app
