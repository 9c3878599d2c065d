/*
 * Ties scene names to the functions that build them, so that scenes can be referred to by name.
 * The same pass makes the base mixer, registers the market, menu and story bots, and adds a story
 * section to the bots' report. That section is a function, which collects its values when it is
 * called.
 */
#include "scenes/Content.h"

#include <cmath>

#include "scenes/demo/DemoScene.h"
#include "scenes/frame/CoreScene.h"
#include "scenes/frame/SplashSceneBuilder.h"
#include "scenes/market/MarketSceneBuilder.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/online/OnlinePrefab.h"
#include "scenes/story/StoryCinematicScenes.h"
#include "scenes/story/StoryCityScene.h"
#include "scenes/story/StoryFilmStages.h"
#include "scenes/story/TakePhotoScene.h"
#include "engine/testing/BotRegistry.h"
#include "game/economy/CoinSystem.h"
#include "game/market/Market_Bot.h"
#include "game/menu/Menu_Bot.h"
#include "game/story/Story_Bot.h"
#include "game/story/Story_Record.h"

namespace content {

void registerAllScenes(eng::Engine& engine) {
    makeBaseMixer();
    // The string is the scene's key, so renaming one here means changing the code that refers to
    // it as well.
    engine.registerScene("Core", buildCoreScene);
    engine.registerScene("Splash", buildSplashScene);
    engine.registerScene("Menu", buildMenuScene);
    engine.registerScene("Demo", buildDemoScene);
    engine.registerScene("Story_City", [](eng::Scene& s) { buildStoryCityScene(s); });
    engine.registerScene(kStartCinematicScene, buildStartCinematicScene);
    engine.registerScene(kEndCinematicScene, buildEndCinematicScene);
    registerCustomScenes(engine);
    // The stage sets the films are rendered from (tools/make_films.sh).
    engine.registerScene(kFilmStageStart, buildFilmStageStart);
    engine.registerScene(kFilmStageEnd1, buildFilmStageEnd1);
    engine.registerScene(kFilmStageEnd2, buildFilmStageEnd2);
    registerFilmStages(engine);
    engine.registerScene(story::kTakePhotoScene, story::buildTakePhotoScene);
    engine.registerScene("Story_Market", buildMarketScene);
    game::Market_Bot::Register();
    game::Menu_Bot::Register();
    game::Story_Bot::Register();
    online::registerOnline(engine);
    // What a run's report says about the street: where the story stands when the
    // run ends, and what the story's bots played in it.
    eng::BotRegistry::addReportSection("story", [](const std::string&) -> nlohmann::json {
        // Fetched inside the lambda, so the report shows the record as it is when the section is
        // written and not as it was at registration.
        const game::Story_Record& r = game::Story_Record::Run();
        // The nullptr becomes a JSON null, which sets a run without story play apart from one that
        // played and scored zeros.
        if (!r.played) return nullptr;
        // A braced list of pairs that each begin with a string becomes a JSON object; one entry of
        // another shape would turn the whole value into an array. The position is rounded to three
        // decimals: 12.34567 gives 12346 / 1000 = 12.346. The coins come from CoinSystem, the
        // other values from the record.
        return {{"episode", r.episode},
                {"checkpoint", r.checkpoint},
                {"events", r.events},
                {"character_x", std::round(static_cast<double>(r.character_x) * 1000.0) / 1000.0},
                {"episode_done", r.episode_done},
                {"episodes_done", r.episodes_done},
                {"checkpoints_reached", r.checkpoints_reached},
                {"conversations_played", r.conversations_played},
                {"questions_answered", r.questions_answered},
                {"market_days", r.market_days},
                {"coins", game::CoinSystem::Coin()}};
    });
}

// Has to match a name registered above letter for letter.
const char* firstSceneName() { return "Splash"; }

} // namespace content
