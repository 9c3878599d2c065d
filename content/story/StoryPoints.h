#pragma once
// Places an episode's data in the street: the cast, the objects its events
// switch, the interactive points with their jobs, the marker pool, the edge
// arrows and the purchase page, and the start and end messages.
#include <map>
#include <string>

#include "engine/core/GameObject.h"

namespace game {
class InteractivePoint;
class Story_GamePlay;
class StoryStreetData;
} // namespace game

namespace content::story {

struct StoryEpisodePlaces {
    std::map<std::string, eng::Ref<eng::GameObject>> cast;
    std::map<std::string, eng::Ref<game::InteractivePoint>> points;
};

// `street` holds the people and the points (x in street units, feet at `groundY`).
StoryEpisodePlaces buildStoryEpisode(eng::GameObject& root, eng::GameObject& street, game::Story_GamePlay& gameplay,
                                     const game::StoryStreetData& data, float groundY);

} // namespace content::story
