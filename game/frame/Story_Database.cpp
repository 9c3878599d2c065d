/*
 * Holds the episode table and each episode's done mark. awake publishes the instance and then
 * loads the asset, if one is named; LoadTable builds a whole new list and swaps it in only on
 * success. Done and SetDone go straight to the preferences under the episode's Name, so progress
 * follows the name and not the index: reordering the table keeps it, renaming an episode does not.
 */
#include "game/frame/Story_Database.h"

#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"

namespace game {

bool Story_Database::Episode::Done() const { return eng::PlayerPrefs::GetInt(Name + "_story_episode_done", 0) == 1; }

void Story_Database::Episode::SetDone(bool done) const {
    eng::PlayerPrefs::SetInt(Name + "_story_episode_done", done ? 1 : 0);
}

void Story_Database::awake() {
    Instance = this;
    if (!TableAsset.empty()) (void)LoadTable(TableAsset);
}

void Story_Database::DoneEpisode(int index) {
    if (index < 0 || index >= static_cast<int>(Episodes.size())) return;
    Episodes[static_cast<std::size_t>(index)].SetDone(true);
}

bool Story_Database::LoadTable(const std::string& resourcePath, std::vector<std::string>* errors) {
    auto res = eng::Resources::load<std::vector<Episode>>(resourcePath, [](const eng::JsonReader& r) {
        std::vector<Episode> out;
        for (const eng::JsonReader& e : r.array("Episodes")) {
            Episode ep;
            ep.Name = e.str("Name");
            if (ep.Name.empty()) e.failField("Name", "an episode needs a name");
            const std::string scene = e.str("Scene");
            bool known = false;
            // The whole catalogue is matched, not just the story scene, so that SceneEnum::Menu
            // gets a different error from a misspelt name.
            for (SceneEnum s : {SceneEnum::Core, SceneEnum::Menu, SceneEnum::Story_City, SceneEnum::Story_Market}) {
                if (EnumName(s) == scene) {
                    ep.Scene = s;
                    known = true;
                }
            }
            if (!known) e.failField("Scene", "\"" + scene + "\" is not a scene of the catalogue");
            else if (ep.Scene != SceneEnum::Story_City) e.failField("Scene", "\"" + scene + "\" is not a story scene");
            ep.IsAvailble = e.optBool("IsAvailble", false);
            out.push_back(std::move(ep));
        }
        if (out.empty()) r.failField("Episodes", "the story needs at least one episode");
        return out;
    });
    // Copied before the return below, so a failed load still reports to the caller.
    if (errors != nullptr) errors->insert(errors->end(), res.errors.begin(), res.errors.end());
    if (!res.ok()) return false;
    Episodes = std::move(*res.value);
    return true;
}

} // namespace game
