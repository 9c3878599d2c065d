#pragma once
// A named player's saved data: a list of event names kept in the user-data
// store and a session-only cache of flags. Nothing in the game calls it; it
// is kept for tools that inspect a player's save.
#include <string>
#include <vector>

namespace game::DataTools {

class PlayerGameData final {
public:
    struct BoolCatch {
        std::string Name;
        bool Bool = false;
    };

    static inline std::string PlayerName;
    static inline std::vector<std::string> Events;
    static inline std::vector<std::string> InventoryItems;
    static inline std::vector<BoolCatch> catchBools;

    static void LoadPlayer(const std::string& playerName);
    [[nodiscard]] static int EventsCount();
    static void SetEventsCount(int n);
    [[nodiscard]] static int CurrentEpisode();
    static void SetCurrentEpisode(int e);
    [[nodiscard]] static int CurrentCheckPoint();
    static void SetCurrentCheckPoint(int c);
    static void Load();
    // Entries of a longer earlier save above the new count stay in the store unread.
    static void Save();
    [[nodiscard]] static bool GetBool(const std::string& name);
    // For the session only: the store is never written.
    static void SetBool(const std::string& name, bool value);
    static void ResetCacthes();
};

} // namespace game::DataTools
