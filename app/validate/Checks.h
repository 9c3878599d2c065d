#pragma once
// The checks over loaded content, each appending what it finds.
#include <set>
#include <string>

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

} // namespace validate
