/*
 * Reads and writes a named player's progress through UserData, and holds a list of event names and
 * a cache of flags in static memory. LoadPlayer comes first, as it names the user to load, and
 * Load then fills Events; until then Events keeps what it held before. Save writes the list back
 * as a count and numbered keys.
 */
#include "game/story/progress/PlayerGameData.h"

#include "game/frame/UserData.h"

namespace game::DataTools {

namespace {
std::string eventKey(int i) { return "EventSystem_E" + std::to_string(i) + "_Name"; }
} // namespace

void PlayerGameData::LoadPlayer(const std::string& playerName) {
    catchBools.clear();
    PlayerName = playerName;
    UserData::LoadUser(playerName);
}

int PlayerGameData::EventsCount() { return UserData::GetInt("EventsCount", 0); }
void PlayerGameData::SetEventsCount(int n) { UserData::SetInt("EventsCount", n); }
int PlayerGameData::CurrentEpisode() { return UserData::GetInt("CurrentEpisode", 0); }
void PlayerGameData::SetCurrentEpisode(int e) { UserData::SetInt("CurrentEpisode", e); }
int PlayerGameData::CurrentCheckPoint() { return UserData::GetInt("CurrentCheckPoint", 0); }
void PlayerGameData::SetCurrentCheckPoint(int c) { UserData::SetInt("CurrentCheckPoint", c); }

void PlayerGameData::Load() {
    Events.clear();
    const int n = EventsCount();
    for (int i = 0; i < n; ++i) Events.push_back(UserData::GetString(eventKey(i), ""));
}

void PlayerGameData::Save() {
    SetEventsCount(static_cast<int>(Events.size()));
    for (std::size_t i = 0; i < Events.size(); ++i) UserData::SetString(eventKey(static_cast<int>(i)), Events[i]);
}

// A cached flag wins over the stored one; a name found in neither is false.
bool PlayerGameData::GetBool(const std::string& name) {
    for (const BoolCatch& b : catchBools) {
        if (b.Name == name) return b.Bool;
    }
    return UserData::GetBool(name, false);
}

void PlayerGameData::SetBool(const std::string& name, bool value) {
    for (BoolCatch& b : catchBools) {
        if (b.Name == name) {
            b.Bool = value;
            return;
        }
    }
    catchBools.push_back({name, value});
}

// Zeroes the stored count but leaves the numbered names, so a later Load gives an empty list.
// Stored flags stay, and GetBool reads them again.
void PlayerGameData::ResetCacthes() {
    SetEventsCount(0);
    catchBools.clear();
    Events.clear();
}

} // namespace game::DataTools
