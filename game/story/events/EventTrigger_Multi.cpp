/*
 * Recomputes a condition over two lists of events whenever an event is added or updated, and
 * switches objects to match. start() applies the state once and then subscribes refresh(), which
 * ignores the event's name and asks Evaluate() afresh. No result is stored, so nothing here can
 * fall out of step with the manager.
 */
#include "game/story/events/EventTrigger_Multi.h"

#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "game/story/events/EventManager.h"
#include "game/story/events/EventTypes.h"

namespace game::GameEvents {

namespace {
// An empty list holds, so an empty start list is met from the outset.
bool allHold(const EventManager& m, const std::vector<std::string>& names) {
    for (const std::string& n : names) {
        if (!m.IsExistEvent(n)) return false;
    }
    return true;
}
} // namespace

bool EventTrigger_Multi::Evaluate() const {
    EventManager* m = EventManager::Instance.get();
    if (m == nullptr) return false;
    // With starts {a, b} and ends {c, d}, having a, b and c gives true; adding d gives false.
    return allHold(*m, Event.StartName) && !allHold(*m, Event.EndName);
}

void EventTrigger_Multi::refresh() { SwitchObjects(Event.Objects, Evaluate() ? Event.GoActive : !Event.GoActive); }

void EventTrigger_Multi::start() {
    EventManager* m = EventManager::Instance.get();
    if (m == nullptr) {
        eng::Log::error("EventTrigger_Multi on " + gameObject().name() + ": there is no event manager in this scene");
        return;
    }
    m->EnsureRebuilt();
    refresh();
    auto listen = eng::bindFn(this, [this](const std::string&, bool) { refresh(); });
    m_add = m->OnAddNewTriggerEvent.subscribe(listen);
    m_update = m->OnUpdateTriggerEvent.subscribe(listen);
}

void EventTrigger_Multi::onDestroy() {
    m_add.reset();
    m_update.reset();
}

} // namespace game::GameEvents
