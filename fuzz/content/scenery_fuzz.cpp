// The street's scenery over any bytes: located errors and what loaded, never a crash.
#include "fuzz/FuzzSupport.h"
#include "game/story/progress/StoryScenery.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string label = "Scenery.json";
    const auto r = fuzz::parseAsset<game::StoryScenery>(fuzz::text(data, size), label, &game::StoryScenery::Parse);
    if (!r.ok()) return 0;
    for (const auto& b : r.value->Row) fuzz::check(std::isfinite(b.X) && std::fabs(b.X) <= 200.0f);
    for (const auto& s : r.value->Signs) fuzz::check(r.value->sign(s.Board) == &s);
    return 0;
}
