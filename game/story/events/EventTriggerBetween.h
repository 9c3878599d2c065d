#pragma once
// Switched on between a start event and an end event. It listens while
// enabled, so it also hears the replay of a checkpoint and checks again every
// time its object is enabled.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace game::GameEvents {

class EventTriggerBetween final : public eng::Component {
public:
    struct EventClass {
        std::string StartName;
        std::string EndName;
        // A start event raised during play is ignored; the enable check and the replay still count.
        bool Start_JustCheckInStart = false;
        std::vector<eng::Ref<eng::GameObject>> Objects;
        bool GoActive = true;
    };
    EventClass Event;

    void onEnable() override;
    void onDisable() override;

private:
    void onEvent(const std::string& name, bool isAuto);
    void apply(bool positive);
    eng::Subscription m_subs[3];
};

} // namespace game::GameEvents
