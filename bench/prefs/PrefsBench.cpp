// Main-thread cost of preferences calls: the SQLite store against a bare SQLite
// upsert loop with the same pragmas, each call timed on its own.
//
//   bench_prefs [--dir FOLDER] [--n COUNT]
//
// FOLDER should be on the disk the game's data folder lives on (default: a new
// folder under the system temp folder, removed afterwards).
#include "backends/sqlite/SqlitePrefsStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The calls cycle over this many names. No row makes fewer than 100 calls, so a writing row
// touches each key at least once and the later reads find stored values.
constexpr int keyCount = 100;

// One line of the printed table. The timings stay in call order, and the note is filled in by main
// after measure returns.
struct Row final {
    std::string name;
    std::vector<double> micros;
    std::string note;
};

// Runs `op(i)` n times, timing each call; `between` runs untimed after each call.
Row measure(std::string name, int n, const std::function<void(int)>& op, const std::function<void()>& between = {}) {
    Row row{std::move(name), {}, {}};
    row.micros.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Only op runs between the two clock reads. Storing the result and the pause come later,
        // so neither shows in the figures.
        const auto t0 = Clock::now();
        op(i);
        const auto t1 = Clock::now();
        row.micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        // Calling an empty std::function throws, so back-to-back rows, which pass none, need this
        // test.
        if (between) between();
    }
    return row;
}

// Nearest-rank percentile. It sorts its own copy, which leaves the row in call order. The list
// must not be empty, since size() - 1 would wrap round. With 10,000 timings, p = 0.99 gives
// 9899.01 + 0.5, cut to index 9899; with 200, p = 0.999 gives index 199, so p99.9 equals the
// maximum there.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const auto idx = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(idx, v.size() - 1)];
}

void print(const std::vector<Row>& rows) {
    std::printf("%-70s %7s %8s %8s %8s %9s  %s\n", "main-thread cost per call (microseconds)", "calls", "p50", "p99",
                "p99.9", "max", "");
    for (const auto& r : rows) {
        // Each row needs at least one timing, because the maximum is read through the iterator
        // without an end check.
        std::printf("%-70s %7zu %8.2f %8.2f %8.2f %9.2f  %s\n", r.name.c_str(), r.micros.size(),
                    percentile(r.micros, 0.50), percentile(r.micros, 0.99), percentile(r.micros, 0.999),
                    *std::max_element(r.micros.begin(), r.micros.end()), r.note.c_str());
    }
}

// Wraps round the key set, so call 250 uses "key50".
std::string key(int i) { return "key" + std::to_string(i % keyCount); }

// SQLite keeps the write-ahead log beside the database under the same name plus "-wal", and
// normally deletes it when the last connection closes, so ask while the database is still open.
// The error_code overload turns a missing file into "no log" instead of an exception. Sizes are
// cut to whole KiB.
std::string walSize(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(fs::path(file.string() + "-wal"), ec);
    return ec ? std::string("no log") : "log " + std::to_string(size / 1024) + " KiB";
}

// The same table and pragmas as the store, driven directly.
class BareSqlite final {
public:
    BareSqlite(const fs::path& file, int autoCheckpointPages) {
        sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        // The table must exist before the statements below are prepared, as SQLite resolves table
        // and column names at that point.
        sqlite3_exec(m_db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID;",
                     nullptr, nullptr, nullptr);
        // A value of 0 turns automatic checkpoints off. Otherwise the commit that brings the log
        // to this many pages also runs the checkpoint, on the calling thread, so its cost lands in
        // that call's timing.
        sqlite3_wal_autocheckpoint(m_db, autoCheckpointPages);
        // Prepared once and kept, so a timed call pays for bind, step and reset but not for
        // parsing SQL.
        sqlite3_prepare_v3(m_db,
                           "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &m_set, nullptr);
        sqlite3_prepare_v3(m_db, "SELECT value FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &m_get,
                           nullptr);
    }
    ~BareSqlite() {
        // Statements go before their connection; sqlite3_close_v2 would otherwise keep it alive
        // until the last one is finalized.
        sqlite3_finalize(m_set);
        sqlite3_finalize(m_get);
        sqlite3_close_v2(m_db);
    }
    // A copy would finalize the same statements and close the same connection twice.
    BareSqlite(const BareSqlite&) = delete;
    BareSqlite& operator=(const BareSqlite&) = delete;

    void set(const std::string& k, int v) {
        // SQLITE_STATIC makes SQLite read the caller's bytes without copying, so k must live until
        // the step is done. The old pointer stays bound after the reset, but the next call rebinds
        // it before stepping.
        sqlite3_bind_text(m_set, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
        sqlite3_bind_int(m_set, 2, v);
        if (sqlite3_step(m_set) != SQLITE_DONE) std::fprintf(stderr, "bare set failed: %s\n", sqlite3_errmsg(m_db));
        // Without the reset, the next bind on this statement would be refused as misuse.
        sqlite3_reset(m_set);
    }
    int get(const std::string& k) {
        sqlite3_bind_text(m_get, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
        // An absent key reads as 0. The value is taken before the reset, which ends the read and
        // lets go of the row.
        const int v = sqlite3_step(m_get) == SQLITE_ROW ? sqlite3_column_int(m_get, 0) : 0;
        sqlite3_reset(m_get);
        return v;
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_set = nullptr;
    sqlite3_stmt* m_get = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    fs::path dir;
    // Set only for a folder made here, so one named with --dir keeps its files after the run.
    bool ownDir = false;
    int n = 10'000;
    // Flags are read in pairs: a last flag without a value is ignored, and an unknown one is
    // skipped with its value. A count that is not a number becomes 0 and is raised to 100.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--dir") dir = argv[i + 1];
        else if (flag == "--n") n = std::max(100, std::atoi(argv[i + 1]));
    }
    if (dir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "bench-prefs-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a mutable buffer, and
        // pattern then holds the real path.
        if (mkdtemp(pattern.data()) == nullptr) return 1;
        dir = pattern;
        ownDir = true;
    }
    fs::create_directories(dir);
    std::printf("bench_prefs: %d calls per row over %d keys, files in %s, SQLite %s\n\n", n, keyCount, dir.c_str(),
                sqlite3_libversion());

    std::vector<Row> rows;
    // Reads feed this volatile so that the compiler cannot drop them as unused.
    volatile int sink = 0;
    const std::string text(32, 's');
    const auto frame = [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
    // Paced rows sleep at least 1 ms after each call, so the cap keeps the sleeping near 3 seconds
    // at the shortest.
    const int frames = std::min(n, 3000);
    const auto checkpoints = [](const fs::path& file, uint64_t count) {
        return walSize(file) + ", " + std::to_string(count) + " background checkpoints";
    };
    {
        const fs::path file = dir / "store.sqlite";
        auto r = eng::SqlitePrefsStore::open(file);
        if (!r.ok()) {
            std::fprintf(stderr, "%s\n", r.error.c_str());
            return 1;
        }
        auto& s = *r.store;
        // Paced first, on a fresh file: the way a game sets preferences.
        rows.push_back(measure("SqlitePrefsStore setInt, one per 1 ms frame", frames, [&](int i) { s.setInt(key(i), i); },
                               frame));
        rows.back().note = checkpoints(file, s.checkpointsRun());
        // checkpointsRun keeps counting while the store is open, so later rows note the difference
        // from this mark.
        uint64_t before = s.checkpointsRun();
        rows.push_back(measure("SqlitePrefsStore setInt, back to back", n, [&](int i) { s.setInt(key(i), i); }));
        rows.back().note = checkpoints(file, s.checkpointsRun() - before);
        before = s.checkpointsRun();
        // The "s" prefix keeps strings under names of their own, so the getInt row still finds
        // integers.
        rows.push_back(measure("SqlitePrefsStore setString (32 bytes), back to back", n,
                               [&](int i) { s.setString("s" + key(i), text + std::to_string(i)); }));
        rows.back().note = checkpoints(file, s.checkpointsRun() - before);
        rows.push_back(measure("SqlitePrefsStore getInt", n, [&](int i) { sink = sink + s.getInt(key(i)); }));
        rows.push_back(measure("SqlitePrefsStore getString", n,
                               [&](int i) { sink = sink + static_cast<int>(s.getString("s" + key(i)).size()); }));

        // Another process (a second copy of the game, an SQLite shell) holding the write lock.
        sqlite3* other = nullptr;
        sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr);
        // IMMEDIATE takes the write lock at once instead of at the first write, so it is held
        // before timing starts.
        sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        const int lockedSets = std::min(n, 200);
        rows.push_back(measure("SqlitePrefsStore setInt, write lock held elsewhere, 1 ms frames", lockedSets,
                               [&](int i) { s.setInt(key(i), -i); }, frame));
        // Nothing was written, so this only releases the lock for the next row.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(other);
        rows.push_back(measure("SqlitePrefsStore setInt, just after the lock is released, 1 ms frames", lockedSets,
                               [&](int i) { s.setInt(key(i), i); }, frame));
    }
    const auto bare = [&](const char* name, const char* fileName, int autoCheckpoint, int count, bool paced) {
        const fs::path file = dir / fileName;
        BareSqlite b(file, autoCheckpoint);
        // The explicit std::function type lets the lambda and the empty case share one conditional
        // expression.
        rows.push_back(measure(name, count, [&](int i) { b.set(key(i), i); }, paced ? frame : std::function<void()>{}));
        rows.back().note = walSize(file);
        // Reads are timed for just one of the four runs: back to back with auto-checkpoint off.
        if (!paced && autoCheckpoint == 0)
            rows.push_back(measure("bare select", n, [&](int i) { sink = sink + b.get(key(i)); }));
    };
    bare("bare upsert, auto-checkpoint off, one per 1 ms frame", "bare-off-paced.sqlite", 0, frames, true);
    bare("bare upsert, default auto-checkpoint, one per 1 ms frame", "bare-auto-paced.sqlite", 1000, frames, true);
    bare("bare upsert, auto-checkpoint off, back to back", "bare-off.sqlite", 0, n, false);
    bare("bare upsert, default auto-checkpoint, back to back", "bare-auto.sqlite", 1000, n, false);
    {
        eng::MemoryPrefsStore m;
        rows.push_back(measure("MemoryPrefsStore setInt (for scale)", n, [&](int i) { m.setInt(key(i), i); }));
    }
    print(rows);
    // The database objects above have left their scopes by now, so their files are no longer in
    // use.
    if (ownDir) fs::remove_all(dir);
    return 0;
}
