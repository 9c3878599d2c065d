/*
 * Pauses the market by setting the Market's pause flag and stopping the time scale together, and
 * swaps the pause button for its page; resuming undoes all of it. Ending the day asks a yes/no
 * question first, and counts as yes when there is no message box.
 */
#include "game/market/Marker_PauseSystem.h"

#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/market/Market.h"
#include "game/ui/MessageBox.h"

namespace game {

void Marker_PauseSystem::start() {
    if (PauseObj) PauseObj->setActive(true);
    if (PageObj) PageObj->setActive(false);
}

void Marker_PauseSystem::onDestroy() {
    // Leaving the scene from the pause page must not leave the game's clock stopped.
    if (Market::Instance && Market::Instance->isPause) eng::Time::setTimeScale(1.0f);
}

void Marker_PauseSystem::OnPauseClick() {
    if (!Market::Instance || !Market::Instance->IsGamePlay()) return;
    Market::Instance->SetPause(true);
    eng::Time::setTimeScale(0.0f);
    if (PauseObj) PauseObj->setActive(false);
    if (PageObj) PageObj->setActive(true);
}

void Marker_PauseSystem::OnResumeClick() {
    if (Market::Instance) Market::Instance->SetPause(false);
    eng::Time::setTimeScale(1.0f);
    if (PauseObj) PauseObj->setActive(true);
    if (PageObj) PageObj->setActive(false);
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
