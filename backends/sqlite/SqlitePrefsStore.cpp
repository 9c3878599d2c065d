#include "backends/sqlite/SqlitePrefsStore.h"

#include "backends/sqlite/DamagedFile.h"
#include "backends/sqlite/DataDir.h"
#include "backends/sqlite/PrefsJournal.h"
#include "backends/sqlite/WalCheckpointer.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cfloat>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace eng {
namespace {

namespace fs = std::filesystem;

using prefsfile::applicationId;
using prefsfile::formatVersion;

// Only another process (a second copy of the game) can hold the write lock.
// The game's own thread never waits for it (a waiting change goes to the
// background); the background thread and the start do wait a little.
constexpr int backgroundBusyMs = 100;
constexpr int openBusyMs = 200;
// The background thread retries a refused write after this, doubling up to the most.
constexpr std::chrono::milliseconds firstBackoff{50};
constexpr std::chrono::milliseconds mostBackoff{1000};
// Rewriting the journal costs an fsync: at most this often while sets keep coming.
constexpr std::chrono::milliseconds journalEvery{50};
// No journal_size_limit: the cut would be made by the writer, inside a frame
// (measured: 35 ms to shrink a 40 MB log after a burst of sets). The log keeps
// its largest size until the store is closed, which removes it.
constexpr const char* pragmas = "PRAGMA synchronous=NORMAL;";

enum class Failure { None, Damaged, Unusable };

struct Attempt final {
    sqlite::Db db;
    Failure failure = Failure::None;
    std::string problem;
};

Attempt failed(Failure f, std::string problem) {
    Attempt a;
    a.failure = f;
    a.problem = std::move(problem);
    return a;
}

std::string quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

bool meansDamaged(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

Failure classify(int rc) { return meansDamaged(rc) ? Failure::Damaged : Failure::Unusable; }

std::string columnText(sqlite3_stmt* s, int col) {
    const auto* p = sqlite3_column_text(s, col);
    if (p == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
}

// Runs `sql`, handing each row to `onRow`; SQLITE_DONE when every row was read.
template <class OnRow>
int eachRow(sqlite3* db, const char* sql, OnRow onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    sqlite::Stmt stmt(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) onRow(raw);
    return rc;
}

// Before SQLite sees the file: it opens an unreadable file read-only or not at
// all, with errors that don't tell "damaged" from "no folder".
std::optional<Attempt> preflight(const fs::path& file) {
    std::error_code ec;
    const auto st = fs::status(file, ec);
    if (st.type() == fs::file_type::not_found) return std::nullopt;
    if (ec) return failed(Failure::Unusable, ec.message());
    if (st.type() != fs::file_type::regular) return failed(Failure::Damaged, "it is not a regular file");
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        const std::string why = std::generic_category().message(err);
        // Permissions are the player's to fix: the file stays where it is.
        if (err == EACCES || err == EPERM) return failed(Failure::Unusable, "it can't be read: " + why);
        return failed(Failure::Unusable, why);
    }
    // Checked here rather than by SQLite, which would first take over the
    // file's -wal and -shm (so they could no longer be kept as they were).
    std::array<char, 16> magic{};
    const ssize_t got = ::read(fd, magic.data(), magic.size());
    ::close(fd);
    if (got == 0) return std::nullopt; // empty: a store whose creation never got going
    if (got != static_cast<ssize_t>(magic.size()) || std::memcmp(magic.data(), "SQLite format 3", 16) != 0)
        return failed(Failure::Damaged, "it is not a SQLite database");
    return std::nullopt;
}

enum class Format { Fresh, Ours };

// Checks the file holds our table and nothing else; `problem` names what is
// wrong, and `kind` whether the file is damaged or only not for this version.
std::optional<Format> checkFormat(sqlite3* db, std::string& problem, Failure& kind, int& rc) {
    kind = Failure::Damaged;
    int64_t appId = 0;
    int64_t version = 0;
    std::vector<std::pair<std::string, std::string>> objects;
    rc = eachRow(db, "PRAGMA application_id", [&](sqlite3_stmt* s) { appId = sqlite3_column_int64(s, 0); });
    if (rc == SQLITE_DONE)
        rc = eachRow(db, "PRAGMA user_version", [&](sqlite3_stmt* s) { version = sqlite3_column_int64(s, 0); });
    if (rc == SQLITE_DONE)
        // SQLite's own objects (the index behind a rowid table's key, statistics) don't count.
    rc = eachRow(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name",
                 [&](sqlite3_stmt* s) {
            objects.emplace_back(columnText(s, 0), columnText(s, 1));
        });
    if (rc != SQLITE_DONE) return std::nullopt;

    if (appId == 0 && version == 0 && objects.empty()) return Format::Fresh;
    if (appId != applicationId) {
        problem = "it is a SQLite database of another program, not a preferences store";
        return std::nullopt;
    }
    if (version != formatVersion) {
        // A newer build's store holds the player's progress: it waits for that build.
        if (version > formatVersion) kind = Failure::Unusable;
        problem = version > formatVersion ? "it was written by a newer version of the game (format " +
                                                std::to_string(version) + "; this one reads format " +
                                                std::to_string(formatVersion) + ")"
                                          : "it has an unknown format version " + std::to_string(version);
        return std::nullopt;
    }
    if (objects.size() != 1 || objects[0] != std::pair<std::string, std::string>("table", "prefs")) {
        problem = "its tables are not the preferences table alone";
        return std::nullopt;
    }
    struct Column {
        std::string name, type;
        int notNull, pk;
        bool operator==(const Column&) const = default;
    };
    std::vector<Column> columns;
    rc = eachRow(db, "PRAGMA table_xinfo(prefs)", [&](sqlite3_stmt* s) {
        columns.push_back(Column{columnText(s, 1), columnText(s, 2), sqlite3_column_int(s, 3), sqlite3_column_int(s, 5)});
    });
    if (rc != SQLITE_DONE) return std::nullopt;
    const std::vector<Column> expected = {{"key", "TEXT", 1, 1}, {"value", "ANY", 0, 0}};
    if (columns != expected) {
        problem = "its preferences table has the wrong columns";
        return std::nullopt;
    }
    return Format::Ours;
}

Attempt attempt(const fs::path& file) {
    if (auto early = preflight(file)) return std::move(*early);

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    Attempt a;
    a.db.reset(raw);
    sqlite3* db = a.db.get();
    if (rc != SQLITE_OK) return failed(Failure::Unusable, sqlite::errorText(db, rc));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, openBusyMs);
    // The file is outside input: no schema tricks, no functions from its schema.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Until the file is known to be good, closing must not fold its log into
    // it (nor delete the log): a damaged file is kept exactly as found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string problems;
    int shown = 0;
    rc = eachRow(db, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
        std::string line = columnText(s, 0);
        if (line == "ok" || shown++ >= 3) return;
        problems += (problems.empty() ? "" : "; ") + line;
    });
    if (rc != SQLITE_DONE) return failed(classify(rc), sqlite::errorText(db, rc));
    if (!problems.empty()) return failed(Failure::Damaged, "the integrity check failed: " + problems);

    std::string problem;
    Failure kind = Failure::Damaged;
    const auto format = checkFormat(db, problem, kind, rc);
    if (!format) {
        if (!problem.empty()) return failed(kind, problem);
        return failed(classify(rc), sqlite::errorText(db, rc));
    }
    if (sqlite3_db_readonly(db, "main") == 1) return failed(Failure::Unusable, "the file is read-only");

    std::string mode;
    rc = eachRow(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = columnText(s, 0); });
    if (rc != SQLITE_DONE) return failed(classify(rc), sqlite::errorText(db, rc));
    if (mode != "wal") return failed(Failure::Unusable, "it can't use write-ahead logging (journal mode " + mode + ")");
    rc = sqlite3_exec(db, pragmas, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(classify(rc), sqlite::errorText(db, rc));
    sqlite3_wal_autocheckpoint(db, 0);

    if (*format == Format::Fresh) {
        rc = sqlite3_exec(db, prefsfile::createSql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            std::string why = sqlite::errorText(db, rc);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return failed(classify(rc), "can't create the preferences table: " + why);
        }
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return a;
}

int onCommit(void* context, sqlite3* /*db*/, const char* /*schema*/, int logPages) {
    auto* checkpointer = static_cast<WalCheckpointer*>(context);
    if (logPages >= checkpointer->requestPages()) checkpointer->request();
    return SQLITE_OK;
}

int bindKey(sqlite3_stmt* s, const std::string& key) {
    return sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string describe(std::size_t n) { return n == 1 ? "1 change" : std::to_string(n) + " changes"; }

} // namespace

SqlitePrefsStore::OpenResult SqlitePrefsStore::open(const fs::path& file, int checkpointPages) {
    OpenResult result;
    Attempt a = attempt(file);
    if (a.failure == Failure::Damaged) {
        a.db.reset();
        std::string moveError;
        auto kept = moveDamagedAside(file, moveError);
        if (!kept) {
            result.error = "prefs store " + quoted(file) + " is damaged (" + a.problem + ") and " + moveError;
            return result;
        }
        Log::error("prefs store " + quoted(file) + " is damaged (" + a.problem + "); kept it as " + quoted(*kept) +
                   " and started a fresh store");
        result.damagedCopy = std::move(kept);
        a = attempt(file);
    }
    if (a.failure != Failure::None) {
        result.error = "prefs store " + quoted(file) + " can't be opened: " + a.problem;
        if (a.failure == Failure::Unusable && fs::exists(file)) result.error += " (the file is left as it is)";
        return result;
    }
    auto store = std::make_unique<SqlitePrefsStore>(Token{}, file, std::move(a.db));
    if (!store->prepareAll() || !store->loadAll()) {
        result.error = "prefs store " + quoted(file) + " can't be opened: " + sqlite3_errmsg(store->m_db.get());
        return result;
    }
    sqlite3_busy_timeout(store->m_db.get(), 0);
    store->takeJournal();
    if (std::string why; !reserveJournalSpace(file, why))
        Log::warning("prefs store " + quoted(file) + ": " + why + "; on a full disk, waiting changes can't be kept");
    store->startCheckpointer(checkpointPages);
    store->startWriter();
    result.store = std::move(store);
    return result;
}

std::shared_ptr<IPrefsStore> SqlitePrefsStore::openOrMemory(const fs::path& file) {
    auto r = open(file);
    if (r.ok()) return std::shared_ptr<IPrefsStore>(std::move(r.store));
    Log::error(r.error + "; keeping preferences in memory: changes made now are lost when the game quits");
    return std::make_shared<MemoryPrefsStore>(PrefsStatus::MemoryOnly);
}

std::shared_ptr<IPrefsStore> SqlitePrefsStore::openInDataDir(const std::optional<fs::path>& dataDir) {
    if (dataDir) return openOrMemory(*dataDir / std::string(prefsFileName));
    Log::error("prefs store: there is no data folder; keeping preferences in memory: changes made now are lost when "
               "the game quits");
    return std::make_shared<MemoryPrefsStore>(PrefsStatus::MemoryOnly);
}

SqlitePrefsStore::SqlitePrefsStore(Token, fs::path file, sqlite::Db db)
    : m_path(std::move(file)), m_journalPath(journalPathFor(m_path)), m_db(std::move(db)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    if (m_writer.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_writer.join();
    }
    passOnMessages();
    finishWaiting();
    // The hook points at the checkpointer; closing the connection afterwards
    // (the last one) checkpoints what is left and removes the log.
    if (m_db) sqlite3_wal_hook(m_db.get(), nullptr, nullptr);
    m_checkpointer.reset();
}

bool SqlitePrefsStore::prepareAll() {
    const auto prepare = [&](sqlite::Stmt& out, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(m_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return rc == SQLITE_OK;
    };
    return prepare(m_set, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                          "ON CONFLICT (key) DO UPDATE SET value = excluded.value") &&
           prepare(m_delete, "DELETE FROM prefs WHERE key = ?1") && prepare(m_deleteAll, "DELETE FROM prefs") &&
           prepare(m_entries, "SELECT key, value FROM prefs ORDER BY key");
}

bool SqlitePrefsStore::loadAll() {
    sqlite3_stmt* s = m_entries.get();
    sqlite::StmtReset reset(s);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        std::string key = columnText(s, 0);
        if (auto v = decode(s, 1, key)) {
            if (const auto* i = std::get_if<int32_t>(&*v)) m_values.setInt(key, *i);
            else if (const auto* f = std::get_if<float>(&*v)) m_values.setFloat(key, *f);
            else m_values.setString(key, std::get<std::string>(*v));
        }
    }
    return rc == SQLITE_DONE;
}

// Before anything reads the store: the changes the last run could not write.
void SqlitePrefsStore::takeJournal() {
    std::error_code ec;
    fs::path tmp = m_journalPath;
    tmp += ".tmp";
    fs::remove(tmp, ec); // a journal whose writing was cut short never replaced the last whole one
    if (!fs::exists(m_journalPath, ec)) return;
    std::string bytes;
    std::string error;
    if (std::FILE* f = std::fopen(m_journalPath.c_str(), "rb")) {
        char buf[65536];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
        if (std::ferror(f) != 0) error = "it can't be read";
        std::fclose(f);
    } else {
        error = std::string("it can't be opened: ") + std::strerror(errno);
    }
    std::optional<PendingWrites> writes;
    if (error.empty()) writes = parseJournal(bytes, error);
    if (!writes) {
        std::string moveError;
        if (auto kept = moveDamagedAside(m_journalPath, moveError))
            Log::error("prefs store " + quoted(m_path) + ": the unsaved changes in " + quoted(m_journalPath) +
                       " can't be used (" + error + "); kept the file as " + quoted(*kept));
        else
            Log::error("prefs store " + quoted(m_path) + ": the unsaved changes in " + quoted(m_journalPath) +
                       " can't be used (" + error + ") and " + moveError);
        return;
    }
    writes->applyTo(m_values);
    std::string why;
    if (commitBatch(*writes, openBusyMs, why)) {
        fs::remove(m_journalPath, ec);
        Log::info("prefs store " + quoted(m_path) + ": wrote in " + describe(writes->size()) +
                  " the last run could not save");
        return;
    }
    // They are acknowledged already (the journal holds them): the writer carries on.
    Log::warning("prefs store " + quoted(m_path) + ": can't yet write in " + describe(writes->size()) +
                 " the last run could not save (" + why + "); retrying in the background");
    m_pending = std::move(*writes);
    m_waiting = true;
    m_journalOnDisk = true;
    m_journaledMade = 0;
    m_status = PrefsStatus::NotSavingNow;
}

void SqlitePrefsStore::startCheckpointer(int checkpointPages) {
    std::string error;
    m_checkpointer = WalCheckpointer::start(m_path, checkpointPages, error);
    if (m_checkpointer) {
        sqlite3_wal_hook(m_db.get(), &onCommit, m_checkpointer.get());
        return;
    }
    Log::warning("prefs store " + quoted(m_path) + ": no background checkpoints (" + error +
                 "); checkpointing after sets instead");
    sqlite3_wal_autocheckpoint(m_db.get(), 1000);
}

void SqlitePrefsStore::startWriter() { m_writer = std::thread([this] { writerLoop(); }); }

uint64_t SqlitePrefsStore::checkpointsRun() const { return m_checkpointer ? m_checkpointer->checkpointsRun() : 0; }

uint64_t SqlitePrefsStore::writesMade() const {
    std::lock_guard lock(m_mutex);
    return m_made;
}

std::optional<PrefValue> SqlitePrefsStore::decode(sqlite3_stmt* s, int col, const std::string& key) {
    std::string what;
    switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER: {
        const int64_t v = sqlite3_column_int64(s, col);
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(v);
        what = "the integer " + std::to_string(v) + ", too large for an int";
        break;
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(s, col);
        if (!std::isfinite(v) || std::fabs(v) <= static_cast<double>(FLT_MAX)) return static_cast<float>(v);
        what = "the number " + std::to_string(v) + ", too large for a float";
        break;
    }
    case SQLITE_TEXT: return columnText(s, col);
    case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();
    default: what = "a blob"; break;
    }
    Log::warning("prefs store " + quoted(m_path) + ": \"" + key + "\" holds " + what + "; reading it as missing");
    return std::nullopt;
}

int32_t SqlitePrefsStore::getInt(const std::string& key, int32_t def) { return m_values.getInt(key, def); }
float SqlitePrefsStore::getFloat(const std::string& key, float def) { return m_values.getFloat(key, def); }
std::string SqlitePrefsStore::getString(const std::string& key, const std::string& def) {
    return m_values.getString(key, def);
}
bool SqlitePrefsStore::hasKey(const std::string& key) { return m_values.hasKey(key); }
std::vector<PrefEntry> SqlitePrefsStore::entries() { return m_values.entries(); }

void SqlitePrefsStore::setInt(const std::string& key, int32_t value) {
    m_values.setInt(key, value);
    change(key, PrefValue(value));
}
void SqlitePrefsStore::setFloat(const std::string& key, float value) {
    m_values.setFloat(key, value);
    change(key, PrefValue(value));
}
void SqlitePrefsStore::setString(const std::string& key, const std::string& value) {
    m_values.setString(key, value);
    change(key, PrefValue(value));
}
void SqlitePrefsStore::deleteKey(const std::string& key) {
    m_values.deleteKey(key);
    change(key, std::nullopt);
}
void SqlitePrefsStore::deleteAll() {
    m_values.deleteAll();
    changeAll();
}

int SqlitePrefsStore::writeOne(const std::string& key, const std::optional<PrefValue>& value) {
    sqlite3_stmt* s = value ? m_set.get() : m_delete.get();
    sqlite::StmtReset reset(s);
    int rc = bindKey(s, key);
    if (rc == SQLITE_OK && value) {
        if (const auto* i = std::get_if<int32_t>(&*value)) {
            rc = sqlite3_bind_int(s, 2, *i);
        } else if (const auto* f = std::get_if<float>(&*value)) {
            rc = std::isnan(*f) ? sqlite3_bind_null(s, 2) : sqlite3_bind_double(s, 2, static_cast<double>(*f));
        } else {
            const auto& str = std::get<std::string>(*value);
            rc = sqlite3_bind_text64(s, 2, str.data(), str.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void SqlitePrefsStore::change(const std::string& key, const std::optional<PrefValue>& value) {
    passOnMessages();
    {
        std::lock_guard lock(m_mutex);
        if (m_waiting) {
            ++m_made;
            if (value) m_pending.set(key, *value);
            else m_pending.erase(key);
            m_wake.notify_one();
            return;
        }
    }
    // The connection is this thread's while nothing waits.
    const int rc = writeOne(key, value);
    if (rc == SQLITE_OK) noteCommit();
    if (m_checkpointer) {
        if (const int failure = m_checkpointer->takeFailure(); failure != SQLITE_OK)
            Log::warning("prefs store " + quoted(m_path) + ": a background checkpoint failed: " + sqlite3_errstr(failure));
    }
    if (rc == SQLITE_OK) {
        std::lock_guard lock(m_mutex);
        m_acknowledged.store(++m_made, std::memory_order_release);
        return;
    }
    defer(
        [&](PendingWrites& p) {
            if (value) p.set(key, *value);
            else p.erase(key);
        },
        "can't save \"" + key + "\" now: " + sqlite::errorText(m_db.get(), rc));
}

void SqlitePrefsStore::changeAll() {
    passOnMessages();
    {
        std::lock_guard lock(m_mutex);
        if (m_waiting) {
            ++m_made;
            m_pending.clearAll();
            m_wake.notify_one();
            return;
        }
    }
    sqlite3_stmt* s = m_deleteAll.get();
    sqlite::StmtReset reset(s);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) {
        noteCommit();
        std::lock_guard lock(m_mutex);
        m_acknowledged.store(++m_made, std::memory_order_release);
        return;
    }
    defer([](PendingWrites& p) { p.clearAll(); }, "can't delete every key now: " + sqlite::errorText(m_db.get(), rc));
}

void SqlitePrefsStore::commit(const PrefsUnit& unit) {
    if (unit.empty()) return;
    m_values.commit(unit);
    passOnMessages();
    const auto add = [&](PendingWrites& p) {
        for (const auto& c : unit.changes()) {
            if (c.value) p.set(c.key, *c.value);
            else p.erase(c.key);
        }
    };
    {
        // Added under the lock as a whole: the journal, written from a
        // snapshot taken under it, holds the whole unit or none of it.
        std::lock_guard lock(m_mutex);
        if (m_waiting) {
            ++m_made;
            add(m_pending);
            m_wake.notify_one();
            return;
        }
    }
    PendingWrites writes;
    add(writes);
    std::string error;
    // No busy wait inside a frame: a refused unit waits in the background as a single change.
    if (commitBatch(writes, 0, error)) {
        if (m_checkpointer) {
            if (const int failure = m_checkpointer->takeFailure(); failure != SQLITE_OK)
                Log::warning("prefs store " + quoted(m_path) + ": a background checkpoint failed: " + sqlite3_errstr(failure));
        }
        std::lock_guard lock(m_mutex);
        m_acknowledged.store(++m_made, std::memory_order_release);
        return;
    }
    defer(add, "can't save " + describe(writes.size()) + " together now: " + error);
}

void SqlitePrefsStore::killAfterCommits(uint64_t n) { m_killAfter.store(n, std::memory_order_relaxed); }

void SqlitePrefsStore::noteCommit() {
    const uint64_t n = m_commits.fetch_add(1, std::memory_order_relaxed) + 1;
    if (n == m_killAfter.load(std::memory_order_relaxed)) ::raise(SIGKILL);
}

void SqlitePrefsStore::defer(const std::function<void(PendingWrites&)>& add, const std::string& why) {
    Log::warning("prefs store " + quoted(m_path) + ": " + why +
                 "; keeping the change and retrying in the background (later changes wait behind it)");
    std::lock_guard lock(m_mutex);
    ++m_made;
    add(m_pending);
    m_waiting = true;
    // The player hears of it only if the background's first try (which waits a
    // little for the lock) fails too: a moment's lock is not worth a notice.
    m_backoff = firstBackoff;
    m_nextCommit = Clock::now(); // the lock may already be free: one try at once
    m_nextJournal = Clock::now();
    m_wake.notify_one();
}

bool SqlitePrefsStore::commitBatch(const PendingWrites& writes, int busyMs, std::string& error) {
    sqlite3* db = m_db.get();
    sqlite3_busy_timeout(db, busyMs);
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && writes.clearsFirst()) {
        sqlite3_stmt* s = m_deleteAll.get();
        sqlite::StmtReset reset(s);
        rc = sqlite3_step(s);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    for (auto it = writes.ops().begin(); rc == SQLITE_OK && it != writes.ops().end(); ++it)
        rc = writeOne(it->first, it->second);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) noteCommit();
    if (rc != SQLITE_OK) {
        error = sqlite::errorText(db, rc);
        if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_busy_timeout(db, 0);
    return rc == SQLITE_OK;
}

void SqlitePrefsStore::say(LogLevel level, std::string text) {
    m_messages.push_back(LogLine{level, "prefs store " + quoted(m_path) + ": " + std::move(text)});
}

void SqlitePrefsStore::passOnMessages() {
    std::vector<LogLine> lines;
    {
        std::lock_guard lock(m_mutex);
        lines.swap(m_messages);
    }
    for (const auto& l : lines) Log::write(l.level, l.text);
}

PrefsStatus SqlitePrefsStore::status() {
    passOnMessages();
    return m_status.load(std::memory_order_relaxed);
}

// Writes the waiting changes to the journal (the lock is dropped meanwhile).
// True when the journal now holds every change made up to the write.
bool SqlitePrefsStore::journalNow(std::unique_lock<std::mutex>& lock) {
    const PendingWrites snapshot = m_pending;
    const uint64_t made = m_made;
    lock.unlock();
    std::string error;
    bool usedReserve = false;
    const bool written = writeJournal(m_path, snapshot, error, &usedReserve);
    lock.lock();
    if (!written) {
        if (!m_failingToJournal)
            say(LogLevel::Error, "can't keep the waiting changes in a journal either (" + error +
                                     "); they are only in memory for now");
        m_failingToJournal = true;
        m_nextJournal = Clock::now() + m_backoff;
        return false;
    }
    if (!m_journalOnDisk || m_failingToJournal || usedReserve)
        say(LogLevel::Warning, "kept " + describe(snapshot.size()) + " waiting for the file in " + quoted(m_journalPath) +
                                   (usedReserve ? " (in the room set aside for it: the disk is full)" : ""));
    m_journalOnDisk = true;
    m_failingToJournal = false;
    m_journaledMade = made;
    m_acknowledged.store(std::max(m_acknowledged.load(), made), std::memory_order_release);
    m_nextJournal = Clock::now() + journalEvery;
    return true;
}

// Retries the waiting changes as one transaction, and keeps the journal up to
// date with them meanwhile. Changes made while a try runs join the next one.
//
// A journal left on disk when a commit lands must hold exactly what the commit
// wrote: were the process killed before the journal is removed, the next start
// would write the journal in again, and an older journal would undo the
// commit's later values. So a stale journal is rewritten before a commit, and
// the commit waits while that fails.
void SqlitePrefsStore::writerLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        const auto unjournaled = [&] { return m_made > m_acknowledged.load(); };
        const auto due = [&] {
            const auto now = Clock::now();
            return m_waiting && (now >= m_nextCommit || (unjournaled() && now >= m_nextJournal));
        };
        if (!m_waiting) m_wake.wait(lock, [&] { return m_stop || m_waiting; });
        // A change made meanwhile wakes it early: the loop then works the deadline out again.
        else if (!m_stop && !due())
            m_wake.wait_until(lock, unjournaled() ? std::min(m_nextCommit, m_nextJournal) : m_nextCommit);
        if (m_stop) return;
        if (!due()) continue;

        if (Clock::now() >= m_nextCommit) {
            if (m_journalOnDisk && m_journaledMade != m_made && !journalNow(lock)) {
                m_nextCommit = Clock::now() + m_backoff;
                m_backoff = std::min(m_backoff * 2, mostBackoff);
                continue;
            }
            PendingWrites batch = std::exchange(m_pending, {});
            const uint64_t made = m_made;
            lock.unlock();
            std::string error;
            const bool committed = commitBatch(batch, backgroundBusyMs, error);
            std::error_code ec;
            if (committed && m_journalOnDisk) fs::remove(m_journalPath, ec);
            lock.lock();
            if (committed) {
                if (ec) say(LogLevel::Error, "can't remove " + quoted(m_journalPath) + " after saving what it held: " +
                                                 ec.message());
                m_journalOnDisk = m_journalOnDisk && static_cast<bool>(ec);
                m_acknowledged.store(std::max(m_acknowledged.load(), made), std::memory_order_release);
                say(LogLevel::Info, "saved " + describe(batch.size()) + " that had waited");
                m_backoff = firstBackoff;
                m_nextCommit = Clock::now();
                if (m_pending.empty()) {
                    m_waiting = false;
                    m_reportedFailure = false;
                    m_status = PrefsStatus::Saving;
                }
                continue;
            }
            if (!m_reportedFailure) say(LogLevel::Warning, "still can't save (" + error + "); retrying");
            m_reportedFailure = true;
            batch.then(std::exchange(m_pending, {}));
            m_pending = std::move(batch);
            m_nextCommit = Clock::now() + m_backoff;
            m_backoff = std::min(m_backoff * 2, mostBackoff);
            m_status = PrefsStatus::NotSavingNow;
            m_nextJournal = std::min(m_nextJournal, Clock::now());
        }
        if (unjournaled() && Clock::now() >= m_nextJournal) (void)journalNow(lock);
    }
}

// At close: one last try, then the journal for what still waits.
void SqlitePrefsStore::finishWaiting() {
    if (!m_waiting) return;
    std::string error;
    std::string journalError;
    std::error_code ec;
    // As in the writer: a journal that stays behind must match what was committed.
    bool journalCurrent = m_journalOnDisk && m_journaledMade == m_made;
    if (!journalCurrent && writeJournal(m_path, m_pending, journalError)) {
        journalCurrent = true;
        m_journalOnDisk = true;
        m_journaledMade = m_made;
    }
    const std::string what = describe(m_pending.size());
    if (commitBatch(m_pending, openBusyMs, error)) {
        if (m_journalOnDisk) fs::remove(m_journalPath, ec);
        Log::info("prefs store " + quoted(m_path) + ": saved " + what + " that had waited");
        m_acknowledged.store(m_made);
    } else if (journalCurrent) {
        Log::warning("prefs store " + quoted(m_path) + ": can't save " + what + " (" + error + "); kept " +
                     (m_pending.size() == 1 ? "it" : "them") + " in " + quoted(m_journalPath) + " for the next start");
        m_acknowledged.store(m_made);
    } else {
        Log::error("prefs store " + quoted(m_path) + ": can't save " + what + " (" + error + ") nor keep them (" +
                   journalError + "); the changes made since " +
                   (m_journalOnDisk ? "the journal was last written" : "the file last took one") + " are lost");
    }
    m_pending = {};
    m_waiting = false;
}

} // namespace eng
