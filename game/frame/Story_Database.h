#pragma once
// The playable episodes and the scene each is played in. The table is the
// asset `TableAsset` (content/story/Story_Database.json); an asset that is
// missing or bad is logged with file, field and reason and the authored
// entries stay, so the story can still be opened.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/frame/SceneEnum.h"

namespace game {

class Story_Database final : public eng::Component {
public:
    struct Episode {
        std::string Name;
        SceneEnum Scene = SceneEnum::Story_City;
        bool IsAvailble = false;
        // Kept in the preferences store (global) under Name + "_story_episode_done"; true only when 1.
        [[nodiscard]] bool Done() const;
        void SetDone(bool done) const;
    };

    static inline eng::Ref<Story_Database> Instance;
    std::vector<Episode> Episodes;
    std::string TableAsset = "story/Story_Database";

    void awake() override;
    // Ignores an index outside the table.
    void DoneEpisode(int index);
    // Replaces the episodes with the asset's; false (logged, episodes kept) on any problem.
    bool LoadTable(const std::string& resourcePath, std::vector<std::string>* errors = nullptr);
};

} // namespace game
