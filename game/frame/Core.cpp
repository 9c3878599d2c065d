/*
 * Marks its object to survive scene changes before opening the start scene, then passes the
 * preferences status to the notice every frame.
 */
#include "game/frame/Core.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/frame/Scenes.h"
#include "game/ui/MessageBox.h"

namespace game {

void Core::start() {
    eng::DontDestroyOnLoad(gameObject());
    Scenes::LoadStartScene();
}

void Core::update() { m_storeNotice.Poll(eng::PlayerPrefs::Status(), MessageBox::Instance.get()); }

} // namespace game
