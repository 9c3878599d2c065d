/*
 * Preferences live twice: in an in-memory store that answers the reads, and in an SQLite file that
 * is read once at opening. A change goes to memory first and then to the file through prepared
 * statements, so the game sees its new value even when the write fails. Each write that succeeds
 * raises a counter and tells the page, which copies the file into IndexedDB. Opening runs in a
 * fixed order: check the file, move a bad one aside, create the table if there is none, prepare
 * the statements, load the values.
 */
#include "backends/web/WebPrefsStore.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <system_error>

#include <emscripten.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"

namespace fs = std::filesystem;

// The page's side (web/shell/bazarcheh.js) keeps the copy into IndexedDB.
EM_JS(void, bz_prefs_committed, (double made), {
    if (Module.bzPrefsCommitted) Module.bzPrefsCommitted(made);
});
// A page without the hook acknowledges nothing, so the count stays at 0.
EM_JS(double, bz_prefs_acknowledged, (), { return Module.bzPrefsAcknowledged ? Module.bzPrefsAcknowledged() : 0; });

namespace web {
namespace {

using eng::prefsfile::applicationId;
using eng::prefsfile::formatVersion;

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Gives -1 when the statement can't be prepared or yields no row. Finalizing a null statement does
// nothing, so a failed prepare needs no path of its own.
int64_t pragmaInt(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    int64_t v = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) v = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return v;
}

// Counts the schema's rows except SQLite's own, whose names begin with "sqlite_". The '!' escape
// makes the underscore literal, as a bare one in LIKE matches any character. Indexes, views and
// triggers are rows here too, so a file with the prefs table and one extra view gives 2. A failed
// query gives -1, which is neither the 0 of an empty file nor the 1 of a good one.
int countTables(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!'", -1, &s,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        n = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    return n;
}

// Empty when the open file is a store of ours (or empty), else what is wrong with it.
std::string checkFile(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    std::string check;
    // SQLite reads the file lazily, so a file that is no database at all may open without
    // complaint and fail only at this first query; the text then comes from the connection.
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        check = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    else
        check = sqlite3_errmsg(db);
    sqlite3_finalize(s);
    if (check != "ok") return "the integrity check failed: " + check;
    const int tables = countTables(db);
    // A file just created has no tables and no marks yet, so it must pass before the marks are
    // compared; open() creates the table in it afterwards.
    if (tables == 0) return {};
    if (pragmaInt(db, "PRAGMA application_id") != applicationId) return "it is not a preferences store";
    const int64_t version = pragmaInt(db, "PRAGMA user_version");
    if (version != formatVersion) return "it has the unknown format version " + std::to_string(version);
    if (tables != 1) return "its tables are not the preferences table alone";
    return {};
}

sqlite3* openFile(const fs::path& file, std::string& error) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails. It carries the message
        // and must still be closed, and the message is copied before that close.
        error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // The file is outside input: no schema tricks, no functions from its schema.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    return db;
}

} // namespace

WebPrefsStore::WebPrefsStore(fs::path file, sqlite3* db) : m_path(std::move(file)), m_db(db) {}

WebPrefsStore::~WebPrefsStore() {
    sqlite3_finalize(m_set);
    sqlite3_finalize(m_delete);
    sqlite3_finalize(m_deleteAll);
    sqlite3_close(m_db);
}

std::unique_ptr<WebPrefsStore> WebPrefsStore::open(const fs::path& file, std::string& error) {
    std::error_code ec;
    // The result is not looked at here: if the folder is missing after this, opening the file
    // fails and gives the reason.
    fs::create_directories(file.parent_path(), ec);
    sqlite3* db = openFile(file, error);
    if (db == nullptr) return nullptr;
    if (std::string problem = checkFile(db); !problem.empty()) {
        // The connection is closed before the file is renamed, so no open handle follows the file
        // to its new name.
        sqlite3_close(db);
        fs::path kept = file;
        kept += ".damaged";
        // The rename replaces an earlier ".damaged" file, so only the latest bad store is kept.
        fs::rename(file, kept, ec);
        if (ec) {
            error = "the store " + quoted(file) + " can't be used (" + problem + ") nor moved aside: " + ec.message();
            return nullptr;
        }
        // SQLite matches a rollback journal to its database by name. One left behind by the old
        // file could be played back into the fresh store, so it goes first.
        fs::remove(fs::path(file.string() + "-journal"), ec);
        eng::Log::error("prefs store " + quoted(file) + ": " + problem + "; kept it as " + quoted(kept) +
                        " and started a fresh store");
        db = openFile(file, error);
        if (db == nullptr) return nullptr;
    }
    // Rollback journal: the browser's file system has no shared memory for a log.
    // Durability is the IndexedDB copy's, so SQLite need not sync a file that is in memory.
    if (sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr) != SQLITE_OK ||
        (countTables(db) == 0 && sqlite3_exec(db, eng::prefsfile::createSql, nullptr, nullptr, nullptr) != SQLITE_OK)) {
        error = sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    // From here the store owns the connection and its destructor closes it, so the failure path
    // below must not. The message is copied before the store is destroyed.
    std::unique_ptr<WebPrefsStore> store(new WebPrefsStore(file, db));
    if (!store->prepare() || !store->load()) {
        error = sqlite3_errmsg(db);
        return nullptr;
    }
    return store;
}

// Callers get a usable store either way; the status tells them whether this run's values can
// outlast it.
std::shared_ptr<eng::IPrefsStore> WebPrefsStore::openOrMemory(const fs::path& file) {
    std::string error;
    if (auto store = open(file, error)) {
        eng::Log::info("prefs store " + quoted(file) + ": " + std::to_string(store->entries().size()) +
                       " values, kept in the browser's storage");
        return store;
    }
    eng::Log::error("prefs store " + quoted(file) + " can't be opened (" + error +
                    "); this run keeps its progress in memory only");
    return std::make_shared<eng::MemoryPrefsStore>(eng::PrefsStatus::MemoryOnly);
}

// Stops at the first statement that fails and leaves the rest null, which the destructor can
// finalize without harm. The persistent flag tells SQLite that the statements will be kept and
// used many times.
bool WebPrefsStore::prepare() {
    const auto one = [&](sqlite3_stmt*& out, const char* sql) {
        return sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) == SQLITE_OK;
    };
    return one(m_set, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value") &&
           one(m_delete, "DELETE FROM prefs WHERE key = ?1") && one(m_deleteAll, "DELETE FROM prefs");
}

// Fills the in-memory values directly, so loading writes nothing back and counts as no write. A
// value that doesn't fit is left out of memory with a warning, but its row stays in the file.
bool WebPrefsStore::load() {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, value FROM prefs ORDER BY key", -1, &s, nullptr) != SQLITE_OK) return false;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        switch (sqlite3_column_type(s, 1)) {
        case SQLITE_INTEGER: {
            const int64_t v = sqlite3_column_int64(s, 1);
            // SQLite integers have 64 bits and the game's have 32: 3000000000 is above 2147483647,
            // so it is skipped, not wrapped to a negative number.
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                m_values.setInt(key, static_cast<int32_t>(v));
            else
                eng::Log::warning("prefs store: \"" + key + "\" holds an integer too large for an int; reading it as missing");
            break;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(s, 1);
            // The range is tested on the double, before the cast: 1e39 is above the largest float,
            // about 3.4e38, and is skipped.
            if (std::fabs(v) <= static_cast<double>(FLT_MAX)) m_values.setFloat(key, static_cast<float>(v));
            else eng::Log::warning("prefs store: \"" + key + "\" holds a number too large for a float; reading it as missing");
            break;
        }
        case SQLITE_TEXT: m_values.setString(key, reinterpret_cast<const char*>(sqlite3_column_text(s, 1))); break;
        // SQLite has no NaN and step() stores one as NULL, so NULL is read back as NaN.
        case SQLITE_NULL: m_values.setFloat(key, std::numeric_limits<float>::quiet_NaN()); break;
        default: eng::Log::warning("prefs store: \"" + key + "\" holds a blob; reading it as missing"); break;
        }
    }
    sqlite3_finalize(s);
    // The loop also ends on a read error, so only SQLITE_DONE means that every row was seen.
    return rc == SQLITE_DONE;
}

// Runs one prepared statement for one key: a null value picks the delete, any other the
// insert-or-update. It neither counts nor reports the write, so commit() can use it many times
// inside a single transaction.
int WebPrefsStore::step(const std::string& key, const eng::PrefValue* value) {
    sqlite3_stmt* s = value == nullptr ? m_delete : m_set;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value != nullptr) {
        if (const auto* i = std::get_if<int32_t>(value)) sqlite3_bind_int(s, 2, *i);
        else if (const auto* f = std::get_if<float>(value)) {
            if (std::isnan(*f)) sqlite3_bind_null(s, 2);
            else sqlite3_bind_double(s, 2, static_cast<double>(*f));
        } else {
            const std::string& t = std::get<std::string>(*value);
            sqlite3_bind_text(s, 2, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        }
    }
    const int rc = sqlite3_step(s);
    // A statement must be reset before it can be bound again. The result was saved above, and
    // clearing the bindings drops the copies of the key and text.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc;
}

void WebPrefsStore::failed(const std::string& what) {
    m_status = eng::PrefsStatus::NotSavingNow;
    // The status is set on each failure but the log gets only the first, so a full or broken file
    // doesn't add a line for every set.
    if (m_reported) return;
    m_reported = true;
    eng::Log::error("prefs store " + quoted(m_path) + ": can't write " + what + ": " + sqlite3_errmsg(m_db) +
                    "; this run's changes stay in memory");
}

void WebPrefsStore::write(const std::string& key, const eng::PrefValue* value) {
    if (step(key, value) == SQLITE_DONE) committed();
    else failed("\"" + key + "\"");
}

void WebPrefsStore::commit(const eng::PrefsUnit& unit) {
    if (unit.empty()) return;
    for (const eng::PrefChange& c : unit.changes()) {
        if (!c.value) m_values.deleteKey(c.key);
        else if (const auto* i = std::get_if<int32_t>(&*c.value)) m_values.setInt(c.key, *i);
        else if (const auto* f = std::get_if<float>(&*c.value)) m_values.setFloat(c.key, *f);
        else m_values.setString(c.key, std::get<std::string>(*c.value));
    }
    // Memory already holds the whole unit, so reads see it even if the transaction fails.
    // IMMEDIATE takes the write lock now, so a lock that can't be had shows before any row is
    // changed.
    bool ok = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; ok && i < unit.changes().size(); ++i) {
        const eng::PrefChange& c = unit.changes()[i];
        ok = step(c.key, c.value ? &*c.value : nullptr) == SQLITE_DONE;
    }
    if (ok && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        // The unit counts as one write however many changes it holds: three changes raise the
        // count by 1.
        committed();
        return;
    }
    // Reported before the rollback, since the rollback is a call of its own on the connection and
    // would replace the error message.
    failed("a unit of " + std::to_string(unit.changes().size()) + " changes");
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void WebPrefsStore::committed() {
    ++m_made;
    // The count crosses to JavaScript as a double, which is exact for whole numbers up to 2^53.
    bz_prefs_committed(static_cast<double>(m_made));
}

uint64_t WebPrefsStore::writesAcknowledged() { return static_cast<uint64_t>(bz_prefs_acknowledged()); }

void WebPrefsStore::setInt(const std::string& key, int32_t value) {
    m_values.setInt(key, value);
    // The named type settles which kind of value is stored, and step() picks the binding by that
    // kind.
    const eng::PrefValue v = value;
    write(key, &v);
}

void WebPrefsStore::setFloat(const std::string& key, float value) {
    m_values.setFloat(key, value);
    const eng::PrefValue v = value;
    write(key, &v);
}

void WebPrefsStore::setString(const std::string& key, const std::string& value) {
    m_values.setString(key, value);
    const eng::PrefValue v = value;
    write(key, &v);
}

void WebPrefsStore::deleteKey(const std::string& key) {
    m_values.deleteKey(key);
    // Null stands for deletion. Deleting a key that isn't in the table still completes, so it
    // counts as a write too.
    write(key, nullptr);
}

void WebPrefsStore::deleteAll() {
    m_values.deleteAll();
    const int rc = sqlite3_step(m_deleteAll);
    sqlite3_reset(m_deleteAll);
    // The whole table goes in one statement, so it counts as one write and the page is told once.
    if (rc == SQLITE_DONE) committed();
    else m_status = eng::PrefsStatus::NotSavingNow;
}

} // namespace web
