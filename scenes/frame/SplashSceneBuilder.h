#pragma once
#include "engine/core/Scene.h"
#include "game/frame/SceneEnum.h"

namespace content {

// The splash: the game's animated shop sign and its jingle, then NextScene.
void buildSplashScene(eng::Scene& scene);

} // namespace content

namespace content {

// Until the street and its cinematics exist: a page that says so and leads
// back to the menu, registered under the story's scene names so that every
// road into the story ends somewhere a player can go on from.
void buildStoryStandIn(eng::Scene& scene, game::SceneEnum scene_enum);

} // namespace content
