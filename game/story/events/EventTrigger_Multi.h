#pragma once
// Switched on while all of several start events hold and not all of several
// end events do. An empty end list counts as all holding, so such a trigger
// stays off for good.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace game::GameEvents {

class EventTrigger_Multi final : public eng::Component {
public:
    struct EventClassMulti {
        std::vector<std::string> StartName;
        std::vector<std::string> EndName;
        std::vector<eng::Ref<eng::GameObject>> Objects;
        bool GoActive = true;
    };
    EventClassMulti Event;

    void start() override;
    void onDestroy() override;
    [[nodiscard]] bool Evaluate() const;

private:
    void refresh();
    eng::Subscription m_add;
    eng::Subscription m_update;
};

} // namespace game::GameEvents
