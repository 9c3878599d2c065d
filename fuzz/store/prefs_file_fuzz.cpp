// The store file over any bytes (the seeds are real stores): it opens, or is
// set aside as damaged and replaced, or the game runs from memory; reads never
// crash.
#include <fstream>

#include "fuzz/store/StoreFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::setUp();
    static const std::filesystem::path dir = fuzz::scratchFolder("fuzz_store_file");
    fuzz::freshFolder(dir);
    const std::filesystem::path file = dir / "prefs.sqlite";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto store = eng::SqlitePrefsStore::openOrMemory(file);
    fuzz::check(store != nullptr);
    fuzz::readEverything(*store);
    return 0;
}
