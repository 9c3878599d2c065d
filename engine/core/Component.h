#pragma once
// Behaviour attached to a GameObject.
//
// Hooks, in the order they can happen to a component:
//   awake       once, when its object is first active in a live scene
//   onEnable    each time it becomes enabled and active in the hierarchy
//   start       once, before its first update (the frame after it was enabled)
//   update / lateUpdate   every frame while enabled and active
//   onDisable   each time it stops being enabled and active
//   onDestroy   once, when it (or its object) is destroyed, if it had awoken
// plus onTouchDown/onTouchUp (its object's collider was touched) and
// onTriggerEnter (another collider entered its object's trigger).
#include <functional>
#include <map>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Collider2D;
class RefCheck;

using TimerId = uint64_t;
using RoutineId = uint64_t;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTouchDown() {}
    virtual void onTouchUp() {}
    virtual void onTriggerEnter(Collider2D& /*other*/) {}
    // Names the references this component cannot work without (RefCheck.h);
    // checked once its scene has been built.
    virtual void requiredRefs(RefCheck& /*check*/) const {}

    [[nodiscard]] GameObject& gameObject() const { return *m_gameObject; }
    [[nodiscard]] Transform& transform() const;

    [[nodiscard]] bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    [[nodiscard]] bool isActiveAndEnabled() const { return m_live; }
    [[nodiscard]] bool hasAwoken() const { return m_awoken; }
    [[nodiscard]] bool hasStarted() const { return m_started; }
    [[nodiscard]] bool isBeingDestroyed() const override;

    template <class T>
    [[nodiscard]] T* getComponent() const;

    // Delayed calls on scaled game time (or real time). They belong to this
    // component: destroying it cancels them. A late call fires once.
    TimerId invoke(std::function<void()> fn, float delaySeconds, bool realtime = false);
    TimerId invokeRepeating(std::function<void()> fn, float delaySeconds, float intervalSeconds, bool realtime = false);
    void cancelInvoke(TimerId id);
    void cancelAllInvokes();
    [[nodiscard]] bool isInvoking() const;

    // Starts a routine now (it runs to its first wait before this returns).
    RoutineId startCoroutine(Routine routine);
    void stopCoroutine(RoutineId id);
    void stopAllCoroutines();

    // Named operations, called by animation events and other data by name.
    void bindAction(const std::string& name, std::function<void()> fn) { m_actions[name] = std::move(fn); }
    [[nodiscard]] bool hasAction(const std::string& name) const { return m_actions.count(name) > 0; }
    bool callAction(const std::string& name);
    [[nodiscard]] const std::map<std::string, std::function<void()>>& actions() const { return m_actions; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_live = false;        // onEnable ran and onDisable has not
    bool m_startQueued = false;
    bool m_updates = true; // declares update() or lateUpdate() (set by addComponent)
    std::size_t m_updateSlot = static_cast<std::size_t>(-1);
    std::map<std::string, std::function<void()>> m_actions;
};

// Destroys the object or component at the end of the frame (after `delay`
// seconds of game time, when given).
void Destroy(Component& component, float delay = 0.0f);

} // namespace eng
