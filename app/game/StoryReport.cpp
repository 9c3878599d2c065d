/*
 * Copies the story record into the run's JSON report, and leaves the report untouched in builds
 * without GAME_HAVE_STORY.
 */
#include "app/game/StoryReport.h"

#include <cmath>

#ifdef GAME_HAVE_STORY
#include "game/story/Story_Record.h"
#endif

namespace app {

void addStoryReport(nlohmann::json& report) {
#ifdef GAME_HAVE_STORY
    const game::Story_Record& r = game::Story_Record::Run();
    if (!r.played) return;
    // Three decimals are kept: 1.23456 is written as 1.235.
    report["story"] = {{"episode", r.episode},
                       {"checkpoint", r.checkpoint},
                       {"events", r.events},
                       {"character_x", std::round(static_cast<double>(r.character_x) * 1000.0) / 1000.0}};
#else
    (void)report;
#endif
}

} // namespace app
