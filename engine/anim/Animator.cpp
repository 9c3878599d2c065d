/*
 * Plays a controller's states on an object and its children. AnimationSystem calls advance() once
 * a frame, which fires the events due, takes at most one transition and then writes the pose of
 * whichever state is current. Setting a controller resets the parameters and enters the default
 * state, while bind() looks up targets and event receivers later, once the object is complete.
 * Events may call back into the animator, so a serial number that grows with each state entry
 * tells a running pass that its state is gone.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <sstream>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Graphic.h"

namespace eng {

namespace {
// Frame times are floats summed in doubles; a key or event landing on a frame
// boundary must count as reached on that frame whichever way the rounding went.
constexpr double kEps = 1e-6;
// A huge frame (a stall, a debugger) must not call a short looping state's events thousands of times.
constexpr long long kMaxLoopsPerFrame = 16;

std::string seconds(float v) {
    std::ostringstream os;
    os << v << " s";
    return os.str();
}

const char* typeWord(AnimatorParameterType t) {
    switch (t) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
} // namespace

// A controller that was not finalized is treated like none at all. The bindings are indexed by the
// old controller's targets and states, so they go with it; start() or the next advance() binds
// again.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    if (controller && !controller->finalized()) {
        assert(false && "build controllers with AnimatorController::make()");
        Log::error(controller->source + ": controller was not finalized; animator ignores it");
        controller.reset();
    }
    m_controller = std::move(controller);
    m_bound = false;
    m_targets.clear();
    m_events.clear();
    m_warned.clear();
    resetToDefaults();
}

bool Animator::setController(const std::string& resourcePath) {
    auto c = AnimatorController::Load(resourcePath);
    // Applied even when loading failed: the animator then has no controller, and the old one does
    // not play on.
    setController(c);
    return c != nullptr;
}

void Animator::resetToDefaults() {
    ++m_stateSerial; // an event callback that swapped the controller must stop the pass over the old one
    m_values.clear();
    m_state = -1;
    m_time = 0.0;
    m_entryPending = false;
    if (!m_controller) return;
    m_values.resize(m_controller->parameters.size());
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        const AnimatorParameter& p = m_controller->parameters[i];
        // One stored number fills all three forms, and the parameter's type decides which is read:
        // 2.5 becomes true, 2 and 2.5.
        m_values[i].b = p.defaultValue != 0.0f;
        m_values[i].i = static_cast<int>(p.defaultValue);
        m_values[i].f = p.defaultValue;
    }
    enterState(m_controller->defaultStateIndex());
}

// Only notes that the state's opening events are due; advance() fires them. The serial grows even
// when the same state is entered again, so a restart is noticed too. A negative index means no
// state.
void Animator::enterState(int state) {
    m_state = state;
    m_time = 0.0;
    m_enteredFrame = Time::frameCount();
    m_entryPending = state >= 0;
    ++m_stateSerial;
}

// ---------------------------------------------------------------- hooks

void Animator::onEnable() {
    // Only a later enable starts over. On the first one, parameters may already have been set by
    // the code that built the object, and a reset would lose them.
    if (m_wasEnabledBefore && !m_keepStateOnDisable) resetToDefaults();
    // Made long before it was first switched on: its first state starts now, not when it was made.
    if (!m_wasEnabledBefore && m_entryPending && m_time == 0.0) m_enteredFrame = Time::frameCount();
    m_wasEnabledBefore = true;
    Engine::current().system<AnimationSystem>().add(*this);
}

void Animator::start() {
    // Binding waits until here so that children and components added after the controller can
    // still be found.
    if (!m_bound) bind();
}

void Animator::onDisable() {
    // The system may be absent by now, so it is looked up without being required.
    if (auto* sys = Engine::current().findSystem<AnimationSystem>()) sys->remove(*this);
}

// Reads the rest pose anew from the transforms as they stand; called in the middle of an
// animation, it takes the animated pose as rest.
void Animator::Rebind() {
    m_bound = false;
    bind();
}

void Animator::bind() {
    // Set before the work, so a target that cannot be found is reported once and not on each
    // frame.
    m_bound = true;
    m_targets.clear();
    m_events.clear();
    if (!m_controller) return;
    const AnimatorController& c = *m_controller;
    GameObject& self = gameObject();

    // Stays parallel to the controller's target list. A missing child leaves an empty entry, which
    // keeps the indices right and which applyTracks() skips.
    m_targets.resize(c.targets().size());
    for (std::size_t i = 0; i < c.targets().size(); ++i) {
        const std::string& path = c.targets()[i];
        GameObject* target = path.empty() ? &self : self.findChild(path);
        if (target == nullptr) {
            Log::error(c.source + ": track target '" + path + "' is not a child of '" + self.name() + "'; its tracks are skipped");
            continue;
        }
        TargetBinding& b = m_targets[i];
        b.object = target;
        b.graphic = target->getComponent<Graphic>();
        // Offset, scale and rotation tracks are relative to this pose, so one clip fits objects
        // placed anywhere.
        b.restPosition = target->transform().localPosition();
        b.restScale = target->transform().localScale();
        b.restEuler = target->transform().localEulerAngles();
    }
    // Tracks that need a Graphic where there is none.
    for (const AnimatorState& s : c.states) {
        for (const AnimationTrack& t : s.tracks) {
            const TargetBinding& b = m_targets[static_cast<std::size_t>(t.targetIndex)];
            // Missing objects were already reported above.
            if (!b.object || b.graphic) continue;
            const std::string where = c.source + ": state '" + s.name + "': " + propertyName(t.property) + " track on '" +
                                      (t.target.empty() ? self.name() : t.target) + "'";
            if (t.property == AnimationProperty::Alpha || t.property == AnimationProperty::Color)
                Log::error(where + ": the object has no Graphic; the track is skipped");
            else if (t.property == AnimationProperty::Shown && t.target.empty())
                Log::warning(where + ": the object has no Graphic, so hiding it deactivates the animator itself");
        }
    }

    // Indexed by state and then by event, in the controller's order, so fireEvent() needs no
    // lookup by name.
    m_events.resize(c.states.size());
    for (std::size_t si = 0; si < c.states.size(); ++si) {
        const AnimatorState& s = c.states[si];
        m_events[si].resize(s.events.size());
        for (std::size_t ei = 0; ei < s.events.size(); ++ei) {
            const AnimationEvent& e = s.events[ei];
            // The first component with the operation wins, in the order of the component list.
            // Only the animator's own object is searched, not its children.
            for (const auto& comp : self.components()) {
                if (!comp->destroyPending() && comp->hasAction(e.call)) {
                    m_events[si][ei].component = comp.get();
                    break;
                }
            }
            if (!m_events[si][ei].component) {
                Log::error(c.source + ": state '" + s.name + "': event '" + e.call + "' at " + seconds(e.time) +
                           ": no component on '" + self.name() + "' has an operation of that name");
            }
        }
    }
}

// ---------------------------------------------------------------- parameters

int Animator::findParameter(const std::string& name, AnimatorParameterType type, bool orTrigger, const char* op) const {
    int i = -1;
    if (m_controller) {
        i = m_controller->parameterIndex(name);
        if (i >= 0) {
            const AnimatorParameterType t = m_controller->parameters[static_cast<std::size_t>(i)].type;
            // A trigger is stored in the same bool field, which is why it can stand in for a bool
            // when the caller allows it.
            if (t == type || (orTrigger && t == AnimatorParameterType::Trigger)) return i;
        }
    }
    // Game code may set a parameter every frame: say it once.
    if (std::find(m_warned.begin(), m_warned.end(), name) != m_warned.end()) return -1;
    // Only the name is remembered: one name misused in two ways is reported once, until
    // setController() clears the list.
    m_warned.push_back(name);
    const std::string who = "Animator on '" + gameObject().name() + "': " + op + "(\"" + name + "\"): ";
    if (!m_controller) {
        Log::warning(who + "the animator has no controller");
    } else {
        Log::warning(m_controller->source + ": " + who +
                     (i < 0 ? std::string("no such parameter")
                            : std::string("the parameter is a ") + typeWord(m_controller->parameters[static_cast<std::size_t>(i)].type)));
    }
    return -1;
}

AnimatorValue* Animator::value(const std::string& name, AnimatorParameterType type, const char* op, bool orTrigger) {
    const int i = findParameter(name, type, orTrigger, op);
    // Null covers an unknown name, a wrong type and a missing controller; setters then do nothing
    // and getters give false or zero.
    return i < 0 || static_cast<std::size_t>(i) >= m_values.size() ? nullptr : &m_values[static_cast<std::size_t>(i)];
}

const AnimatorValue* Animator::value(const std::string& name, AnimatorParameterType type, const char* op, bool orTrigger) const {
    const int i = findParameter(name, type, orTrigger, op);
    return i < 0 || static_cast<std::size_t>(i) >= m_values.size() ? nullptr : &m_values[static_cast<std::size_t>(i)];
}

// The trigger stays set over any number of frames until a transition that tests it is taken,
// ResetTrigger() clears it or the animator is reset.
void Animator::SetTrigger(const std::string& name) {
    if (auto* v = value(name, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (auto* v = value(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}
bool Animator::isTriggerSet(const std::string& name) const {
    const auto* v = value(name, AnimatorParameterType::Trigger, "isTriggerSet");
    return v != nullptr && v->b;
}
void Animator::SetBool(const std::string& name, bool value_) {
    if (auto* v = value(name, AnimatorParameterType::Bool, "SetBool")) v->b = value_;
}
bool Animator::GetBool(const std::string& name) const {
    // The last argument lets a trigger be read as a bool as well.
    const auto* v = value(name, AnimatorParameterType::Bool, "GetBool", true);
    return v != nullptr && v->b;
}
void Animator::SetInteger(const std::string& name, int value_) {
    if (auto* v = value(name, AnimatorParameterType::Int, "SetInteger")) v->i = value_;
}
int Animator::GetInteger(const std::string& name) const {
    const auto* v = value(name, AnimatorParameterType::Int, "GetInteger");
    return v != nullptr ? v->i : 0;
}
void Animator::SetFloat(const std::string& name, float value_) {
    if (auto* v = value(name, AnimatorParameterType::Float, "SetFloat")) v->f = value_;
}
float Animator::GetFloat(const std::string& name) const {
    const auto* v = value(name, AnimatorParameterType::Float, "GetFloat");
    return v != nullptr ? v->f : 0.0f;
}

// ---------------------------------------------------------------- states

void Animator::Play(const std::string& stateName, float normalizedTime) {
    if (!m_controller) {
        Log::warning("Animator on '" + gameObject().name() + "': Play(\"" + stateName + "\") with no controller");
        return;
    }
    const int s = m_controller->stateIndex(stateName);
    if (s < 0) {
        Log::error(m_controller->source + ": Play(\"" + stateName + "\") on '" + gameObject().name() + "': there is no such state");
        return;
    }
    // Without an explicit time, asking for the running state changes nothing, so Play() may be
    // called each frame. A time of zero or more restarts it.
    if (s == m_state && normalizedTime < 0.0f) return;
    enterState(s);
    if (normalizedTime > 0.0f) {
        // The time is a fraction of the state's length: 0.5 of a two-second state starts at 1.0 s.
        m_time = static_cast<double>(normalizedTime) * static_cast<double>(m_controller->states[static_cast<std::size_t>(s)].length);
        // A start further in skips the events at time zero.
        m_entryPending = m_time <= kEps;
    }
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    if (!m_controller || m_state < 0) return none;
    return m_controller->states[static_cast<std::size_t>(m_state)].name;
}

float Animator::normalizedTime() const {
    if (!m_controller || m_state < 0) return 0.0f;
    const float len = m_controller->states[static_cast<std::size_t>(m_state)].length;
    // Grows past 1 in later loops: 2.5 is halfway through the third. A state without length counts
    // as finished at once, so an exit time of up to 1 is met immediately.
    return len > 0.0f ? static_cast<float>(m_time / static_cast<double>(len)) : 1.0f;
}

float Animator::localTime() const {
    const AnimatorState& s = m_controller->states[static_cast<std::size_t>(m_state)];
    const double len = s.length;
    if (len <= 0.0) return 0.0f;
    // A state that does not loop holds its last pose.
    if (!s.loop) return static_cast<float>(std::min(m_time, len));
    // With a length of 2, a clock at 5 samples the tracks at 1.
    double t = std::fmod(m_time, len);
    // The end of a loop is the start of the next one, except within rounding of it.
    if (len - t <= kEps) t = 0.0;
    return static_cast<float>(t);
}

// ---------------------------------------------------------------- the frame

void Animator::advance() {
    if (!m_controller || m_state < 0) return;
    // An event may swap the controller; the one being played stays alive until the pass is over.
    const std::shared_ptr<const AnimatorController> keep = m_controller;
    if (!m_bound) bind();
    // Turns false when an event changes the state or switches the animator off; the clock and the
    // transitions of this pass are then skipped.
    bool ok = true;
    if (m_entryPending) {
        m_entryPending = false;
        ok = fireEvents(0.0, 0.0, true);
    }
    // A state entered this frame (by a transition or Play() before this phase) starts its clock next frame.
    if (ok && m_enteredFrame != Time::frameCount()) {
        const AnimatorState& s = m_controller->states[static_cast<std::size_t>(m_state)];
        const float dt = m_updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        const double from = m_time;
        m_time += static_cast<double>(dt) * static_cast<double>(m_speed) * static_cast<double>(s.speed);
        ok = fireEvents(from, m_time, false);
    }
    // Comes after the events, so a trigger set by an event is acted on in the same frame.
    if (ok) tryTransition();
    // Reads the state afresh: after a transition the new state's first pose shows in this frame,
    // with no leftover frame of the old one.
    if (m_state >= 0 && isActiveAndEnabled()) applyTracks();
}

// Returns false when the caller must stop, because the call changed the state or disabled the
// animator. An event without a receiver returns true, so the ones after it still run.
bool Animator::fireEvent(std::size_t eventIndex) {
    const std::size_t si = static_cast<std::size_t>(m_state);
    if (si >= m_events.size() || eventIndex >= m_events[si].size()) return true;
    Component* c = m_events[si][eventIndex].component.get();
    if (c == nullptr || c->destroyPending()) return true; // reported when bound
    // Taken before the call; comparing state indices would miss a restart of the same state or a
    // new controller.
    const uint64_t serial = m_stateSerial;
    c->callAction(m_controller->states[si].events[eventIndex].call);
    return serial == m_stateSerial && isActiveAndEnabled();
}

bool Animator::fireEvents(double from, double to, bool includeStart) {
    const AnimatorState& s = m_controller->states[static_cast<std::size_t>(m_state)];
    const std::size_t n = s.events.size();
    if (n == 0) return true;
    if (includeStart) {
        // Stops at the first later event, so this relies on events being sorted by time.
        for (std::size_t i = 0; i < n && s.events[i].time <= kEps; ++i) {
            if (!fireEvent(i)) return false;
        }
        return true;
    }
    const double len = s.length;
    // Half-open (from, to], shifted by kEps so that a boundary counts once, on the frame that reaches it.
    const double lo = from + kEps;
    const double hi = to + kEps;
    if (!s.loop) {
        for (std::size_t i = 0; i < n; ++i) {
            const double t = s.events[i].time;
            if (t > lo && t <= hi && !fireEvent(i)) return false;
        }
        return true;
    }
    // Covers each loop the step touches. With a length of 1 and a step from 0.9 to 1.1, k runs
    // from 0 to 1: an event at 0.95 fires in loop 0, then one at 0 fires as 1.0 in loop 1.
    long long k = static_cast<long long>(std::floor(lo / len));
    const long long kLast = static_cast<long long>(std::floor(hi / len));
    // After a very long frame only the latest loops are played, and the events of earlier ones are
    // dropped.
    k = std::max(k, kLast - kMaxLoopsPerFrame);
    for (; k <= kLast; ++k) {
        const double base = static_cast<double>(k) * len;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = base + s.events[i].time;
            if (t > lo && t <= hi && !fireEvent(i)) return false;
        }
    }
    return true;
}

// Transitions that apply in any state come before the current state's own, and within each list
// the first that passes wins. Returns whether one was taken.
bool Animator::tryTransition() {
    const AnimatorController& c = *m_controller;
    auto passes = [&](const AnimatorTransition& t) {
        // The time is not wrapped, so once a looping state has passed its exit time the test stays
        // true in later loops.
        if (t.exitTime && static_cast<double>(normalizedTime()) + kEps < static_cast<double>(*t.exitTime)) return false;
        for (const AnimatorCondition& cond : t.conditions) {
            const auto pi = static_cast<std::size_t>(cond.parameterIndex);
            // All conditions must hold; a transition with neither conditions nor an exit time
            // passes at once.
            if (!cond.holds(c.parameters[pi].type, m_values[pi])) return false;
        }
        return true;
    };
    const AnimatorTransition* chosen = nullptr;
    for (int ti : c.anyStateTransitions()) {
        const AnimatorTransition& t = c.transitions[static_cast<std::size_t>(ti)];
        // Without this, a bool that stays true would restart the target state on each frame.
        if (t.toIndex == m_state && !t.canTransitionToSelf) continue;
        if (passes(t)) {
            chosen = &t;
            break;
        }
    }
    if (chosen == nullptr) {
        for (int ti : c.states[static_cast<std::size_t>(m_state)].transitions) {
            const AnimatorTransition& t = c.transitions[static_cast<std::size_t>(ti)];
            if (passes(t)) {
                chosen = &t;
                break;
            }
        }
    }
    if (chosen == nullptr) return false;
    // Triggers are used up before the new state's events run, so an event that sets the same
    // trigger again is not lost.
    for (const AnimatorCondition& cond : chosen->conditions) {
        const auto pi = static_cast<std::size_t>(cond.parameterIndex);
        if (c.parameters[pi].type == AnimatorParameterType::Trigger) m_values[pi].b = false;
    }
    enterState(chosen->toIndex);
    // The opening events fire right here; left pending, they would fire a second time on the next
    // frame.
    m_entryPending = false;
    fireEvents(0.0, 0.0, true);
    return true;
}

void Animator::applyTracks() {
    const AnimatorState& s = m_controller->states[static_cast<std::size_t>(m_state)];
    if (s.tracks.empty()) return;
    const float t = localTime();
    // Only properties with a track in this state are written; others keep what the previous state
    // left.
    for (const AnimationTrack& track : s.tracks) {
        const auto ti = static_cast<std::size_t>(track.targetIndex);
        // After an event has swapped the controller the list is empty until the next bind, so
        // nothing is posed in that frame.
        if (ti >= m_targets.size()) continue;
        TargetBinding& b = m_targets[ti];
        GameObject* g = b.object.get();
        if (g == nullptr) continue;
        const std::array<float, 4> v = track.sample(t);
        Transform& tr = g->transform();
        Graphic* gr = b.graphic.get();
        switch (track.property) {
        // Added to the rest position and not to the current one, so the offset does not build up
        // from frame to frame.
        case AnimationProperty::Offset: tr.setLocalPosition(b.restPosition + Vec3(v[0], v[1], v[2])); break;
        case AnimationProperty::Scale:
            tr.setLocalScale({b.restScale.x * v[0], b.restScale.y * v[1], b.restScale.z * v[2]});
            break;
        case AnimationProperty::Rotation: tr.setLocalEulerAngles({b.restEuler.x, b.restEuler.y, b.restEuler.z + v[0]}); break;
        case AnimationProperty::Alpha:
            if (gr != nullptr) gr->setAlpha(v[0]);
            break;
        case AnimationProperty::Color:
            // Without alpha in the keys the graphic keeps its own, so a separate fade is not
            // overwritten.
            if (gr != nullptr) gr->setColor(Color(v[0], v[1], v[2], track.colorHasAlpha ? v[3] : gr->alpha()));
            break;
        case AnimationProperty::Shown: {
            // Half or more counts as shown, which turns sampled values into a plain switch.
            const bool shown = v[0] >= 0.5f;
            if (gr != nullptr) gr->setVisible(shown);
            else if (g->activeSelf() != shown) g->setActive(shown);
            break;
        }
        }
    }
}

} // namespace eng
