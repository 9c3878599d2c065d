// The currency catalogue over any bytes: a value, or errors naming the file; never a crash.
#include "fuzz/FuzzSupport.h"
#include "game/economy/CurrencyDB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string label = "currency_db.json";
    const auto r = fuzz::parseAsset<game::CurrencyDB>(fuzz::text(data, size), label, &game::CurrencyDB::Parse);
    fuzz::checkResult(r, label);
    if (!r.ok()) return 0;
    for (const auto* list : {&r.value->CoinPacks, &r.value->GemPacks, &r.value->Chests, &r.value->SpecialPacks}) {
        for (const auto& pack : *list) fuzz::check(pack.Amount >= 0 && pack.Price >= 0);
    }
    return 0;
}
