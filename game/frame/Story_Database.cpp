#include "game/frame/Story_Database.h"

#include "engine/prefs/Prefs.h"

namespace game {

bool Story_Database::Episode::Done() const { return eng::PlayerPrefs::GetInt(Name + "_story_episode_done", 0) == 1; }

void Story_Database::Episode::SetDone(bool done) const {
    eng::PlayerPrefs::SetInt(Name + "_story_episode_done", done ? 1 : 0);
}

void Story_Database::DoneEpisode(int index) {
    if (index < 0 || index >= static_cast<int>(Episodes.size())) return;
    Episodes[static_cast<std::size_t>(index)].SetDone(true);
}

} // namespace game
