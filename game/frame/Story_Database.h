#pragma once
// The playable episodes and the scene each is played in.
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

    void awake() override { Instance = this; }
    // Ignores an index outside the table.
    void DoneEpisode(int index);
};

} // namespace game
