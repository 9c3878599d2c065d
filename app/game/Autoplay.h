#pragma once
// The bot: plays shop days through the pointer, as a player would.
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace app {

// Puts the bot into the persistent scene; it plays `days` shop days, then quits.
void startAutoplay(eng::Engine& engine, int days);
// Adds the "market" object (days, customers, results, wallet) when a shop day ran or the run ends in the shop.
void addMarketReport(nlohmann::json& report);

} // namespace app
