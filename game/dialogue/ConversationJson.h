#pragma once
// Field readers shared by the conversation and cast assets: colours, voice
// clips and the check that a record holds only the fields it may have (a
// misspelt field would otherwise be dropped without a word).
#include <initializer_list>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/resources/Resources.h"

namespace game::Conversation::json {

// Every key of the record must be one of `allowed` (or "comment").
void checkFields(const eng::JsonReader& record, std::initializer_list<const char*> allowed);

// A name other records and the code refer to: letters, digits and '_', a letter first.
[[nodiscard]] bool isName(const std::string& n);

// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with parts in 0..1.
// Absent: `fallback`. Anything else is an error on the field.
[[nodiscard]] eng::Color color(const eng::JsonReader& record, const std::string& key, eng::Color fallback);

// { "file": "audio/...", "length": seconds } with "length" optional when the
// device can measure the file; the file must exist under the content root.
// Absent or null: no clip.
[[nodiscard]] eng::AudioClipPtr clip(const eng::JsonReader& record, const std::string& key);

} // namespace game::Conversation::json
