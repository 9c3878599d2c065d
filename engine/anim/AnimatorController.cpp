/*
 * Turns authored animator data into a checked, index-linked controller that is shared read-only,
 * and supplies the condition tests and track sampling used on it. Names written in the data
 * (states, parameters, targets) are resolved to indices by finalize(), which also collects every
 * problem it meets, so content errors can be reported together. make() takes a controller built in
 * code, finalizes it and hands out a const shared pointer, or null after logging. Load() does the
 * same job for assets through a process-wide cache keyed by path. The sampling and condition code
 * counts on finalize() having accepted the data: keys in time order, modes that suit their
 * parameter types.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// Stream formatting keeps messages short: 0.5 prints as "0.5", where std::to_string would give
// "0.500000".
std::string num(float v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

// Builds one step of a field path with a zero-based index; joined with dots, the steps give paths
// such as "states[1].tracks[0].keys[2].time".
std::string at(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

const char* typeName(AnimatorParameterType t) {
    switch (t) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// The phrases are worded to open a sentence, as in "'greater' does not apply to bool parameter
// 'Show'".
const char* modeName(AnimatorConditionMode m) {
    switch (m) {
    case AnimatorConditionMode::Trigger: return "a trigger test";
    case AnimatorConditionMode::Equals: return "'equals'";
    case AnimatorConditionMode::NotEquals: return "'notEquals'";
    case AnimatorConditionMode::Greater: return "'greater'";
    case AnimatorConditionMode::Less: return "'less'";
    }
    return "?";
}

// Equality is refused for triggers because holds() has no trigger case there and would compare the
// float member instead. Ordering needs a number, so bools are refused too.
bool modeFits(AnimatorConditionMode m, AnimatorParameterType t) {
    switch (m) {
    case AnimatorConditionMode::Trigger: return t == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEquals: return t != AnimatorParameterType::Trigger;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less: return t == AnimatorParameterType::Int || t == AnimatorParameterType::Float;
    }
    return false;
}

} // namespace

const char* propertyName(AnimationProperty p) {
    switch (p) {
    case AnimationProperty::Offset: return "offset";
    case AnimationProperty::Scale: return "scale";
    case AnimationProperty::Rotation: return "rotation";
    case AnimationProperty::Alpha: return "alpha";
    case AnimationProperty::Color: return "color";
    case AnimationProperty::Shown: return "shown";
    }
    return "?";
}

// Only reads the value: a trigger that passes is still set afterwards, so consuming it is up to
// the caller. The type must be that of the parameter the value belongs to, since it selects which
// member is compared.
bool AnimatorCondition::holds(AnimatorParameterType type, const AnimatorValue& v) const {
    switch (mode) {
    case AnimatorConditionMode::Trigger: return v.b;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEquals: {
        bool eq = false;
        // The threshold is a float for every type. For a bool, 0 means false and anything else
        // true; ints are converted to float, and floats are compared exactly, with no tolerance.
        if (type == AnimatorParameterType::Bool) eq = v.b == (threshold != 0.0f);
        else if (type == AnimatorParameterType::Int) eq = static_cast<float>(v.i) == threshold;
        else eq = v.f == threshold;
        return mode == AnimatorConditionMode::Equals ? eq : !eq;
    }
    case AnimatorConditionMode::Greater:
        return type == AnimatorParameterType::Int ? static_cast<float>(v.i) > threshold : v.f > threshold;
    case AnimatorConditionMode::Less:
        return type == AnimatorParameterType::Int ? static_cast<float>(v.i) < threshold : v.f < threshold;
    }
    return false;
}

// Outside the keyed range the nearest end key holds its value, and a track without keys gives four
// zeros. Between keys all four components are interpolated, whatever the property.
std::array<float, 4> AnimationTrack::sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than the time. The two range checks above guarantee that
    // it exists and has a key before it. Where inner keys share a time, the last of them wins at
    // that instant, which allows a jump: with keys at 0, 1, 1 and 2, sampling at 1 starts from the
    // second key at 1.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    // Visibility is a step, not a blend: the earlier key's value holds until the next key's time
    // is reached.
    if (property == AnimationProperty::Shown) return a.value;
    const float span = b.time - a.time;
    // With keys at 1 s (value 2) and 3 s (value 6), time 1.5 gives u = 0.25 and a result of 3.
    const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
    std::array<float, 4> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
    return out;
}

// Returns the first match, or -1. finalize() relies on "first" to detect duplicates.
int AnimatorController::stateIndex(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::parameterIndex(const std::string& name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Checks continue after a problem, so one call reports them all; an empty result means the
// controller is usable. Derived data is rebuilt from scratch, so calling it again after an edit is
// possible.
std::vector<ControllerProblem> AnimatorController::finalize() {
    std::vector<ControllerProblem> out;
    auto problem = [&out](std::string field, std::string text) { out.push_back({std::move(field), std::move(text)}); };

    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const auto& p = parameters[i];
        // The lookup finds the first parameter of that name, so a differing index marks a later
        // duplicate. With "Show" at 0 and 3, only parameters[3] is reported.
        if (p.name.empty()) problem(at("parameters", i) + ".name", "a parameter needs a name");
        else if (parameterIndex(p.name) != static_cast<int>(i)) problem(at("parameters", i) + ".name", "parameter '" + p.name + "' is declared twice");
    }

    if (states.empty()) problem("states", "a controller needs at least one state");
    m_transformTracks = false;
    m_targets.clear();
    for (std::size_t si = 0; si < states.size(); ++si) {
        AnimatorState& s = states[si];
        const std::string sp = at("states", si);
        if (s.name.empty()) problem(sp + ".name", "a state needs a name");
        else if (s.name == AnimatorTransition::kAnyState) problem(sp + ".name", "'any state' is reserved for transitions");
        else if (stateIndex(s.name) != static_cast<int>(si)) problem(sp + ".name", "state '" + s.name + "' is declared twice");
        // NaN makes both comparisons false, so without the isfinite test it would pass as a valid
        // length. A length of 0 is accepted for a non-looping state, whose keys and events must
        // then all sit at time 0.
        if (!std::isfinite(s.length) || s.length < 0.0f) problem(sp + ".length", "must be 0 or more seconds, found " + num(s.length));
        else if (s.loop && s.length <= 0.0f) problem(sp + ".length", "a looping state needs a length above 0");
        if (!std::isfinite(s.speed) || s.speed < 0.0f) problem(sp + ".speed", "must be 0 or more, found " + num(s.speed));
        for (std::size_t ei = 0; ei < s.events.size(); ++ei) {
            const auto& e = s.events[ei];
            const std::string ep = sp + "." + at("events", ei);
            if (!std::isfinite(e.time) || e.time < 0.0f || e.time > s.length)
                problem(ep + ".time", "must lie within the state (0 to " + num(s.length) + " s), found " + num(e.time));
            if (e.call.empty()) problem(ep + ".call", "an event must name the operation it calls");
        }
        for (std::size_t ti = 0; ti < s.tracks.size(); ++ti) {
            AnimationTrack& t = s.tracks[ti];
            const std::string tp = sp + "." + at("tracks", ti);
            if (t.keys.empty()) problem(tp + ".keys", "a track needs at least one key");
            for (std::size_t ki = 0; ki < t.keys.size(); ++ki) {
                const float kt = t.keys[ki].time;
                const std::string kp = tp + "." + at("keys", ki) + ".time";
                // Both ends of the state are allowed. Keys with equal times pass the order check
                // below; only a step back in time is refused, since sample() searches the keys as
                // a sorted list.
                if (!std::isfinite(kt) || kt < 0.0f || kt > s.length)
                    problem(kp, "must lie within the state (0 to " + num(s.length) + " s), found " + num(kt));
                else if (ki > 0 && kt < t.keys[ki - 1].time)
                    problem(kp, "keys must be in time order (" + num(kt) + " comes after " + num(t.keys[ki - 1].time) + ")");
            }
            // Tracks of all states share one list of distinct targets. For a new target the index
            // equals the old list size, which is the slot push_back then fills; both uses of the
            // iterator must come before that call, which may invalidate it.
            auto it = std::find(m_targets.begin(), m_targets.end(), t.target);
            t.targetIndex = static_cast<int>(it - m_targets.begin());
            if (it == m_targets.end()) m_targets.push_back(t.target);
            if (t.property == AnimationProperty::Offset || t.property == AnimationProperty::Scale ||
                t.property == AnimationProperty::Rotation)
                m_transformTracks = true;
        }
        // Sorted only after the checks, so reported indices match the authored order. The stable
        // sort keeps events with equal times in that order as well.
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        // The transition loop below appends to this list, so leftovers from an earlier call would
        // be duplicated.
        s.transitions.clear();
    }

    // The first state is the default unless one is named; a named but unknown state leaves -1 and
    // a problem.
    m_defaultState = states.empty() ? -1 : 0;
    if (!defaultState.empty()) {
        m_defaultState = stateIndex(defaultState);
        if (m_defaultState < 0) problem("defaultState", "there is no state '" + defaultState + "'");
    }

    m_anyState.clear();
    for (std::size_t ti = 0; ti < transitions.size(); ++ti) {
        AnimatorTransition& t = transitions[ti];
        const std::string tp = at("transitions", ti);
        if (t.from == AnimatorTransition::kAnyState) {
            t.fromIndex = -1;
        } else {
            t.fromIndex = stateIndex(t.from);
            if (t.fromIndex < 0) problem(tp + ".from", "there is no state '" + t.from + "' (nor is it \"any state\")");
        }
        t.toIndex = stateIndex(t.to);
        if (t.toIndex < 0) problem(tp + ".to", "there is no state '" + t.to + "'");
        if (t.exitTime && (!std::isfinite(*t.exitTime) || *t.exitTime < 0.0f))
            problem(tp + ".exitTime", "must be a normalized time of 0 or more, found " + num(*t.exitTime));
        if (!std::isfinite(t.duration) || t.duration < 0.0f) problem(tp + ".duration", "must be 0 or more seconds, found " + num(t.duration));
        if (t.conditions.empty() && !t.exitTime)
            problem(tp + ".conditions", "a transition without conditions needs an exit time (it would fire every frame)");
        for (std::size_t ci = 0; ci < t.conditions.size(); ++ci) {
            AnimatorCondition& c = t.conditions[ci];
            const std::string cp = tp + "." + at("conditions", ci);
            c.parameterIndex = parameterIndex(c.parameter);
            if (c.parameterIndex < 0) {
                problem(cp + ".parameter", "there is no parameter '" + c.parameter + "'");
                // Skips the type check, which would otherwise index the parameters with -1.
                continue;
            }
            const auto type = parameters[static_cast<std::size_t>(c.parameterIndex)].type;
            if (!modeFits(c.mode, type))
                problem(cp, std::string(modeName(c.mode)) + " does not apply to " + typeName(type) + " parameter '" + c.parameter + "'");
        }
        // An index of -1 stands for both "any state" and an unknown name, so the name is tested
        // again to keep unknown sources out of the lists. Each list holds transition indices in
        // declaration order.
        if (t.fromIndex >= 0 || t.from == AnimatorTransition::kAnyState) {
            if (t.fromIndex < 0) m_anyState.push_back(static_cast<int>(ti));
            else states[static_cast<std::size_t>(t.fromIndex)].transitions.push_back(static_cast<int>(ti));
        }
    }

    m_finalized = out.empty();
    return out;
}

// Works on its own copy, so the caller's controller is untouched unless it was moved in.
std::shared_ptr<const AnimatorController> AnimatorController::make(AnimatorController controller) {
    const auto problems = controller.finalize();
    if (!problems.empty()) {
        for (const auto& p : problems) Log::error(controller.source + ": field '" + p.field + "': " + p.problem);
        return nullptr;
    }
    return std::make_shared<const AnimatorController>(std::move(controller));
}

namespace {
std::map<std::string, std::shared_ptr<const AnimatorController>>& cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> c;
    return c;
}
} // namespace

// The path string is the key as given, so two spellings of one path are loaded and stored
// separately.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& resourcePath) {
    auto& c = cache();
    if (auto it = c.find(resourcePath); it != c.end()) return it->second;
    AssetResult<AnimatorController> r = AnimatorControllerLoader::load(resourcePath);
    std::shared_ptr<const AnimatorController> out;
    if (r.ok()) out = std::make_shared<const AnimatorController>(std::move(*r.value));
    // A bad asset is remembered too, so its errors are logged once and not on every use.
    c.emplace(resourcePath, out);
    return out;
}

// Animators holding a controller keep it alive through their own pointer. The next Load() of a
// path reads it afresh, including paths that failed before.
void AnimatorController::clearCache() { cache().clear(); }

} // namespace eng
