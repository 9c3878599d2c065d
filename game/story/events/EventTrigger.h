#pragma once
// Reacts to single events: switches objects, hands a conversation to the
// street's gameplay or runs an authored callback list.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/story/events/EventTypes.h"

namespace game::Conversation {
struct ConversationData;
}

namespace game::GameEvents {

class EventTrigger final : public eng::Component {
public:
    struct EventClass {
        std::string Name;
        bool EvenInUpdate = false;
        EventTypes Type = EventTypes::ActivateObjects;
        std::vector<eng::Ref<eng::GameObject>> Objects;
        bool GoActive = true;
        std::shared_ptr<const Conversation::ConversationData> Conversation;
        // Authored callbacks; subscribe them with an owner so they end with it.
        std::shared_ptr<eng::Event<>> CustomEvent = std::make_shared<eng::Event<>>();
    };
    std::vector<EventClass> Events;

    void start() override;
    void onDestroy() override;

private:
    void onEvent(const std::string& name, bool update);
    void perform(const EventClass& e);
    eng::Subscription m_add;
    eng::Subscription m_update;
};

} // namespace game::GameEvents
