#include "game/frame/StoryReplay.h"

#include "engine/core/Log.h"
#include "game/frame/MainManager.h"
#include "game/frame/UserData.h"

namespace game {

namespace {
// A shop day held in memory belongs to the story it was played for: neither the replay nor the
// real story after it may count the other's (a day paid is in the store, under its own key).
void forgetDayInHand() {
    if (MainManager* mm = MainManager::Instance.get()) {
        mm->checkStartMarketGame = false;
        mm->MarketGamePlayed = false;
    }
}
} // namespace

std::string StoryReplay::PositionPrefix(const std::string& saveName) { return saveName + (On() ? "_Replay_" : "_Story_"); }

std::string StoryReplay::DayWorkedKey() { return On() ? kReplayDayWorkedKey : kRealDayWorkedKey; }

void StoryReplay::Begin(const std::string& saveName, int episode) {
    replayed() = episode < 0 ? 0 : episode;
    forgetDayInHand();
    const std::string prefix = PositionPrefix(saveName);
    UserData::Unit()
        .SetInt(prefix + "CurrentEpisode", replayed())
        .SetInt(prefix + "CurrentCheckPoint", 0)
        .Delete(kReplayDayWorkedKey)
        .Commit();
    eng::Log::info("story: replaying episode " + std::to_string(replayed()) + "; the real position is kept as it is");
}

void StoryReplay::End(const std::string& saveName) {
    const bool was = On();
    replayed() = -1;
    if (was) forgetDayInHand();
    const std::string prefix = saveName + "_Replay_";
    if (!was && !UserData::HasKey(prefix + "CurrentEpisode") && !UserData::HasKey(kReplayDayWorkedKey)) return;
    UserData::Unit().Delete(prefix + "CurrentEpisode").Delete(prefix + "CurrentCheckPoint").Delete(kReplayDayWorkedKey).Commit();
    if (was) eng::Log::info("story: the replay is over; the real position is played on from");
}

} // namespace game
