#pragma once
// The street's life around the player: a neighbour who moves with the story,
// passers-by, cars with their edge arrow, rain on the pavement, the drifting
// clouds of a sky cycle and the ambience.
#include "scenes/story/StreetParts.h"
#include "scenes/ui/Layout.h"

namespace game {
class StoryCompanionsData;
}

namespace content::story {

// The companions are the episode's.
// The cars' edge arrow is placed by `layout` (story/Layout).
void buildStreetLife(const StreetParts& parts, const game::StoryCompanionsData& companions, const ui::Layout& layout);

} // namespace content::story
