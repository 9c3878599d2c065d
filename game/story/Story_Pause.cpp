/*
 * Shows and hides the pause page; continuing goes through Story_GamePlay when there is one and
 * otherwise just hides the page.
 */
#include "game/story/Story_Pause.h"

#include "game/frame/Scenes.h"
#include "game/story/Story_GamePlay.h"

namespace game {

void Story_Pause::Active() {
    if (PageObj) PageObj->setActive(true);
}

void Story_Pause::Deactive() {
    if (PageObj) PageObj->setActive(false);
}

void Story_Pause::OnContinueClick() {
    if (Story_GamePlay* g = Story_GamePlay::Instance.get()) g->UnPause();
    else Deactive();
}

void Story_Pause::OnMenuClick() { Scenes::Load(SceneEnum::Menu, true); }

} // namespace game
