#pragma once
// The checks over loaded content, each appending what it finds.
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/validate/ContentModel.h"
#include "app/validate/Problem.h"

namespace validate {

// What a street names exists: conversations, questions, avatars (its loader
// checks the cast members it names).
void CheckReferences(const ContentModel& model, Problems& out);
// Every event something waits for is raised by something.
void CheckEvents(const ContentModel& model, Problems& out);
// Speakers are cast members with the faces their lines ask for.
void CheckCast(const ContentModel& model, Problems& out);
// Scene names are in the scene catalogue.
void CheckScenes(const ContentModel& model, Problems& out);
// Images, sounds and films named in data and in the content's code exist and decode.
void CheckMedia(const ContentModel& model, Problems& out);
// Checkpoints have tasks; episodes have their recorded events.
void CheckTasks(const ContentModel& model, Problems& out);
// Persian texts shape to characters the game's font has.
void CheckGlyphs(const ContentModel& model, Problems& out);
// Which fields of a content file (relative path) hold Persian the game shapes when it shows it.
[[nodiscard]] std::set<std::string> PersianTextFields(const std::string& file);
// Warnings, not problems: a prefix or suffix Persian writes with a zero-width
// non-joiner (U+200C) that stands joined to its word or with a plain space.
void CheckHalfSpaces(const ContentModel& model, Problems& warnings);
// Every point, person, switch and checkpoint of a street can be reached from its start.
void CheckReach(const ContentModel& model, Problems& out);
// What the loaders take but the game cannot play: empty conversations, fades and
// splashes without the events the code waits for, places off the street.
inline constexpr double kMaxStreetX = 1000.0;
void CheckShapes(const ContentModel& model, Problems& out);
// The scene builders' sources (.cpp, .h) beside the data in a source tree
// (scenes/ next to content/), sorted, each with its label "scenes/<path>". An
// installed data folder has none beside it: the list is then empty.
[[nodiscard]] std::vector<std::pair<std::filesystem::path, std::string>> SceneSources(const ContentModel& model);
// Conversations the scene builders name in their code exist.
void CheckCodeConversations(const ContentModel& model, Problems& out);

} // namespace validate
