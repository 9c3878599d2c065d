#pragma once
// Base of every scene's controller. When it starts it reports its scene to the
// loader and lifts the fade, or, when the persistent root does not exist yet
// (a cold start in this scene), records the scene and opens "Core" first.
#include "engine/core/Component.h"
#include "game/frame/SceneEnum.h"

namespace game {

class SceneController : public eng::Component {
public:
    SceneEnum MyScene = SceneEnum::Core;
    // The subclass reveals the scene itself.
    bool ManualBlackPageHiding = false;

    // Subclasses that override start() call this first.
    void start() override { SceneControllerStart(); }
    virtual void SceneControllerStart();
    virtual void HideBlackPage();
};

} // namespace game
