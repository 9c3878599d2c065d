/*
 * Links a worked shop day to story progress: the click arms the round and opens the shop, and
 * start settles the result when the component next starts.
 */
#include "game/story/additive/E01_StartMessage.h"

#include "game/frame/MainManager.h"
#include "game/story/events/EventManager.h"
#include "game/story/progress/StoryData.h"

namespace game {

void E01_StartMessage::OnPlayMarketClick() {
    MainManager* mm = MainManager::Instance.get();
    if (mm == nullptr) return;
    mm->SetEventForEndMarketGame();
    mm->PlayMarketGame();
}

void E01_StartMessage::start() {
    MainManager* mm = MainManager::Instance.get();
    GameEvents::EventManager* m = GameEvents::EventManager::Instance.get();
    if (mm == nullptr || m == nullptr) return;
    m->EnsureRebuilt();
    if (!m->IsExistEvent(StartEvent) || m->IsExistEvent(EndEvent) || !mm->StoryDayWorked()) return;
    // The used-up day travels as a unit into ReachCheckPoint; without StoryData it is committed
    // alone.
    const UserData::Unit counted = mm->ConsumeStoryDay();
    m->AddEvent(EndEvent, false);
    if (StoryData* s = StoryData::Instance.get()) s->ReachCheckPoint(false, counted);
    else counted.Commit();
}

} // namespace game
