#include "game/frame/Core.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/frame/Scenes.h"

namespace game {

void Core::start() {
    eng::DontDestroyOnLoad(gameObject());
    Scenes::LoadStartScene();
}

} // namespace game
