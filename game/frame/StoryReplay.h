#pragma once
// A replay of an episode already played to its end, chosen on the chapter
// page. While one is on, the story's position (episode and checkpoint) and the
// shop day it waits for are kept under keys of the replay's own, so nothing the
// replay does moves the real game. The replay lives in this process only: a
// game stopped during one starts again from the real position, and what the
// replay left in the store is removed when the menu opens.
#include <string>

namespace game {

class StoryReplay final {
public:
    [[nodiscard]] static bool On() { return replayed() >= 0; }
    // The episode replayed; -1 when no replay is on.
    [[nodiscard]] static int Episode() { return replayed(); }
    // The first part of the position keys: "<save>_Story_", in a replay "<save>_Replay_".
    [[nodiscard]] static std::string PositionPrefix(const std::string& saveName);
    // The key of the shop day the story waits for (see MainManager::DayWorkedUnit).
    [[nodiscard]] static std::string DayWorkedKey();
    // Starts a replay of `episode` at its first checkpoint (stored as one unit).
    static void Begin(const std::string& saveName, int episode);
    // Ends the replay, if any, and removes what a replay keeps in the store.
    static void End(const std::string& saveName);

    static constexpr const char* kRealDayWorkedKey = "StoryShopDayWorked";
    static constexpr const char* kReplayDayWorkedKey = "Replay_StoryShopDayWorked";

private:
    static int& replayed() {
        static int episode = -1;
        return episode;
    }
};

} // namespace game
