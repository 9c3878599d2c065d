#include "app/validate/Checks.h"
#include "app/validate/StreetEvents.h"
#include "game/story/events/EventName.h"

namespace validate {

void CheckEvents(const ContentModel& model, Problems& out) {
    for (const auto& street : model.streets) {
        std::set<std::string> raised = RaisedBy(model, *street);
        const std::set<std::string> before = EventsBefore(model, EpisodeOf(model, *street));
        raised.insert(before.begin(), before.end());
        for (const EventUse& use : WaitedBy(*street)) {
            if (raised.count(game::GameEvents::SameEventKey(use.event)) != 0) continue;
            out.add(StreetFile(*street), use.field,
                    "no one raises the event '" + use.event + "' (no job, message, custom scene or mini-game announces it)");
        }
        // A recorded event the data no longer raises is a record made before the data changed.
        const int episode = EpisodeOf(model, *street);
        if (episode < 0 || static_cast<std::size_t>(episode) >= model.episodeData.size()) continue;
        const auto& records = model.episodes[static_cast<std::size_t>(episode)].Data;
        if (!records) continue;
        const std::string recordFile = ContentModel::fileOf(model.episodeData[static_cast<std::size_t>(episode)]);
        for (std::size_t i = 0; i < records->Datas.size(); ++i) {
            const auto& events = records->Datas[i].Events;
            for (std::size_t k = 0; k < events.size(); ++k) {
                if (raised.count(game::GameEvents::SameEventKey(events[k])) != 0) continue;
                out.add(recordFile, Index(Index("Datas", i) + ".Events", k),
                        "the recorded event '" + events[k] + "' is raised by nothing in " + StreetFile(*street) + ": record the episode again");
            }
        }
    }
}

} // namespace validate
