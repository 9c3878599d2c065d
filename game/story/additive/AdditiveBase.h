#pragma once
// The root component of a scene played on top of the street (a chain of
// conversations, a mini-game). It registers itself with the additive-scene
// system when it starts and asks it to take the scene away when it is done.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {
class Camera;
}

namespace game::StoryAdditive {

class AdditiveBase : public eng::Component {
public:
    // The additive content, destroyed when the scene ends; this object's root when unset.
    eng::Ref<eng::GameObject> MyRoot;
    eng::Ref<eng::Camera> MyCamera;

    virtual void Init();
    virtual void EndAdditive(bool isDone);
    virtual void EndAdditive() { EndAdditive(false); }

    [[nodiscard]] eng::GameObject& RootObject();
    void start() override { Init(); }
};

} // namespace game::StoryAdditive
