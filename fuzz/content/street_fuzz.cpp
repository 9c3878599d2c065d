// An episode's street data over any bytes: located errors and what loaded, never a crash.
#include "fuzz/FuzzSupport.h"
#include "game/story/progress/StoryStreetData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string label = "Street.json";
    const auto r = fuzz::parseAsset<game::StoryStreetData>(fuzz::text(data, size), label, &game::StoryStreetData::Parse);
    if (!r.ok()) return 0;
    const game::StoryStreetData& d = *r.value;
    for (const auto& p : d.Points) {
        fuzz::check(!p.Jobs.empty());
        (void)d.pointX(p);
        if (!p.At.empty()) fuzz::check(d.castMember(p.At) != nullptr);
    }
    for (const auto& s : d.CustomScenes) fuzz::check(d.customScene(s.Scene) != nullptr);
    return 0;
}
