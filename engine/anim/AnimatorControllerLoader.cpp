/*
 * Turns a JSON document into an AnimatorController. parse() reads parameters, then states, then
 * transitions; the readers below it record problems on the JsonReader and mostly carry on with
 * default values, so one pass can report many errors. Parameters have to come before transitions,
 * because a condition's value is read according to the type of the parameter it names. Only a
 * document that was read without errors goes on to finalize(), whose problems are recorded on the
 * same reader. load() starts from a resource path and parseText() from a string, and both end in
 * parse().
 */
#include "engine/anim/AnimatorControllerLoader.h"

#include <initializer_list>
#include <sstream>

namespace eng {

namespace {

// Inclusive limit for a state's length and a transition's duration: exactly 3600 passes, as both
// checks use a plain "greater than".
constexpr float kMaxSeconds = 3600.0f;

// Streaming drops trailing zeros, so 3600.0f reads "3600" in a message where std::to_string would
// give "3600.000000".
std::string number(float v) {
    std::ostringstream os;
    os << v;
    return os.str();
}
std::string seconds(float v) { return number(v) + " s"; }

// Unknown fields are usually misspelt ones; silently ignoring them hides content bugs.
bool checkFields(const JsonReader& r, std::initializer_list<const char*> allowed) {
    // This is the one case that returns false, and callers then give up on the element. An unknown
    // field is recorded but the result stays true, so the fields that are known still get read and
    // checked.
    if (!r.isObject()) {
        r.fail("expected an object");
        return false;
    }
    for (const auto& key : r.keys()) {
        bool known = key == "comment";
        for (const char* a : allowed) known = known || key == a;
        if (known) continue;
        std::string list;
        for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
        r.failField(key, "unknown field (expected one of: " + list + ")");
    }
    return true;
}

// Matching is exact and case-sensitive. On an unknown name `out` keeps its old value, which is
// Bool for a fresh parameter.
bool parseType(const std::string& s, AnimatorParameterType& out) {
    if (s == "bool") out = AnimatorParameterType::Bool;
    else if (s == "int") out = AnimatorParameterType::Int;
    else if (s == "float") out = AnimatorParameterType::Float;
    else if (s == "trigger") out = AnimatorParameterType::Trigger;
    else return false;
    return true;
}

// Compares against propertyName(), so the spelling lives in one place. A new AnimationProperty has
// to be added to this array as well, or content cannot name it.
bool parseProperty(const std::string& s, AnimationProperty& out) {
    static constexpr AnimationProperty all[] = {AnimationProperty::Offset, AnimationProperty::Scale, AnimationProperty::Rotation,
                                                AnimationProperty::Alpha,  AnimationProperty::Color, AnimationProperty::Shown};
    for (auto p : all) {
        if (s == propertyName(p)) {
            out = p;
            return true;
        }
    }
    return false;
}

AnimatorParameter readParameter(const JsonReader& r) {
    AnimatorParameter p;
    if (!checkFields(r, {"name", "type", "default"})) return p;
    p.name = r.str("name");
    const std::string type = r.str("type");
    if (!type.empty() && !parseType(type, p.type)) r.failField("type", "unknown type '" + type + "' (expected bool, int, float or trigger)");
    if (!r.has("default")) return p;
    // Every type shares the one float field: true is stored as 1, false as 0, and an int is
    // converted. Parameters without a default returned above and keep 0.
    switch (p.type) {
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger: p.defaultValue = r.boolean("default") ? 1.0f : 0.0f; break;
    case AnimatorParameterType::Int: p.defaultValue = static_cast<float>(r.i32("default")); break;
    case AnimatorParameterType::Float: p.defaultValue = r.f32("default"); break;
    }
    return p;
}

// A number array of `minCount`..4 elements into `out`; false (after an error) otherwise.
bool readNumbers(const JsonReader& v, std::size_t minCount, std::size_t maxCount, std::array<float, 4>& out, std::size_t& count) {
    if (!v.isArray() || v.size() < minCount || v.size() > maxCount) {
        v.fail("expected an array of " + std::to_string(minCount) + (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) +
               " numbers");
        return false;
    }
    // Set only on success, so a caller that starts it at 0 can tell a failed read. Elements of
    // `out` past the count are left alone, and callers fill in the missing z or alpha themselves.
    count = v.size();
    for (std::size_t i = 0; i < count; ++i) out[i] = v.at(i).asF32();
    return true;
}

// `components` returns the array length for offset, color and non-uniform scale, and stays 0 for
// plain numbers, booleans and failed reads. readTrack() uses it to compare the keys of a color
// track.
AnimationKey readKey(const JsonReader& r, AnimationProperty prop, std::size_t& components) {
    AnimationKey k;
    components = 0;
    if (!checkFields(r, {"time", "value"})) return k;
    k.time = r.f32("time");
    const JsonReader v = r.child("value");
    if (!v.exists()) return k;
    switch (prop) {
    case AnimationProperty::Alpha:
    case AnimationProperty::Rotation: k.value[0] = v.asF32(); break;
    case AnimationProperty::Shown: k.value[0] = v.asBool() ? 1.0f : 0.0f; break;
    case AnimationProperty::Offset:
        // An offset is added to the rest position, so a missing z becomes 0: [1, 2] moves the
        // object by (1, 2, 0).
        if (readNumbers(v, 2, 3, k.value, components) && components == 2) k.value[2] = 0.0f;
        break;
    case AnimationProperty::Scale:
        // A single number scales all three axes: 2 becomes {2, 2, 2, 0}, the fourth slot being
        // unused by scale. The exists() test above has to come before raw() is dereferenced.
        if (v.raw()->is_number()) {
            const float s = v.asF32();
            k.value = {s, s, s, 0.0f};
        } else if (readNumbers(v, 2, 3, k.value, components) && components == 2) {
            // Scale multiplies the rest scale, so a missing z must be 1; a 0 would flatten the
            // object.
            k.value[2] = 1.0f;
        }
        break;
    case AnimationProperty::Color:
        // The 1 only fills the slot. Whether a track writes alpha at all is decided by
        // colorHasAlpha in readTrack().
        if (readNumbers(v, 3, 4, k.value, components) && components == 3) k.value[3] = 1.0f;
        break;
    }
    return k;
}

AnimationTrack readTrack(const JsonReader& r) {
    AnimationTrack t;
    if (!checkFields(r, {"target", "property", "keys"})) return t;
    t.target = r.optStr("target");
    const std::string prop = r.str("property");
    // An empty name counts as known here merely to keep the "unknown property" message from
    // appearing for it; the return below still stops it.
    bool known = prop.empty() || parseProperty(prop, t.property);
    if (!known) r.failField("property", "unknown property '" + prop + "' (expected offset, scale, rotation, alpha, color or shown)");
    const auto keys = r.array("keys");
    // The shape of a key's value depends on the property, so without a valid one the keys cannot
    // be read and the track stays empty.
    if (!known || prop.empty()) return t;
    std::size_t firstCount = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::size_t count = 0;
        t.keys.push_back(readKey(keys[i], t.property, count));
        // A count of 0 means the key's color could not be read and already has its own error, so
        // it is not compared as well.
        if (t.property != AnimationProperty::Color || count == 0) continue;
        // The first readable key sets the count for the track: with counts 3, 4, 3 only the second
        // key is reported.
        if (firstCount == 0) firstCount = count;
        else if (count != firstCount) keys[i].child("value").fail("every key of a color track needs the same number of components");
    }
    t.colorHasAlpha = t.property == AnimationProperty::Color && firstCount == 4;
    return t;
}

AnimatorState readState(const JsonReader& r) {
    AnimatorState s;
    if (!checkFields(r, {"name", "length", "loop", "speed", "events", "tracks"})) return s;
    s.name = r.str("name");
    s.length = r.f32("length");
    s.loop = r.optBool("loop");
    s.speed = r.optF32("speed", 1.0f);
    // Whatever waits for the end of a state (a fade, the splash) would wait for ever.
    if (s.length > kMaxSeconds)
        r.failField("length", "must be at most " + seconds(kMaxSeconds) + " (an hour), found " + seconds(s.length));
    // The negated comparison refuses NaN along with 0 and negative speeds, which a test for "<= 0"
    // would let through.
    if (r.has("speed") && !(s.speed > 0.0f))
        r.failField("speed", "must be above 0 (at speed 0 the state never ends), found " + number(s.speed));
    for (const auto& e : r.optionalArray("events")) {
        // An event that is not an object is left out of the list, whereas a bad track below still
        // adds a default one.
        if (!checkFields(e, {"time", "call"})) continue;
        s.events.push_back(AnimationEvent{e.f32("time"), e.str("call")});
    }
    for (const auto& t : r.optionalArray("tracks")) s.tracks.push_back(readTrack(t));
    return s;
}

// `c` is the controller still being built. Its parameters are complete by now, but finalize() has
// not run, so the parameter is looked up by name.
AnimatorCondition readCondition(const JsonReader& r, const AnimatorController& c) {
    AnimatorCondition cond;
    if (!checkFields(r, {"parameter", "equals", "notEquals", "greater", "less"})) return cond;
    cond.parameter = r.str("parameter");
    const int pi = c.parameterIndex(cond.parameter);
    const AnimatorParameterType type = pi >= 0 ? c.parameters[static_cast<std::size_t>(pi)].type : AnimatorParameterType::Trigger;
    static constexpr std::pair<const char*, AnimatorConditionMode> ops[] = {{"equals", AnimatorConditionMode::Equals},
                                                                            {"notEquals", AnimatorConditionMode::NotEquals},
                                                                            {"greater", AnimatorConditionMode::Greater},
                                                                            {"less", AnimatorConditionMode::Less}};
    int found = 0;
    // Operators are tried in the order of `ops`, not of the document: { "less": 5, "greater": 1 }
    // keeps greater with threshold 1 and reports "less" as the extra one.
    for (const auto& [key, mode] : ops) {
        if (!r.has(key)) continue;
        if (++found > 1) {
            r.failField(key, "a condition takes only one of equals, notEquals, greater, less");
            break;
        }
        cond.mode = mode;
        if (pi < 0) continue; // finalize() names the missing parameter
        // The threshold is read as the parameter's own type, so a bool takes true or false, stored
        // as 1 or 0, and not a number.
        if (type == AnimatorParameterType::Bool) cond.threshold = r.boolean(key) ? 1.0f : 0.0f;
        else if (type == AnimatorParameterType::Int) cond.threshold = static_cast<float>(r.i32(key));
        else cond.threshold = r.f32(key);
    }
    // A bare bool condition means "is true". Other types without an operator keep the default
    // mode, Trigger.
    if (found == 0 && type == AnimatorParameterType::Bool) {
        cond.mode = AnimatorConditionMode::Equals;
        cond.threshold = 1.0f;
    }
    return cond;
}

AnimatorTransition readTransition(const JsonReader& r, const AnimatorController& c) {
    AnimatorTransition t;
    if (!checkFields(r, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"})) return t;
    t.from = r.str("from");
    t.to = r.str("to");
    for (const auto& cond : r.optionalArray("conditions")) t.conditions.push_back(readCondition(cond, c));
    // Left unset when absent, because an exit time of 0 is a value of its own and differs from
    // having none.
    if (r.has("exitTime")) t.exitTime = r.f32("exitTime");
    t.duration = r.optF32("duration");
    if (t.duration > kMaxSeconds)
        r.failField("duration", "must be at most " + seconds(kMaxSeconds) + " (an hour), found " + seconds(t.duration));
    t.canTransitionToSelf = r.optBool("canTransitionToSelf");
    return t;
}

} // namespace

AnimatorController AnimatorControllerLoader::parse(const JsonReader& root) {
    AnimatorController c;
    c.source = root.file();
    if (!checkFields(root, {"parameters", "defaultState", "states", "transitions"})) return c;
    for (const auto& p : root.optionalArray("parameters")) c.parameters.push_back(readParameter(p));
    c.defaultState = root.optStr("defaultState");
    for (const auto& s : root.array("states")) c.states.push_back(readState(s));
    for (const auto& t : root.optionalArray("transitions")) c.transitions.push_back(readTransition(t, c));
    // Cross-checks only make sense on a well-formed document; they would repeat its errors otherwise.
    if (!root.ok()) return c;
    // finalize() gives field paths that start at the controller, such as
    // "states[1].events[0].time", so they are recorded on the root reader.
    for (const auto& p : c.finalize()) root.failField(p.field, p.problem);
    return c;
}

AssetResult<AnimatorController> AnimatorControllerLoader::load(const std::string& resourcePath) {
    return Resources::load<AnimatorController>(resourcePath, [](const JsonReader& r) { return parse(r); });
}

AssetResult<AnimatorController> AnimatorControllerLoader::parseText(const std::string& text, const std::string& label) {
    AssetResult<AnimatorController> out;
    AssetResult<Json> doc = Resources::parseJson(text, label);
    // Text that does not parse has no document to read. Its errors are copied over because the two
    // results have different types.
    if (!doc.value) {
        out.errors = doc.errors;
        Resources::logErrors(out.errors);
        return out;
    }
    out = Resources::read<AnimatorController>(*doc.value, label, [](const JsonReader& r) { return parse(r); });
    // Runs after parse(), so format errors and those from finalize() are logged together.
    Resources::logErrors(out.errors);
    return out;
}

} // namespace eng
