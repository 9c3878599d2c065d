#pragma once
// Places an episode's data in the street: the cast, the objects its events
// switch, the interactive points with their jobs, the marker pool, the edge
// arrows and the purchase page, and the start and end messages.
#include "engine/core/GameObject.h"

namespace game {
class Story_GamePlay;
class StoryStreetData;
} // namespace game

namespace content::story {

// `street` holds the people and the points (x in street units, feet at `groundY`).
void buildStoryEpisode(eng::GameObject& root, eng::GameObject& street, game::Story_GamePlay& gameplay, const game::StoryStreetData& data,
                       float groundY);

} // namespace content::story
