/*
 * Matches a table of authored entries against named events and carries out each match as an object
 * switch, a conversation or a callback. start() first brings the entries in line with the events
 * that already exist, then subscribes to added and updated ones. onEvent() filters those by name
 * and hands the matches to perform().
 */
#include "game/story/events/EventTrigger.h"

#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "game/story/events/EventManager.h"
#include "game/story/events/EventName.h"
#include "game/story/Story_GamePlay.h"

namespace game::GameEvents {

void EventTrigger::start() {
    EventManager* m = EventManager::Instance.get();
    if (m == nullptr) {
        eng::Log::error("EventTrigger on " + gameObject().name() + ": there is no event manager in this scene");
        return;
    }
    m->EnsureRebuilt();
    for (const EventClass& e : Events) {
        // Only object switches have an opposite: with GoActive true and the event absent, the
        // objects are turned off here, while a conversation or callback entry just waits.
        if (m->IsExistEvent(e.Name)) perform(e);
        else if (e.Type == EventTypes::ActivateObjects) SwitchObjects(e.Objects, !e.GoActive);
    }
    // The signal's own flag is dropped; which of the two signals fired decides `update`.
    m_add = m->OnAddNewTriggerEvent.subscribe(eng::bindFn(this, [this](const std::string& n, bool) { onEvent(n, false); }));
    m_update = m->OnUpdateTriggerEvent.subscribe(eng::bindFn(this, [this](const std::string& n, bool) { onEvent(n, true); }));
}

void EventTrigger::onDestroy() {
    m_add.reset();
    m_update.reset();
}

void EventTrigger::onEvent(const std::string& name, bool update) {
    // A performed entry may switch this trigger's own objects; iterate a copy of the table.
    const std::vector<EventClass> entries = Events;
    for (const EventClass& e : entries) {
        // Only the entry's side is normalised, so `name` has to arrive as a SameEventKey result to
        // match.
        if (SameEventKey(e.Name) != name) continue;
        if (update && !e.EvenInUpdate) continue;
        perform(e);
    }
}

void EventTrigger::perform(const EventClass& e) {
    switch (e.Type) {
    case EventTypes::ActivateObjects:
        SwitchObjects(e.Objects, e.GoActive);
        break;
    case EventTypes::Conversation:
        if (Story_GamePlay* g = Story_GamePlay::Instance.get()) g->PlayConversation(e.Conversation);
        break;
    case EventTypes::CustomEvent:
        if (e.CustomEvent) (*e.CustomEvent)();
        break;
    }
}

} // namespace game::GameEvents
