#pragma once
#include "engine/core/Scene.h"

namespace content {

// "Story_Market": the shop, its customers, the day's HUD and pages.
void buildMarketScene(eng::Scene& scene);

} // namespace content
