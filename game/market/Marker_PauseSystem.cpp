#include "game/market/Marker_PauseSystem.h"

#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Actions.h"
#include "engine/ui/FocusSystem.h"
#include "game/market/Market.h"
#include "game/ui/MessageBox.h"

namespace game {

void Marker_PauseSystem::awake() {
    // A day must not run on while the player is away from it.
    (void)eng::Application::onInterrupted().subscribe(gameObject(), eng::bind(this, &Marker_PauseSystem::OnPauseClick));
}

void Marker_PauseSystem::update() {
    // Back with no page open asks for the pause page too (Escape on a keyboard).
    if (eng::Actions::down(eng::Action::Pause) || (eng::Actions::down(eng::Action::Back) && !eng::FocusSystem::pageOpen())) {
        if (!Market::Instance || !Market::Instance->IsGamePlay() || Market::Instance->isPause) return;
        eng::Actions::consume(eng::Action::Pause);
        eng::Actions::consume(eng::Action::Back);
        OnPauseClick();
    }
}

void Marker_PauseSystem::start() {
    PauseObj->setActive(true);
    PageObj->setActive(false);
}

void Marker_PauseSystem::onDestroy() {
    // Leaving the scene from the pause page must not leave the game's clock stopped.
    if (Market::Instance && Market::Instance->isPause) eng::Time::setTimeScale(1.0f);
}

void Marker_PauseSystem::OnPauseClick() {
    if (!Market::Instance || !Market::Instance->IsGamePlay() || Market::Instance->isPause) return;
    Market::Instance->SetPause(true);
    eng::Time::setTimeScale(0.0f);
    PauseObj->setActive(false);
    PageObj->setActive(true);
}

void Marker_PauseSystem::OnResumeClick() {
    if (Market::Instance) Market::Instance->SetPause(false);
    eng::Time::setTimeScale(1.0f);
    PauseObj->setActive(true);
    PageObj->setActive(false);
}

void Marker_PauseSystem::OnEndClick() {
    auto answer = eng::bindFn(this, [this](bool yes) {
        if (!yes) return;
        // Resumes first, so the clock runs and the page is closed before the timer is zeroed for
        // the Market's next update.
        OnResumeClick();
        if (Market::Instance) Market::Instance->SetTimerToEnd();
    });
    if (MessageBox::Instance) MessageBox::Instance->AskMeessage(EndQuestion, "", answer);
    else answer(true);
}

} // namespace game
