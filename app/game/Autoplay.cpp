/*
 * Ties a run to the engine's bot. startAutoplay builds the director from the options; after the
 * frame loop collectBotStats copies the bot screen's counts into the stats, and
 * addSubsystemReports hands the report and the scene name to the registry.
 */
#include "app/game/Autoplay.h"

#include "engine/core/GameObject.h"
#include "engine/testing/BotDirector.h"
#include "engine/testing/BotRegistry.h"
#include "engine/testing/BotScreen.h"

namespace app {

void startAutoplay(eng::Engine& engine, const Options& o) {
    auto& director = engine.persistentScene().createRoot("Autoplay").addComponent<eng::BotDirector>();
    director.Settings.rounds = o.autoplayDays;
    director.Settings.skill = o.autoplaySkill;
    director.Settings.replay = o.autoplayReplay;
    (void)engine.system<eng::BotScreen>();
}

void collectBotStats(eng::Engine& engine, RunStats& stats) {
    // Without a bot screen the stats keep their defaults, and makeReport then leaves out "bot".
    if (const auto* s = engine.findSystem<eng::BotScreen>()) {
        stats.botPlayed = true;
        stats.botTaps = s->stats().taps;
        stats.botBlockedTaps = s->stats().blockedTaps;
        stats.botDrags = s->stats().drags;
        stats.botGaveUp = s->stats().gaveUp;
    }
}

void addSubsystemReports(nlohmann::json& report, const RunStats& stats) { eng::BotRegistry::fillReport(report, stats.scene); }

} // namespace app
