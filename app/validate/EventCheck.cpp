#include "app/validate/Checks.h"
#include "app/validate/StreetEvents.h"
#include "game/story/EventName.h"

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
    }
}

} // namespace validate
