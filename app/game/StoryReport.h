#pragma once
#include <nlohmann/json.hpp>

namespace app {

// Adds the "story" object (episode, checkpoint, events, character_x) when a street ran.
void addStoryReport(nlohmann::json& report);

} // namespace app
