#pragma once
#include "engine/core/Scene.h"

namespace content {

// The splash: the game's animated shop sign and its jingle, then NextScene.
void buildSplashScene(eng::Scene& scene);
// Until the main menu exists: the catch scene the game opens after "Core".
void buildMenuScene(eng::Scene& scene);

} // namespace content
