// The companions' data over any bytes: located errors and what loaded, never a crash.
#include "fuzz/FuzzSupport.h"
#include "game/story/companions/StoryCompanionsData.h"

#include <set>

// Each run stops early when nothing usable loaded; otherwise it checks the rules that must hold in
// whatever was kept.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string label = "Companions.json";
    const auto r = fuzz::parseAsset<game::StoryCompanionsData>(fuzz::text(data, size), label, &game::StoryCompanionsData::Parse);
    if (!r.ok()) return 0;
    std::set<std::string> names;
    for (const auto& c : r.value->Companions) {
        // insert gives false in second for a name already in the set, so two companions sharing a
        // name fail the run.
        fuzz::check(names.insert(c.Name).second);
        fuzz::check(!c.Stages.empty() && c.Stages.size() <= static_cast<std::size_t>(game::StoryCompanionsData::kMaxStages));
        for (std::size_t k = 0; k < c.Stages.size(); ++k) {
            // Numbers run from 0 without gaps, so a stage's Number is also its index; stage 0's
            // price is left unchecked.
            fuzz::check(c.Stages[k].Number == static_cast<int>(k));
            if (k > 0) fuzz::check(c.Stages[k].Price > 0 && c.Stages[k].Price <= game::StoryCompanionsData::kMaxPrice);
        }
    }
    return 0;
}
