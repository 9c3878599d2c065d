#pragma once
// Places an episode's data in the street: the cast, the objects its events
// switch, the interactive points with their jobs, the marker pool, the edge
// arrows and the purchase page, and the start and end messages.
#include "scenes/story/StreetParts.h"

namespace game {
class Story_GamePlay;
class StoryStreetData;
} // namespace game

namespace content::story {

// The people and the points go in the street (x in street units, feet on the ground line).
void buildStoryEpisode(const StreetParts& parts, game::Story_GamePlay& gameplay, const game::StoryStreetData& data);

} // namespace content::story
