#pragma once
// A story person who turns to the player while spoken to and back afterwards.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

class Story_NPC final : public eng::Component {
public:
    eng::Ref<eng::GameObject> MyTransform; // the turned object; this one when unset
    float Normal = 1.0f;                   // the x scale that faces right
    eng::Vec3 normalLook{1.0f, 1.0f, 1.0f};

    // Faces the world x of the player (right when it lies further right).
    void LookAtPlayer(float x);
    // Back to how the person stood before it last turned.
    void LookNormal();

private:
    [[nodiscard]] eng::GameObject& turned();
};

} // namespace game
