/*
 * Ends the episode in two steps: the reward and the freeze come at once, then after Delay the
 * event and checkpoint are recorded before the closing scene loads.
 */
#include "game/story/E01_EndMessage.h"

#include "game/economy/CoinSystem.h"
#include "game/frame/Scenes.h"
#include "game/story/EventManager.h"
#include "game/story/StoryData.h"
#include "game/story/Story_GamePlay.h"

namespace game {

void E01_EndMessage::OnEnd() {
    // Paid once, however often the end is asked for while it runs.
    if (m_ending) return;
    // Set before paying, so a call arriving from inside AddCoin returns early.
    m_ending = true;
    if (CoinSystem* wallet = CoinSystem::Instance.get()) wallet->AddCoin(Reward, false);
    if (Story_GamePlay* g = Story_GamePlay::Instance.get()) g->FreezeCharacter();
    invoke([this] {
        if (GameEvents::EventManager* m = GameEvents::EventManager::Instance.get()) m->AddEvent(EndEvent, false);
        if (StoryData* s = StoryData::Instance.get()) s->ReachCheckPoint(false);
        Scenes::LoadScene(kEndCinematic);
    }, Delay);
}

} // namespace game
