#pragma once
// An animation controller: parameters, states, events, tracks and transitions.
//
// Controllers are plain data. Content keeps them as JSON under content/anim/
// (see AnimatorControllerLoader.h for the format); game code and tests may
// build them in code. Either way finalize() checks the whole controller and
// resolves names to indices; an Animator only plays finalized controllers.
//
// Semantics an Animator gives this data:
// - A state lasts `length` seconds at speed 1 (`speed` scales it); a looping
//   state starts over, a non-looping one holds its last pose.
// - Events fire when the state's time crosses their time: once per loop, and
//   an event at the very end of a non-looping state once when it is reached.
//   An event at time 0 fires when the state is entered.
// - Transitions from "any state" are tried first, then those of the current
//   state, each in listed order; the first whose conditions all hold (and
//   whose exit time is reached) fires. A fired transition consumes the
//   triggers it tested. Transition durations are accepted but states switch
//   at once (no cross-fades).
// - Tracks write what is drawn (see AnimationProperty).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace eng {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter final {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    // Default value: bools and triggers read `defaultValue != 0`, ints its whole part.
    float defaultValue = 0.0f;
};

// A value of an animator parameter while it plays.
struct AnimatorValue final {
    float f = 0.0f;
    int i = 0;
    bool b = false;
};

enum class AnimatorConditionMode {
    Trigger,   // the trigger is set
    Equals,    // bool, int or float equals `threshold` (bools: threshold != 0)
    NotEquals, // bool, int or float differs from `threshold`
    Greater,   // int or float
    Less,      // int or float
};

struct AnimatorCondition final {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
    float threshold = 0.0f;
    int parameterIndex = -1; // set by finalize()

    [[nodiscard]] bool holds(AnimatorParameterType type, const AnimatorValue& v) const;
};

// "from" names a state or kAnyState.
struct AnimatorTransition final {
    static constexpr const char* kAnyState = "any state";

    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // Present: the transition waits until the state's normalized time reaches it.
    std::optional<float> exitTime;
    float duration = 0.0f; // accepted for content compatibility; switching is immediate
    // An "any state" transition whose target is the current state fires only when this is set.
    bool canTransitionToSelf = false;

    int fromIndex = -1; // set by finalize(); -1 = any state
    int toIndex = -1;
};

struct AnimationEvent final {
    float time = 0.0f;  // seconds within the state
    std::string call;   // an action bound on a component of the animator's object
};

// What a track drives on its target object.
enum class AnimationProperty {
    Offset,   // localPosition = rest position + value (x, y, z)
    Scale,    // localScale = rest scale * value (x, y, z), component-wise
    Rotation, // local z angle = rest angle + value (degrees)
    Alpha,    // alpha of the target's Graphic
    Color,    // rgb of the target's Graphic (and its alpha when the keys have 4 components)
    Shown,    // the target's Graphic::setVisible; for a target without a Graphic, its active flag
};

[[nodiscard]] const char* propertyName(AnimationProperty p);

struct AnimationKey final {
    float time = 0.0f;
    std::array<float, 4> value{}; // scalars in [0]; Offset/Scale x,y,z; Color r,g,b,a; Shown 0/1
};

struct AnimationTrack final {
    std::string target; // "" = the animator's own object, else a child path such as "Panel/Title"
    AnimationProperty property = AnimationProperty::Alpha;
    std::vector<AnimationKey> keys; // ascending times
    bool colorHasAlpha = false;     // Color keys set alpha too
    int targetIndex = -1;           // set by finalize(): index into AnimatorController::targets

    // Linear between keys (a step for Shown); holds the first/last key outside them.
    [[nodiscard]] std::array<float, 4> sample(float time) const;
};

struct AnimatorState final {
    std::string name;
    float length = 0.0f; // seconds at speed 1
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEvent> events; // finalize() orders them by time
    std::vector<AnimationTrack> tracks;

    std::vector<int> transitions; // set by finalize(): indices of transitions from this state
};

// Where a problem is (a field path such as "states[1].events[0].time") and what it is.
struct ControllerProblem final {
    std::string field;
    std::string problem;
};

class AnimatorController final {
public:
    // Names the controller in messages: its file for loaded ones.
    std::string source = "(controller built in code)";
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState; // empty: the first state

    // Checks the controller and resolves names to indices. Every problem found
    // is returned; a controller with problems must not be played.
    [[nodiscard]] std::vector<ControllerProblem> finalize();
    [[nodiscard]] bool finalized() const { return m_finalized; }

    [[nodiscard]] int stateIndex(const std::string& name) const;
    [[nodiscard]] int parameterIndex(const std::string& name) const;
    [[nodiscard]] int defaultStateIndex() const { return m_defaultState; }
    // Distinct track targets (child paths) over all states, after finalize().
    [[nodiscard]] const std::vector<std::string>& targets() const { return m_targets; }
    [[nodiscard]] const std::vector<int>& anyStateTransitions() const { return m_anyState; }
    // True if some track drives a transform (offset, scale or rotation).
    [[nodiscard]] bool hasTransformTracks() const { return m_transformTracks; }

    // Finalizes `controller`; on problems logs each (naming its source and
    // field) and returns null.
    [[nodiscard]] static std::shared_ptr<const AnimatorController> make(AnimatorController controller);

    // The controller at a resource path ("anim/BlackPage" is content/anim/BlackPage.json),
    // parsed once and shared. Null (after logging every error, once) when it is missing or bad.
    [[nodiscard]] static std::shared_ptr<const AnimatorController> Load(const std::string& resourcePath);
    // Forgets every cached controller (tests, content reloads).
    static void clearCache();

private:
    bool m_finalized = false;
    int m_defaultState = -1;
    bool m_transformTracks = false;
    std::vector<std::string> m_targets;
    std::vector<int> m_anyState;
};

} // namespace eng
