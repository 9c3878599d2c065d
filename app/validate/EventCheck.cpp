/*
 * Compares the events each street waits for with the events that something raises. For each street
 * it builds one set of event keys, from the street itself and from what comes before its episode.
 * The street's waits, its companions' start events and the episode's records are then looked up in
 * that set. Names pass through SameEventKey before each lookup, so the set has to hold keys in
 * that same form.
 */
#include "app/validate/Checks.h"
#include "app/validate/StreetEvents.h"
#include "game/story/events/EventName.h"

namespace validate {

void CheckEvents(const ContentModel& model, Problems& out) {
    for (const auto& street : model.streets) {
        std::set<std::string> raised = RaisedBy(model, *street);
        const std::set<std::string> before = EventsBefore(model, EpisodeOf(model, *street));
        // What was raised before this episode counts as raised here, so a street may wait for it.
        raised.insert(before.begin(), before.end());
        for (const EventUse& use : WaitedBy(*street)) {
            if (raised.count(game::GameEvents::SameEventKey(use.event)) != 0) continue;
            out.add(StreetFile(*street), use.field,
                    "no one raises the event '" + use.event + "' (no job, message, custom scene or mini-game announces it)");
        }
        if (const game::StoryCompanionsData* companions = CompanionsOf(model, *street)) {
            for (const auto& c : companions->Companions) {
                if (raised.count(game::GameEvents::SameEventKey(c.StartEvent)) != 0) continue;
                out.add(ContentModel::fileOf(companions->ResourcePath), c.Where + ".StartEvent",
                        "no one raises the event '" + c.StartEvent + "' in the street of " + street->Episode);
            }
        }
        // A recorded event the data no longer raises is a record made before the data changed.
        const int episode = EpisodeOf(model, *street);
        // Only the record tests below need the episode's place in the story table; the waits and
        // the companions have been tested by now.
        if (episode < 0 || static_cast<std::size_t>(episode) >= model.episodeData.size()) continue;
        const auto& records = model.episodes[static_cast<std::size_t>(episode)].Data;
        if (!records) continue;
        const std::string recordFile = ContentModel::fileOf(model.episodeData[static_cast<std::size_t>(episode)]);
        // An optional event is one the story can do without: something must raise it, and nothing may wait for it.
        const std::vector<EventUse> waited = WaitedBy(*street);
        for (std::size_t k = 0; k < records->Optional.size(); ++k) {
            const std::string& name = records->Optional[k];
            const std::string key = game::GameEvents::SameEventKey(name);
            if (raised.count(key) == 0)
                out.add(recordFile, Index("Optional", k), "the optional event '" + name + "' is raised by nothing in " + StreetFile(*street));
            // A point goes off at its own end: that waits for nothing.
            std::set<std::string> ownEnds;
            // A job of point 2 that ends with this event excuses the Show.Until of point 2, but
            // not that of point 3, which would really be waiting.
            for (std::size_t p = 0; p < street->Points.size(); ++p)
                for (const auto& job : street->Points[p].Jobs)
                    if (game::GameEvents::SameEventKey(job.EndEvent) == key) ownEnds.insert(Index("Points", p) + ".Show.Until");
            for (const EventUse& use : waited) {
                if (game::GameEvents::SameEventKey(use.event) != key || ownEnds.count(use.field) != 0) continue;
                out.add(recordFile, Index("Optional", k),
                        "the optional event '" + name + "' is waited for (" + StreetFile(*street) + ", " + use.field +
                            "): the story needs it, so it belongs to a checkpoint");
                // One wait is enough to show the event is not optional, so each optional event
                // gets at most one such problem.
                break;
            }
        }
        for (std::size_t i = 0; i < records->Datas.size(); ++i) {
            const auto& events = records->Datas[i].Events;
            for (std::size_t k = 0; k < events.size(); ++k) {
                if (raised.count(game::GameEvents::SameEventKey(events[k])) != 0) continue;
                // The nested Index calls name both the record and the event within it, so each
                // stale entry can be found in the file.
                out.add(recordFile, Index(Index("Datas", i) + ".Events", k),
                        "the recorded event '" + events[k] + "' is raised by nothing in " + StreetFile(*street) + ": record the episode again");
            }
        }
    }
}

} // namespace validate
