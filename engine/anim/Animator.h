#pragma once
// Plays an AnimatorController on its object.
//
//   auto& a = panel.addComponent<eng::Animator>();
//   a.setController("anim/FadePanel");   // content/anim/FadePanel.json
//   a.SetBool("Show", true);
//
// The animator runs in the Animate phase of the frame (after updates and
// routines) on the game clock, or on real time with AnimatorUpdateMode::UnscaledTime
// (menus and fades that must move while the game is paused).
//
// Binding: when the animator starts (or first animates, whichever is first;
// every component of the object has had awake by then and bound its actions)
// it resolves the tracks' targets, captures their rest pose (local position,
// scale and z angle) and checks that every event names an action bound on a
// component of its object. Unknown names and missing targets are content
// errors, logged once with the controller's file and the state; such events do
// nothing and such tracks are skipped. Rebind() does it all again.
//
// Shown/hidden tracks set the target's Graphic visible flag; a target without
// a Graphic is activated and deactivated instead (so a "shown" track on the
// animator's own object needs a Graphic there, or it switches itself off).
//
// Disabling the animator (or deactivating its object) freezes it; enabling it
// again starts over from the default state with default parameters, unless
// setKeepStateOnDisable(true).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {

class Graphic;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator final : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }

    void setController(std::shared_ptr<const AnimatorController> controller);
    // Loads (once, shared) content/<resourcePath>.json; false (logged) when it is missing or bad.
    bool setController(const std::string& resourcePath);
    [[nodiscard]] const std::shared_ptr<const AnimatorController>& controller() const { return m_controller; }

    [[nodiscard]] AnimatorUpdateMode updateMode() const { return m_updateMode; }
    void setUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }
    // Multiplies every state's speed.
    [[nodiscard]] float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed < 0.0f ? 0.0f : speed; }
    [[nodiscard]] bool keepStateOnDisable() const { return m_keepStateOnDisable; }
    void setKeepStateOnDisable(bool keep) { m_keepStateOnDisable = keep; }

    // Parameters. A name the controller lacks (or of another type) logs a
    // warning once and is ignored; getters then answer false / 0.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    [[nodiscard]] bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    [[nodiscard]] int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    [[nodiscard]] float GetFloat(const std::string& name) const;
    // True while the trigger is set and not yet consumed by a transition.
    [[nodiscard]] bool isTriggerSet(const std::string& name) const;

    // Switches to the state now, without a transition. Already in that state:
    // nothing changes, unless `normalizedTime` (0 = its start) is given.
    // Unknown states log an error and are ignored.
    void Play(const std::string& stateName, float normalizedTime = -1.0f);

    [[nodiscard]] const std::string& currentStateName() const;
    [[nodiscard]] bool isInState(const std::string& name) const { return m_state >= 0 && currentStateName() == name; }
    // Time in the current state over its length: 1 at the end of its first
    // play, 2 at the end of its second loop and so on (1 at once for a 0 length).
    [[nodiscard]] float normalizedTime() const;
    // Seconds into the current state (at its speed), over all its loops.
    [[nodiscard]] double stateTime() const { return m_time; }

    // Resolves targets, captures the rest pose and checks the events again.
    void Rebind();

    // Engine hooks.
    void onEnable() override;
    void start() override;
    void onDisable() override;

    // One frame of animation (called by the AnimationSystem).
    void advance();

private:
    struct TargetBinding {
        Ref<GameObject> object;
        Ref<Graphic> graphic;
        Vec3 restPosition{};
        Vec3 restScale{1.0f, 1.0f, 1.0f};
        Vec3 restEuler{};
    };
    struct EventBinding {
        Ref<Component> component; // null: unknown action (reported at bind)
    };

    void bind();
    void resetToDefaults();
    void enterState(int state);
    // Fires events of the current state whose times lie in (from, to] (and at 0 when `includeStart`).
    // False if a callback changed the state or disabled the animator.
    bool fireEvents(double from, double to, bool includeStart);
    bool fireEvent(std::size_t eventIndex);
    bool tryTransition();
    void applyTracks();
    [[nodiscard]] float localTime() const;
    [[nodiscard]] int findParameter(const std::string& name, AnimatorParameterType type, bool orTrigger, const char* op) const;
    [[nodiscard]] AnimatorValue* value(const std::string& name, AnimatorParameterType type, const char* op, bool orTrigger = false);
    [[nodiscard]] const AnimatorValue* value(const std::string& name, AnimatorParameterType type, const char* op,
                                             bool orTrigger = false) const;

    std::shared_ptr<const AnimatorController> m_controller;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
    float m_speed = 1.0f;
    bool m_keepStateOnDisable = false;

    std::vector<AnimatorValue> m_values;
    int m_state = -1;
    double m_time = 0.0;
    long long m_enteredFrame = -1;
    bool m_entryPending = false; // events at time 0 of the current state have not fired yet
    uint64_t m_stateSerial = 0;
    bool m_bound = false;
    bool m_wasEnabledBefore = false;
    std::vector<TargetBinding> m_targets;
    std::vector<std::vector<EventBinding>> m_events; // [state][event]
    mutable std::vector<std::string> m_warned;

    friend class AnimationSystem;
    std::size_t m_slot = static_cast<std::size_t>(-1);
};

} // namespace eng
