// The command line over any words (the input split at newlines): an error
// naming what was wrong, or options the game can run with.
#include <cmath>

#include "app/game/Options.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            args.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    args.push_back(word);
    const app::ParseResult r = app::parseOptions(args);
    if (!r.error.empty()) return 0;
    const app::Options& o = r.options;
    fuzz::check(std::isfinite(o.fixedDt) && o.fixedDt >= 1e-4f && o.fixedDt <= 1.0f);
    if (o.seconds) fuzz::check(std::isfinite(*o.seconds) && *o.seconds >= 0.0 && *o.seconds <= 1e6);
    if (o.frames) fuzz::check(*o.frames >= 0);
    fuzz::check(o.windowW >= 64 && o.windowH >= 64 && o.windowW <= 16384 && o.windowH <= 16384);
    fuzz::check(o.autoplayDays >= 1 && o.autoplayDays <= 1000);
    if (o.dataDir) fuzz::check(!o.dataDir->empty());
    if (o.contentDir) fuzz::check(!o.contentDir->empty());
    return 0;
}
