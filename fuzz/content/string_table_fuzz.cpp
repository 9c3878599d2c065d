// The string table over any bytes: a value, or errors naming the file; never a crash.
#include "fuzz/FuzzSupport.h"
#include "game/text/LanguageTools/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const std::string label = "string_table.json";
    const auto r = fuzz::parseAsset<LanguageTools::StringTable>(fuzz::text(data, size), label, &LanguageTools::StringTable::Parse);
    fuzz::checkResult(r, label);
    return 0;
}
