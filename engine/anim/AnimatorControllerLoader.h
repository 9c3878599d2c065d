#pragma once
// Reads animation controllers from JSON. The format (every field not marked
// optional is required; unknown fields are errors, "comment" is allowed anywhere):
//
// {
//   "parameters": [                                   (optional)
//     { "name": "Show", "type": "bool", "default": false },   types: bool, int, float, trigger
//     { "name": "Hide", "type": "trigger" }                   ("default" is optional)
//   ],
//   "defaultState": "Hidden",                         (optional: the first state)
//   "states": [
//     { "name": "Shown", "length": 0.5, "loop": false, "speed": 1,   (loop, speed optional)
//       "events": [ { "time": 0.5, "call": "OnShown" } ],            (optional)
//       "tracks": [                                                  (optional)
//         { "target": "Panel/Title", "property": "alpha",            (target optional: this object)
//           "keys": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": 1 } ] } ] }
//   ],
//   "transitions": [                                  (optional)
//     { "from": "Hidden", "to": "Shown", "conditions": [ { "parameter": "Show", "equals": true } ] },
//     { "from": "any state", "to": "Hidden", "conditions": [ { "parameter": "Hide" } ],
//       "exitTime": 0.9, "duration": 0, "canTransitionToSelf": false }   (the last three optional)
//   ]
// }
//
// Key values by property: alpha and rotation a number; offset [x, y] or [x, y, z];
// scale a number (uniform) or [x, y] or [x, y, z]; color [r, g, b] or [r, g, b, a]
// (0..1, the same count in every key); shown true or false.
// A state's length (seconds, at most an hour) and a transition's duration are
// bounded, and a state's speed must be above 0: something usually waits for a
// state to end.
// A condition has at most one of "equals", "notEquals", "greater", "less"; with
// none it tests a trigger (or, for a bool, that it is true).
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/resources/Resources.h"

namespace eng {

class AnimatorControllerLoader final {
public:
    // content/<resourcePath>.json; errors are logged and returned.
    [[nodiscard]] static AssetResult<AnimatorController> load(const std::string& resourcePath);
    // JSON text named `label` in messages; errors are logged and returned.
    [[nodiscard]] static AssetResult<AnimatorController> parseText(const std::string& text, const std::string& label);
    // Reads and finalizes a controller; problems are recorded on the reader.
    [[nodiscard]] static AnimatorController parse(const JsonReader& root);
};

} // namespace eng
