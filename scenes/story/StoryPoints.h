#pragma once
// Places an episode's data in the street: the cast, the objects its events
// switch, the interactive points with their jobs, the marker pool, the edge
// arrows and the purchase page, and the start and end messages.
#include "scenes/story/StreetParts.h"
#include "scenes/ui/Layout.h"

namespace game {
class Story_GamePlay;
class StoryStreetData;
} // namespace game

namespace content::story {

// The people and the points go in the street (x in street units, feet on the ground line).
// Its markers, edge arrows and purchase page are placed by `layout` (story/Layout).
void buildStoryEpisode(const StreetParts& parts, game::Story_GamePlay& gameplay, const game::StoryStreetData& data, const ui::Layout& layout);

} // namespace content::story
