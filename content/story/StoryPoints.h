#pragma once
// The test episode's interactive points on the street, their marker pool,
// the edge arrows and the purchase page.
#include "engine/core/GameObject.h"

namespace game {
class Story_GamePlay;
}

namespace content::story {

struct StoryPointsPlaces {
    float groundY = 0.0f;
    float shopX = 0.0f;
    float bakeryX = 0.0f;
    float benchX = 0.0f;
};

// `baker` is the figure that sells the bread; `street` holds the points.
void buildStoryPoints(eng::GameObject& root, eng::GameObject& street, eng::GameObject& baker, game::Story_GamePlay& gameplay,
                      const StoryPointsPlaces& at);

} // namespace content::story
