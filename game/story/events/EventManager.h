#pragma once
// The game-event set of the running story scene and its announcements.
//
// Announcements carry the stored name trimmed and lower-cased and whether it
// came from the replay of a checkpoint (isAuto). A listener may add events
// while it is called; that nests a further announcement.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game::GameEvents {

using TriggerEventDelegate = eng::Event<std::string, bool>;

class EventManager final : public eng::Component {
public:
    static inline eng::Ref<EventManager> Instance;

    TriggerEventDelegate OnAddNewTriggerEvent;
    TriggerEventDelegate OnUpdateTriggerEvent;
    TriggerEventDelegate OnStartTriggerEvent;
    std::vector<std::string> ShowEvents;
    std::vector<std::string> Events;

    // The duplicate check is exact: a name differing only in case or spaces is a new entry.
    void AddEvent(const std::string& eventName, bool isAuto);
    [[nodiscard]] bool IsExistEvent(const std::string& name) const;
    // The first stored entry that is the same event, or none.
    [[nodiscard]] std::optional<std::string> GetEvent(const std::string& name) const;
    // Makes sure the story data has rebuilt the set before a start-up check reads it.
    void EnsureRebuilt();

    void awake() override { Instance = this; }
    void update() override;
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

} // namespace game::GameEvents
