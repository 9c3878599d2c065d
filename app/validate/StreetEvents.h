#pragma once
// The game events of a street: those its data waits for and those it raises.
#include <set>
#include <string>
#include <vector>

#include "app/validate/ContentModel.h"

namespace validate {

struct EventUse final {
    std::string event;
    std::string field; // "Points[2].Show.From"
};

// Events raised by something outside the street's data, so the data may wait
// for them although no job announces them.
[[nodiscard]] const std::vector<std::string>& ExternalEvents();

[[nodiscard]] std::string StreetFile(const game::StoryStreetData& street);
// The index of the street's episode in story/Story_City; -1 when it has none.
[[nodiscard]] int EpisodeOf(const ContentModel& model, const game::StoryStreetData& street);
// The events recorded by the episodes before `episode`: they hold when it starts (SameEventKey).
[[nodiscard]] std::set<std::string> EventsBefore(const ContentModel& model, int episode);
// Every event the street's data can raise (SameEventKey), the external ones included.
[[nodiscard]] std::set<std::string> RaisedBy(const ContentModel& model, const game::StoryStreetData& street);
// The event the photo game announces in the street's episode (its photo table's own, or the scene's).
[[nodiscard]] std::string PhotoEndEvent(const ContentModel& model, const game::StoryStreetData& street);
// The companions the street's episode names; null when it names none or the file is not there.
[[nodiscard]] const game::StoryCompanionsData* CompanionsOf(const ContentModel& model, const game::StoryStreetData& street);
// The scenery the street's episode names; null when it names none or the file is not there.
[[nodiscard]] const game::StoryScenery* SceneryOf(const ContentModel& model, const game::StoryStreetData& street);
// Every event something of the street waits for, with its field.
[[nodiscard]] std::vector<EventUse> WaitedBy(const game::StoryStreetData& street);

[[nodiscard]] std::string Index(const std::string& list, std::size_t i);

} // namespace validate
