#pragma once
// The chapter page: the episodes played to their end, each a row with its
// number and title, in story order. A row replays its episode from its start
// (game::StoryReplay keeps the real position as it is). The room's button to
// the page shows once an episode is done.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCheck.h"
#include "engine/ui/FocusScope.h"

namespace game {

class Menu_Chapters final : public eng::Component {
public:
    struct Row {
        std::string Episode; // the episode's name in the story's tables
        bool StartFilm = false;
        eng::Ref<eng::GameObject> Obj;
    };

    static inline eng::Ref<Menu_Chapters> Instance;

    eng::Ref<eng::GameObject> _obj;        // the page
    eng::Ref<eng::GameObject> _openButton; // in the room
    eng::Ref<eng::FocusScope> _scope;
    std::vector<Row> Rows; // one per episode of the tables, in story order
    std::string SaveName = "City"; // the story tables' save name
    // Where the rows stand on the page: the first one's y, and the step down to the next.
    float FirstRowY = 0.0f;
    float RowStep = 0.0f;

    void awake() override { Instance = this; }
    void onDestroy() override {
        if (Instance.get() == this) Instance = nullptr;
    }

    // The indexes of the episodes the page lists (those played to their end).
    [[nodiscard]] std::vector<int> DoneEpisodes() const;
    // Shows the room's button when there is something to list.
    void Refresh();
    void Active();
    void Deactive();
    [[nodiscard]] bool IsOpen() const { return _obj->activeSelf(); }
    // Replays the episode of row `index` from its start.
    void OnRowClick(int index);

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("_obj", _obj).need("_openButton", _openButton).need("_scope", _scope);
        for (std::size_t i = 0; i < Rows.size(); ++i) check.need("Rows[" + std::to_string(i) + "].Obj", Rows[i].Obj);
    }
};

} // namespace game
