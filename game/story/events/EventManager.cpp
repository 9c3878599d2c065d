/*
 * Keeps the story's events in order of arrival and announces each addition. AddEvent compares
 * names exactly, while lookups go through SameEventKey, so "Door" and "door" can both be stored
 * and either name finds the first of them.
 */
#include "game/story/events/EventManager.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "game/story/events/EventName.h"
#include "game/story/progress/StoryData.h"

namespace game::GameEvents {

void EventManager::AddEvent(const std::string& eventName, bool isAuto) {
    eng::Log::info("Event: " + eventName);
    for (std::size_t k = 0; k < Events.size(); ++k) {
        if (Events[k] != eventName) continue;
        Events[k] = eventName;
        // A repeated event is announced as an update only; it is neither stored again nor passed
        // to StoryData.
        if (OnUpdateTriggerEvent.hasSubscribers()) OnUpdateTriggerEvent(SameEventKey(Events[k]), isAuto);
        return;
    }
    // Stored before anything is announced, so that a listener asking for the event finds it.
    Events.push_back(eventName);
    if (StoryData* story = StoryData::Instance.get()) story->AddEvent(eventName);
    // A copy of its own, because a listener may add events and make Events move its strings.
    const std::string announced = SameEventKey(eventName);
    if (isAuto) {
        if (OnStartTriggerEvent.hasSubscribers()) OnStartTriggerEvent(announced, true);
    } else if (OnAddNewTriggerEvent.hasSubscribers()) {
        OnAddNewTriggerEvent(announced, false);
    }
}

bool EventManager::IsExistEvent(const std::string& name) const { return GetEvent(name).has_value(); }

std::optional<std::string> EventManager::GetEvent(const std::string& name) const {
    // An empty name is never found, whatever is stored.
    if (name.empty()) return std::nullopt;
    const std::string key = SameEventKey(name);
    for (const std::string& e : Events) {
        if (SameEventKey(e) == key) return e;
    }
    return std::nullopt;
}

void EventManager::EnsureRebuilt() {
    if (StoryData* story = StoryData::Instance.get()) story->EnsureStarted();
}

void EventManager::update() {
    if (eng::Application::isDevelopmentBuild() && eng::Input::keyDown("a")) ShowEvents = Events;
}

} // namespace game::GameEvents
