#include "game/story/Story_Pause.h"

#include "engine/core/Application.h"
#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Actions.h"
#include "engine/ui/FocusSystem.h"
#include "game/frame/Scenes.h"
#include "game/story/Story_GamePlay.h"

namespace game {

void Story_Pause::awake() {
    (void)eng::Application::onInterrupted().subscribe(gameObject(), eng::bindFn(this, [this] { pauseIfPlaying(); }));
}

void Story_Pause::update() {
    if (eng::Actions::down(eng::Action::Pause) || (eng::Actions::down(eng::Action::Back) && !eng::FocusSystem::pageOpen())) {
        if (IsShown()) return;
        eng::Actions::consume(eng::Action::Pause);
        eng::Actions::consume(eng::Action::Back);
        pauseIfPlaying();
    }
}

void Story_Pause::pauseIfPlaying() {
    if (IsShown()) return;
    if (Story_GamePlay* g = Story_GamePlay::Instance.get()) g->Pause();
    else Active();
}

void Story_Pause::onDestroy() {
    // Leaving for the menu from the page must not leave the clock stopped.
    if (IsShown()) eng::Time::setTimeScale(1.0f);
}

// The street stands still behind its page: walkers, cars and a line being
// written wait for the player.
void Story_Pause::Active() {
    PageObj->setActive(true);
    eng::Time::setTimeScale(0.0f);
}

void Story_Pause::Deactive() {
    if (PageObj && PageObj->activeSelf()) eng::Time::setTimeScale(1.0f);
    PageObj->setActive(false);
}

void Story_Pause::OnContinueClick() {
    if (Story_GamePlay* g = Story_GamePlay::Instance.get()) g->UnPause();
    else Deactive();
}

void Story_Pause::OnMenuClick() { Scenes::Load(SceneEnum::Menu, true); }

} // namespace game
