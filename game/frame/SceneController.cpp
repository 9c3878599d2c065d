/*
 * Chooses by whether Core::Instance is set: a normal arrival, or a cold start that keeps MyScene
 * as the catch scene for Core::start() to load.
 */
#include "game/frame/SceneController.h"

#include "engine/core/Log.h"
#include "game/frame/Core.h"
#include "game/frame/Scenes.h"

namespace game {

void SceneController::SceneControllerStart() {
    if (Core::Instance) {
        // Must precede HideBlackPage(), whose event carries the current scene set here.
        Scenes::SceneLoaded(MyScene);
        if (!ManualBlackPageHiding) HideBlackPage();
        return;
    }
    eng::Log::info("start: " + EnumName(MyScene));
    Scenes::SetCatchScene(MyScene);
    Scenes::Load(SceneEnum::Core, true);
}

void SceneController::HideBlackPage() { Scenes::HideBlackPage(); }

} // namespace game
