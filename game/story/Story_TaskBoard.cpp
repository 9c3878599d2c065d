/*
 * Keeps the task text in step with the checkpoint in two stages. Refresh, run at start and on each
 * checkpoint reached, stores the task in nextText; ChangeText, run by the animation's event or
 * directly, puts it on screen.
 */
#include "game/story/Story_TaskBoard.h"

#include "engine/core/Bind.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/frame/MainManager.h"
#include "game/story/progress/StoryData.h"
#include "game/text/PersianLang.h"

namespace game {

void Story_TaskBoard::awake() {
    // Taken before any scaling: ChangeText multiplies from this size, so repeated calls with large
    // text on do not grow the font further.
    if (_taskText) m_baseFont = _taskText->fontSize();
    bindAction("ChangeText", eng::bind(this, &Story_TaskBoard::ChangeText));
}

void Story_TaskBoard::start() {
    if (StoryData* story = StoryData::Instance.get()) {
        story->EnsureStarted();
        m_sub = story->OnReachCheckPoint.subscribe(eng::bindFn(this, [this](int, int) { Refresh(); }));
    }
    Refresh();
}

void Story_TaskBoard::Refresh() {
    const StoryData* story = StoryData::Instance.get();
    const std::string task = story != nullptr ? story->GetCurrentCheckpoint().InGameTask : std::string{};
    // nextText starts empty, so an empty first task returns here and leaves the board as it is.
    if (task == nextText) return;
    nextText = task;
    ++m_dances;
    if (_baseAnimator && _baseAnimator->isActiveAndEnabled()) _baseAnimator->SetTrigger("Dance");
    else ChangeText(); // no animation to wait for
}

void Story_TaskBoard::ChangeText() {
    if (_gradiantObj) _gradiantObj->setActive(!nextText.empty());
    m_shown = nextText;
    if (!_taskText) return;
    if (m_baseFont > 0.0f) _taskText->setFontSize(m_baseFont * (MainManager::LargeText() ? MainManager::LargeTextScale : 1.0f));
    _taskText->setText(PersianLang::Instance ? PersianLang::Instance->GetText(nextText) : nextText);
}

} // namespace game
