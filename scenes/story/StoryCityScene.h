#pragma once
// The street scene "Story_City": the neighbourhood the episodes are played
// in, with its layered scenery, the player's character, the camera, the HUD
// (walk arrows, pause, task board, shop button) and the test episode's
// event triggers.
#include "engine/core/Scene.h"
#include "scenes/story/StreetParts.h"

namespace content {

struct StoryCityOptions {
    // Benchmarks load the street with more of everything.
    int extraScenery = 0;
    int extraTriggers = 0;
};

void buildStoryCityScene(eng::Scene& scene, const StoryCityOptions& options);
inline void buildStoryCityScene(eng::Scene& scene) { buildStoryCityScene(scene, {}); }

} // namespace content
