#pragma once
// The street scene "Story_City": the neighbourhood the episodes are played
// in, with its layered scenery, the player's character, the camera, the HUD
// (walk arrows, pause, task board, shop button) and the test episode's
// event triggers.
#include "engine/core/Scene.h"

namespace content {

struct StoryCityOptions {
    // Benchmarks load the street with more of everything.
    int extraScenery = 0;
    int extraTriggers = 0;
};

// The street's world limits.
inline constexpr float kStreetLeft = -36.0f;
inline constexpr float kStreetRight = 36.0f;
// The character stops this far inside them, wholly on screen.
inline constexpr float kCharacterInset = 1.2f;

void buildStoryCityScene(eng::Scene& scene, const StoryCityOptions& options);
inline void buildStoryCityScene(eng::Scene& scene) { buildStoryCityScene(scene, {}); }

} // namespace content
