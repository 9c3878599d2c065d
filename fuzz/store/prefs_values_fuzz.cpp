// Value decoding over any rows: a real store whose table holds whatever the
// input says (integers beyond 32 bits, reals, NaN, text that is not UTF-8,
// blobs, NULL, empty and odd keys), opened and read back through every getter.
#include <sqlite3.h>

#include <cstring>

#include "fuzz/store/StoreFuzzSupport.h"

namespace {

// A cursor over the fuzzer's bytes, which it does not own. Reading past the end gives zeros or
// shorter strings, so any input decodes to some rows.
struct Input {
    const uint8_t* p;
    std::size_t left;
    uint8_t byte() {
        if (left == 0) return 0;
        --left;
        return *p++;
    }
    std::string bytes(std::size_t n) {
        n = std::min(n, left);
        std::string s(reinterpret_cast<const char*>(p), n);
        p += n;
        left -= n;
        return s;
    }
    template <class T>
    T raw() {
        // Bytes the input cannot supply stay zero: with 3 left, an int64_t gets its first 3 from
        // the input.
        T v{};
        const std::string b = bytes(sizeof(T));
        std::memcpy(&v, b.data(), b.size());
        return v;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::setUp();
    static const std::filesystem::path dir = fuzz::scratchFolder("fuzz_store_values");
    static const std::filesystem::path blank = dir.string() + "_blank.sqlite";
    // The store creates its own table once per process, and each run copies that file. The result
    // object is gone when the lambda returns, before the first copy.
    static const bool made = [] {
        fuzz::freshFolder(dir);
        std::error_code ec;
        std::filesystem::remove(blank, ec);
        auto r = eng::SqlitePrefsStore::open(blank);
        return r.ok();
    }();
    fuzz::check(made);
    // Clears what the previous run left; copy_file would throw if the target already existed.
    fuzz::freshFolder(dir);
    const std::filesystem::path file = dir / "prefs.sqlite";
    std::filesystem::copy_file(blank, file);

    sqlite3* db = nullptr;
    fuzz::check(sqlite3_open(file.c_str(), &db) == SQLITE_OK);
    sqlite3_stmt* put = nullptr;
    fuzz::check(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &put, nullptr) == SQLITE_OK);
    Input in{data, size};
    // Each row takes at least its kind byte, and 16 rows bound the work per input.
    for (int row = 0; row < 16 && in.left > 0; ++row) {
        const uint8_t kind = in.byte();
        const std::string key = in.bytes(in.byte() % 24);
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        switch (kind % 5) {
        case 0: sqlite3_bind_int64(put, 2, in.raw<int64_t>()); break;
        case 1: sqlite3_bind_double(put, 2, in.raw<double>()); break;
        case 2: {
            const std::string t = in.bytes(in.byte());
            sqlite3_bind_text(put, 2, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            const std::string b = in.bytes(in.byte());
            sqlite3_bind_blob(put, 2, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: sqlite3_bind_null(put, 2); break;
        }
        (void)sqlite3_step(put);
        // Allows the statement to be bound again. The step's result is ignored, so a row that the
        // table refuses is simply left out.
        sqlite3_reset(put);
    }
    // The statement goes first, since sqlite3_close refuses while one is open, and the store then
    // opens the file without this connection.
    sqlite3_finalize(put);
    sqlite3_close(db);

    auto store = eng::SqlitePrefsStore::openOrMemory(file);
    fuzz::check(store != nullptr);
    fuzz::readEverything(*store);
    return 0;
}
