/*
 * Puts a set of objects in one state between a start and an end event and in the opposite state
 * outside that span. onEnable() subscribes to three signals, then sets the state from the events
 * that already exist; onEvent() changes it as either name arrives. onDisable() drops the
 * subscriptions, and the next enabling starts over.
 */
#include "game/story/events/EventTriggerBetween.h"

#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "game/story/events/EventManager.h"
#include "game/story/events/EventName.h"
#include "game/story/events/EventTypes.h"

namespace game::GameEvents {

void EventTriggerBetween::onEnable() {
    EventManager* m = EventManager::Instance.get();
    if (m == nullptr) {
        eng::Log::error("EventTriggerBetween on " + gameObject().name() + ": there is no event manager in this scene");
        return;
    }
    auto listen = eng::bind(this, &EventTriggerBetween::onEvent);
    // Subscribed before the check: switching its own object off ends them again at once.
    m_subs[0] = m->OnAddNewTriggerEvent.subscribe(listen);
    m_subs[1] = m->OnUpdateTriggerEvent.subscribe(listen);
    m_subs[2] = m->OnStartTriggerEvent.subscribe(listen);
    apply(m->IsExistEvent(Event.StartName) && !m->IsExistEvent(Event.EndName));
}

void EventTriggerBetween::onDisable() {
    for (auto& s : m_subs) s.reset();
}

void EventTriggerBetween::onEvent(const std::string& name, bool isAuto) {
    EventManager* m = EventManager::Instance.get();
    if (m == nullptr) return;
    if (name == SameEventKey(Event.StartName)) {
        // Once the end event exists, a repeated start changes nothing.
        if (m->IsExistEvent(Event.EndName)) return;
        // With Start_JustCheckInStart set, a start event gets through only when it comes flagged
        // isAuto.
        if (isAuto || !Event.Start_JustCheckInStart) apply(true);
    } else if (name == SameEventKey(Event.EndName)) {
        apply(false);
    }
}

// GoActive false inverts the span: positive then turns the objects off, and not positive turns
// them on.
void EventTriggerBetween::apply(bool positive) { SwitchObjects(Event.Objects, positive ? Event.GoActive : !Event.GoActive); }

} // namespace game::GameEvents
