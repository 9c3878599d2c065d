// The booster catalogue over any bytes: a value, or errors naming the file; never a crash.
#include "fuzz/FuzzSupport.h"
#include "game/economy/BoosterDB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string label = "booster_db.json";
    const auto r = fuzz::parseAsset<game::BoosterDB>(fuzz::text(data, size), label, &game::BoosterDB::Parse);
    fuzz::checkResult(r, label);
    if (!r.ok()) return 0;
    for (const auto& b : r.value->Boosters) fuzz::check(b.Name == game::BoosterDB::BoosterTypeName(b.Type));
    return 0;
}
