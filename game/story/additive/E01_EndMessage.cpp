#include "game/story/additive/E01_EndMessage.h"

#include "engine/core/Log.h"
#include "game/economy/CoinSystem.h"
#include "game/frame/UserData.h"
#include "game/frame/MainManager.h"
#include "game/frame/Scenes.h"
#include "game/frame/Story_Database.h"
#include "game/story/events/EventManager.h"
#include "game/story/progress/StoryData.h"
#include "game/story/Story_GamePlay.h"

namespace game {

void E01_EndMessage::OnEnd() {
    // Paid once, however often the end is asked for while it runs.
    if (m_ending) return;
    m_ending = true;
    // And once per player: the game may stop in the moment between the reward
    // and the checkpoint it leads to, and the end is then played again.
    const std::string paidKey = EndEvent + "-Rewarded";
    if (UserData::GetBool(paidKey, false)) {
        eng::Log::info("story: the reward for '" + EndEvent + "' was paid already; it is not paid again");
    } else if (CoinSystem* wallet = CoinSystem::Instance.get()) {
        wallet->AddCoin(Reward, false, UserData::Unit().SetBool(paidKey, true));
        eng::Log::info("story: reward of " + std::to_string(Reward) + " coins for '" + EndEvent + "'");
    }
    if (Story_GamePlay* g = Story_GamePlay::Instance.get()) g->FreezeCharacter();
    invoke([this] {
        if (GameEvents::EventManager* m = GameEvents::EventManager::Instance.get()) m->AddEvent(EndEvent, false);
        if (StoryData* s = StoryData::Instance.get()) {
            // Noted with the checkpoint it reaches, as one: the closing films are this episode's.
            s->ReachCheckPoint(false, s->EpisodeDoneUnit(s->CurrentEpisodeD));
        }
        // Done from here on, even if the closing films are cut short (the game stopped during them).
        if (Story_Database* db = Story_Database::Instance.get()) db->DoneEpisode(MainManager::Instance ? MainManager::Instance->CurrentStoryEpisode : 0);
        Scenes::LoadScene(kEndCinematic);
    }, Delay);
}

} // namespace game
