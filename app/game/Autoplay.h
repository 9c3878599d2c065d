#pragma once
// --autoplay: the bot registered for the running scene plays it (see
// eng::BotRegistry); the executable itself knows no subsystem.
#include <nlohmann/json.hpp>

#include "app/game/Options.h"
#include "app/game/RunStats.h"
#include "engine/core/Engine.h"

namespace app {

// Puts the bot director into the persistent scene.
void startAutoplay(eng::Engine& engine, const Options& o);
// Copies the bot's touch counts into the run's stats (before the engine goes).
void collectBotStats(eng::Engine& engine, RunStats& stats);
// Adds what the subsystems report about the run (the shop's "market" object...).
void addSubsystemReports(nlohmann::json& report, const RunStats& stats);

} // namespace app
