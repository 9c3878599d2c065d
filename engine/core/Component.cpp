/*
 * Forwards a component's timers, routines, destruction and enabled changes to the running engine,
 * which holds the schedules and the lifecycle rules. The component itself keeps its flags and its
 * named actions. Apart from setEnabled(), the calls that reach the engine need one to be running.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

Transform& Component::transform() const { return m_gameObject->transform(); }

bool Component::isBeingDestroyed() const {
    return m_destroyPending || (m_gameObject != nullptr && m_gameObject->isBeingDestroyed());
}

void Component::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    // On an object that is not live yet only the flag changes; the engine reads it when the object
    // goes live.
    if (m_gameObject != nullptr && m_gameObject->isLive() && Engine::exists()) Engine::current().componentEnabledChanged(*this);
}

TimerId Component::invoke(std::function<void()> fn, float delaySeconds, bool realtime) {
    return Engine::current().addTimer(*this, std::move(fn), delaySeconds, -1.0f, realtime);
}

TimerId Component::invokeRepeating(std::function<void()> fn, float delaySeconds, float intervalSeconds, bool realtime) {
    // A negative interval marks a one-shot call in the engine, so it is raised to 0, which repeats
    // once per frame.
    return Engine::current().addTimer(*this, std::move(fn), delaySeconds, intervalSeconds < 0.0f ? 0.0f : intervalSeconds,
                                      realtime);
}

void Component::cancelInvoke(TimerId id) { Engine::current().cancelTimer(id); }
void Component::cancelAllInvokes() { Engine::current().cancelTimersOf(*this); }
bool Component::isInvoking() const { return Engine::current().hasTimersOf(*this); }

RoutineId Component::startCoroutine(Routine routine) { return Engine::current().startRoutine(*this, std::move(routine)); }
void Component::stopCoroutine(RoutineId id) { Engine::current().stopRoutine(id); }
void Component::stopAllCoroutines() { Engine::current().stopRoutinesOf(*this); }

bool Component::callAction(const std::string& name) {
    auto it = m_actions.find(name);
    if (it == m_actions.end()) return false;
    // Copy: the action may rebind itself while running.
    auto fn = it->second;
    // A name bound to an empty function still counts as found and returns true.
    if (fn) fn();
    return true;
}

void Destroy(Component& component, float delay) { Engine::current().destroy(component, delay); }

} // namespace eng
