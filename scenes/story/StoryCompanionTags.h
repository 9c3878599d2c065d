#pragma once
// The buy buttons over the companions: each kept over its stage in the
// street and shown only while that stage is. Runs in lateUpdate, after the
// camera has moved.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Canvas;
}

namespace content::story {

class StoryCompanionTags final : public eng::Component {
public:
    struct Tag {
        eng::Ref<eng::GameObject> Stage; // in the world
        eng::Ref<eng::GameObject> Button; // on the canvas
        float Lift = 3.2f;                // world units above the stage's feet
    };
    eng::Ref<eng::Canvas> Canvas;
    std::vector<Tag> Tags;

    void lateUpdate() override;
};

} // namespace content::story
