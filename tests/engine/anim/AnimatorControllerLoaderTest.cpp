// Reading controllers: the content files, and clear errors for bad ones.
#include "AnimTestUtil.h"
#include "engine/core/Log.h"

using eng::AnimatorController;
using eng::AnimatorControllerLoader;

namespace {

TEST(AnimatorControllerLoader, ContentControllersLoadAndAreShared) {
    // The cache is shared by the process, so it is emptied to make the first Load read the file
    // whatever ran before.
    AnimatorController::clearCache();
    auto fade = AnimatorController::Load("anim/FadeShow");
    ASSERT_NE(fade, nullptr);
    // Compares shared pointers, so this demands the same object and not merely an equal
    // controller.
    EXPECT_EQ(AnimatorController::Load("anim/FadeShow"), fade);
    // defaultStateIndex gives a signed index, hence the cast before it is used on the vector.
    EXPECT_EQ(fade->states[static_cast<std::size_t>(fade->defaultStateIndex())].name, "Idle");
    EXPECT_NE(fade->source.find("FadeShow.json"), std::string::npos);
    EXPECT_NE(AnimatorController::Load("anim/Splash"), nullptr);
}

// A failed load is remembered like a successful one: the second request answers null without
// logging again. Without clearCache, an earlier request for the same name could have used up the
// single log line this test counts.
TEST(AnimatorControllerLoader, MissingControllerIsLoggedOnceAndAnswersNull) {
    AnimatorController::clearCache();
    eng::Log::Capture log;
    EXPECT_EQ(AnimatorController::Load("anim/Missing"), nullptr);
    EXPECT_EQ(AnimatorController::Load("anim/Missing"), nullptr);
    EXPECT_EQ(log.count("Missing.json: missing or unreadable asset"), 1u);
    // A path that climbs out of the content folder is refused with a message of its own, not
    // reported as a missing asset.
    EXPECT_EQ(AnimatorController::Load("../secrets"), nullptr);
    EXPECT_TRUE(log.contains("leaves the content folder"));
}

// Wraps one state (and optional parameters/transitions) into a document.
std::string doc(const std::string& states, const std::string& rest = "") {
    // The separating comma is added only when there is something after it, since a trailing comma
    // would make the JSON malformed. doc("") therefore yields a valid document with an empty state
    // list, which is what the empty-states case needs.
    return "{ \"states\": [" + states + "]" + (rest.empty() ? "" : ", " + rest) + " }";
}

// Runs each faulty document through parseText and looks for one expected message. Texts are
// matched as fragments, so a case can pin the field path and the problem without repeating the
// whole sentence.
TEST(AnimatorControllerLoader, BadDocumentsGiveErrorsNamingFileFieldAndProblem) {
    const std::string ok = R"({ "name": "A", "length": 1 })";
    // A bare member without surrounding braces, so that a transitions member can be appended to it
    // and both passed to doc as its second argument. It offers one bool and one trigger, because
    // the operators a condition may use depend on the parameter's type.
    const std::string params = R"("parameters": [ { "name": "Show", "type": "bool" }, { "name": "Go", "type": "trigger" } ])";
    struct Case {
        const char* name;
        std::string json;
        std::string expected;
    };
    // Indexes in the expected paths count from 0, so a repeated state is reported at states[1],
    // the second one. The misspelt field stands beside a correct length, which keeps a missing
    // length out of that case. The huge lengths fail at different stages: 1e400 does not fit a
    // double, 1e300 fits a double but not a float, and 1e9 fits both but exceeds the limit of 3600
    // s.
    const Case cases[] = {
        {"not JSON", "{ \"states\": [", "bad.json: malformed JSON"},
        {"not an object", "[1, 2]", "field '(root)': expected an object"},
        {"no states", "{}", "field 'states': missing"},
        {"empty states", doc(""), "field 'states': a controller needs at least one state"},
        {"state without length", doc(R"({ "name": "A" })"), "field 'states[0].length': missing"},
        {"length of the wrong type", doc(R"({ "name": "A", "length": "1s" })"), "field 'states[0].length': expected a number"},
        {"negative length", doc(R"({ "name": "A", "length": -1 })"), "field 'states[0].length': must be 0 or more"},
        {"misspelt field", doc(R"({ "name": "A", "lenght": 1, "length": 1 })"), "field 'states[0].lenght': unknown field"},
        {"looping with no length", doc(R"({ "name": "A", "length": 0, "loop": true })"), "a looping state needs a length above 0"},
        {"duplicate state", doc(ok + "," + ok), "field 'states[1].name': state 'A' is declared twice"},
        {"unknown default", doc(ok, R"("defaultState": "B")"), "field 'defaultState': there is no state 'B'"},
        {"event beyond the state", doc(R"({ "name": "A", "length": 1, "events": [ { "time": 1.5, "call": "X" } ] })"),
         "field 'states[0].events[0].time': must lie within the state"},
        {"event without a call", doc(R"({ "name": "A", "length": 1, "events": [ { "time": 0.5 } ] })"),
         "field 'states[0].events[0].call': missing"},
        {"unknown property", doc(R"({ "name": "A", "length": 1, "tracks": [ { "property": "alfa", "keys": [] } ] })"),
         "field 'states[0].tracks[0].property': unknown property 'alfa'"},
        {"track without keys", doc(R"({ "name": "A", "length": 1, "tracks": [ { "property": "alpha", "keys": [] } ] })"),
         "field 'states[0].tracks[0].keys': a track needs at least one key"},
        {"keys out of order",
         doc(R"({ "name": "A", "length": 1, "tracks": [ { "property": "alpha",
                 "keys": [ { "time": 0.5, "value": 1 }, { "time": 0.2, "value": 0 } ] } ] })"),
         "field 'states[0].tracks[0].keys[1].time': keys must be in time order"},
        {"offset that is not a vector",
         doc(R"({ "name": "A", "length": 1, "tracks": [ { "property": "offset", "keys": [ { "time": 0, "value": "up" } ] } ] })"),
         "field 'states[0].tracks[0].keys[0].value': expected an array of 2 to 3 numbers"},
        {"shown that is not a bool",
         doc(R"({ "name": "A", "length": 1, "tracks": [ { "property": "shown", "keys": [ { "time": 0, "value": 1 } ] } ] })"),
         "field 'states[0].tracks[0].keys[0].value': expected a boolean"},
        {"colour keys of different sizes",
         doc(R"({ "name": "A", "length": 1, "tracks": [ { "property": "color",
                 "keys": [ { "time": 0, "value": [1, 1, 1] }, { "time": 1, "value": [1, 1, 1, 0] } ] } ] })"),
         "every key of a color track needs the same number of components"},
        {"unknown parameter type", doc(ok, R"("parameters": [ { "name": "P", "type": "boolean" } ])"),
         "field 'parameters[0].type': unknown type 'boolean'"},
        {"duplicate parameter", doc(ok, R"("parameters": [ { "name": "P", "type": "int" }, { "name": "P", "type": "int" } ])"),
         "field 'parameters[1].name': parameter 'P' is declared twice"},
        {"transition to nowhere", doc(ok, R"("transitions": [ { "from": "A", "to": "Nowhere", "exitTime": 1 } ])"),
         "field 'transitions[0].to': there is no state 'Nowhere'"},
        {"transition from nowhere", doc(ok, R"("transitions": [ { "from": "Any State", "to": "A", "exitTime": 1 } ])"),
         "field 'transitions[0].from': there is no state 'Any State'"},
        {"transition that would always fire", doc(ok, R"("transitions": [ { "from": "A", "to": "A" } ])"),
         "field 'transitions[0].conditions': a transition without conditions needs an exit time"},
        {"condition on an unknown parameter",
         doc(ok, params + R"(, "transitions": [ { "from": "A", "to": "A", "conditions": [ { "parameter": "Shw" } ] } ])"),
         "field 'transitions[0].conditions[0].parameter': there is no parameter 'Shw'"},
        {"greater on a bool",
         doc(ok, params + R"(, "transitions": [ { "from": "A", "to": "A", "conditions": [ { "parameter": "Show", "greater": true } ] } ])"),
         "field 'transitions[0].conditions[0]': 'greater' does not apply to bool parameter 'Show'"},
        {"equals on a trigger",
         doc(ok, params + R"(, "transitions": [ { "from": "A", "to": "A", "conditions": [ { "parameter": "Go", "equals": 1 } ] } ])"),
         "field 'transitions[0].conditions[0]': 'equals' does not apply to trigger parameter 'Go'"},
        {"two operators",
         doc(ok, params + R"(, "transitions": [ { "from": "A", "to": "A", "conditions": [ { "parameter": "Show", "equals": true, "less": 2 } ] } ])"),
         "a condition takes only one of equals, notEquals, greater, less"},
        {"bool compared with a number",
         doc(ok, params + R"(, "transitions": [ { "from": "A", "to": "A", "conditions": [ { "parameter": "Show", "equals": 1 } ] } ])"),
         "field 'transitions[0].conditions[0].equals': expected a boolean"},
        {"zero speed", doc(R"({ "name": "A", "length": 1, "speed": 0 })"), "field 'states[0].speed': must be above 0"},
        {"negative speed", doc(R"({ "name": "A", "length": 1, "speed": -2 })"), "field 'states[0].speed': must be above 0"},
        {"length of a billion seconds", doc(R"({ "name": "A", "length": 1e9 })"),
         "field 'states[0].length': must be at most 3600 s (an hour), found 1e+09 s"},
        {"length beyond a double", doc(R"({ "name": "A", "length": 1e400 })"), "field 'states[0].length': number overflow"},
        {"length beyond a float", doc(R"({ "name": "A", "length": 1e300 })"), "field 'states[0].length': a number 1e+300 is out of range"},
        {"transition of a day", doc(ok, R"("transitions": [ { "from": "A", "to": "A", "exitTime": 1, "duration": 86400 } ])"),
         "field 'transitions[0].duration': must be at most 3600 s"},
        {"negative exit time", doc(ok, R"("transitions": [ { "from": "A", "to": "A", "exitTime": -0.5 } ])"),
         "field 'transitions[0].exitTime': must be a normalized time of 0 or more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created inside the loop so that each case starts with an empty log; the line count at
        // the end would otherwise include earlier cases.
        eng::Log::Capture log;
        auto r = AnimatorControllerLoader::parseText(c.json, "bad.json");
        EXPECT_FALSE(r.ok());
        // A rejected document must not leave a half-read controller behind in the result.
        EXPECT_FALSE(r.value.has_value());
        bool found = false;
        for (const auto& e : r.errors) {
            // rfind with position 0 can match only at the very start, so it works as a starts-with
            // test.
            EXPECT_EQ(e.rfind("bad.json: ", 0), 0u) << e; // every error names the file first
            // One document may produce several errors. A single match is enough, and the others
            // are still checked for the file name.
            found = found || e.find(c.expected) != std::string::npos;
        }
        // Joins the errors into one text, so a failure shows what was reported instead of the
        // expected message.
        std::string all;
        for (const auto& e : r.errors) all += "  " + e + "\n";
        EXPECT_TRUE(found) << "expected '" << c.expected << "' among:\n" << all;
        // Equal counts catch an error that is returned but not logged, and one that is logged
        // twice.
        EXPECT_EQ(log.lines().size(), r.errors.size()); // and each is logged
    }
}

// The shorthand leaves no special case for the animator: the loader turns it into an ordinary
// Equals condition, with true stored as the threshold 1.
TEST(AnimatorControllerLoader, BoolConditionWithoutOperatorTestsForTrue) {
    auto c = animtest::controller(R"({
      "parameters": [ { "name": "Show", "type": "bool", "default": true } ],
      "states": [ { "name": "A", "length": 1 }, { "name": "B", "length": 1 } ],
      "transitions": [ { "from": "A", "to": "B", "conditions": [ { "parameter": "Show" } ] } ] })");
    ASSERT_NE(c, nullptr);
    const auto& cond = c->transitions[0].conditions[0];
    EXPECT_EQ(cond.mode, eng::AnimatorConditionMode::Equals);
    EXPECT_FLOAT_EQ(cond.threshold, 1.0f);
}

// Controllers assembled in code go through make, which applies the rules of the JSON loader and
// uses source where a file's errors show the file name. Two mistakes are planted to show that
// checking goes on after the first.
TEST(AnimatorControllerLoader, ControllerBuiltInCodeIsCheckedTheSameWay) {
    eng::Log::Capture log;
    AnimatorController c;
    c.source = "door (code)";
    // The values are given by position, so a change in the field order of AnimatorState changes
    // their meaning here. The event at 2 s lies beyond the state's length of 1 s.
    c.states.push_back(eng::AnimatorState{"Open", 1.0f, false, 1.0f, {{2.0f, "Opened"}}, {}, {}});
    eng::AnimatorTransition t;
    t.from = "Open";
    t.to = "Closed";
    // A transition without conditions needs an exit time; setting one leaves the unknown target as
    // the transition's only mistake.
    t.exitTime = 1.0f;
    c.transitions.push_back(t);
    // One error is enough to get null back. The controller has been moved from and is not used
    // again.
    EXPECT_EQ(AnimatorController::make(std::move(c)), nullptr);
    EXPECT_TRUE(log.contains("door (code): field 'states[0].events[0].time'"));
    EXPECT_TRUE(log.contains("door (code): field 'transitions[0].to': there is no state 'Closed'"));
}

} // namespace
