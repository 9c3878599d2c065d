#pragma once
// The shop signs' words: labels on a canvas kept over their boards in the
// street (the world draws shapes and pictures; words are drawn by the UI).
// Runs in lateUpdate and is built after the camera, so it follows the view
// of the same frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Canvas;
}

namespace content::story {

class StorySignLabels final : public eng::Component {
public:
    struct Sign {
        eng::Ref<eng::GameObject> Board; // in the world
        eng::Ref<eng::GameObject> Label; // on the canvas
    };
    eng::Ref<eng::Canvas> Canvas;
    std::vector<Sign> Signs;

    void lateUpdate() override;
};

} // namespace content::story
