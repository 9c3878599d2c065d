// An animation controller over any bytes: a value, or errors naming the file; never a crash.
#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "engine/anim/AnimatorControllerLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string label = "animator.json";
    const auto r = eng::AnimatorControllerLoader::parseText(fuzz::text(data, size), label);
    fuzz::checkResult(r, label);
    if (!r.ok()) return 0;
    fuzz::check(r.value->finalized());
    for (const auto& s : r.value->states) {
        fuzz::check(std::isfinite(s.length) && s.length >= 0.0f && s.length <= 3600.0f);
        fuzz::check(std::isfinite(s.speed) && s.speed > 0.0f);
        for (const auto& t : s.tracks) (void)t.sample(s.length * 0.5f);
    }
    return 0;
}
