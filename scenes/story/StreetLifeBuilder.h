#pragma once
// The street's life around the player: a neighbour who moves with the story,
// passers-by, cars with their edge arrow, rain on the pavement, the drifting
// clouds of a sky cycle and the ambience.
#include "engine/core/GameObject.h"

namespace game {
class StoryCompanionsData;
}

namespace content::story {

// `root` is the street scene's root; its "World" holds "Street" and the
// "Clouds" layer, and "MainCamera" is the street's camera. The companions
// are the episode's.
void buildStreetLife(eng::GameObject& root, const game::StoryCompanionsData& companions);

} // namespace content::story
