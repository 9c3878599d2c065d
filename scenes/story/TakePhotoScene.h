#pragma once
// The photo mini-game's additive scene, played over the street.
#include "engine/core/Scene.h"

namespace content::story {

inline constexpr const char* kTakePhotoScene = "Story_Minigame_TakePhoto";

void buildTakePhotoScene(eng::Scene& scene);

} // namespace content::story
