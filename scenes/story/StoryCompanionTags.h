#pragma once
// The buy buttons over the companions: each kept over its stage in the
// street and shown only while that stage is. A tag whose price the wallet
// cannot pay is greyed, and lit again as coins come in (its tap still leads
// to the purchase page, which says so and offers the currency shop). Runs in
// lateUpdate, after the camera has moved.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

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
        int Price = 0;                    // coins; 0 is never short
        bool Greyed = false;
        // The face's and label's own colours, kept at the first greying.
        eng::Color Face{}, Label{};
        bool Kept = false;
    };
    eng::Ref<eng::Canvas> Canvas;
    std::vector<Tag> Tags;

    void lateUpdate() override;
    // Greys or lights a tag's face and label.
    static void ShowShort(Tag& tag, bool isShort);
};

} // namespace content::story
