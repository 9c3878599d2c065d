/*
 * Keeps accounts, title data, remote values, gift codes, redemptions and settings in one SQLite
 * file, and the session secret in a small file of its own. The constructor brings the schema up to
 * date in one transaction and puts its connection in the pool. After that a database call checks
 * its text arguments, borrows a connection through Lease, runs its SQL through Stmt and copies the
 * results out before the connection goes back. login and redeem reuse statements from the
 * connection's StmtCache; the other calls prepare theirs anew. m_mutex guards the pool, and
 * m_redeemMutex lets one redemption of this process run at a time.
 */
#include "server/SqliteStorage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <random>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "server/Ticket.h"

namespace server {

namespace {

// Turns one 64-bit random number into 16 hex digits, four bits a digit, lowest first: a value
// ending in A3 gives an id that begins "3A". Each thread has its own generator, so no lock is
// needed.
std::string newPlayerId() {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    static const char* hex = "0123456789ABCDEF";
    std::string id;
    uint64_t v = rng();
    for (int i = 0; i < 16; ++i, v >>= 4) id += hex[v & 15];
    return id;
}

// A prepared statement, finalised when it goes out of scope.
// The prepared statements of the busiest calls on one connection, kept for
// its life (keyed by the statement's text, a literal).
class StmtCache final {
public:
    // Holds a reference to the connection's pointer, not a copy: the cache is built while that
    // pointer is still null, and sqlite3_open_v2 fills it in later.
    explicit StmtCache(sqlite3*& db) : m_db(db) {}
    ~StmtCache() { clear(); }
    StmtCache(const StmtCache&) = delete;
    StmtCache& operator=(const StmtCache&) = delete;
    sqlite3_stmt* get(const char* sql) {
        // The key is the pointer, not the characters, so pass string literals only. A temporary
        // buffer could later hold other SQL at the same address and get the wrong statement back.
        // Equal text at two addresses merely makes two entries.
        auto it = m_stmts.find(sql);
        if (it != m_stmts.end()) return it->second;
        sqlite3_stmt* st = nullptr;
        // The persistent flag tells SQLite that the statement will be kept for long, which suits
        // one that lives as long as its connection.
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            throw StoreError(std::string("cannot prepare '") + sql + "': " + sqlite3_errmsg(m_db));
        m_stmts.emplace(sql, st);
        return st;
    }
    void clear() {
        for (auto& [sql, st] : m_stmts) sqlite3_finalize(st);
        m_stmts.clear();
    }
    [[nodiscard]] sqlite3* db() const { return m_db; }

private:
    sqlite3*& m_db;
    std::unordered_map<const char*, sqlite3_stmt*> m_stmts;
};

// One use of a statement: bind, step until false, read columns in between. It either owns the
// statement or borrows it from a StmtCache; a borrowed one must not be in use by two Stmt objects
// at once, because they would share one cursor and one set of bindings.
class Stmt final {
public:
    Stmt(sqlite3* db, const char* sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("cannot prepare '") + sql + "': " + sqlite3_errmsg(db));
    }
    // A kept statement: reset for its next use rather than finalised.
    Stmt(StmtCache& cache, const char* sql) : m_db(cache.db()), m_stmt(cache.get(sql)), m_kept(true) {}
    ~Stmt() {
        if (m_kept) {
            // The reset ends the statement's hold on the database, so an idle pooled connection
            // keeps no read open. Clearing the bindings drops the last caller's values, which a
            // reset alone would leave in place.
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
        } else {
            sqlite3_finalize(m_stmt);
        }
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    // Parameters count from 1, while the columns read below count from 0. SQLITE_TRANSIENT makes
    // SQLite copy the text at once, so a temporary such as newPlayerId() may be gone before step()
    // runs.
    Stmt& bind(int i, const std::string& s) {
        sqlite3_bind_text(m_stmt, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& bind(int i, int v) {
        sqlite3_bind_int(m_stmt, i, v);
        return *this;
    }
    Stmt& bind(int i, long long v) {
        sqlite3_bind_int64(m_stmt, i, v);
        return *this;
    }
    // True while there is a row; throws on an error.
    bool step() {
        for (int tries = 0;; ++tries) {
            const int rc = sqlite3_step(m_stmt);
            if (rc == SQLITE_ROW) return true;
            if (rc == SQLITE_DONE) return false;
            // These tries come on top of the connection's busy timeout. The waits grow from 2 ms
            // to 51 ms, about 1.3 seconds in all over 50 tries; the next failure throws. The reset
            // keeps the bindings, so the statement starts again with the same values.
            if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && tries < 50) {
                sqlite3_reset(m_stmt);
                std::this_thread::sleep_for(std::chrono::milliseconds(2 + tries));
                continue;
            }
            throw StoreError(std::string("store: ") + sqlite3_errmsg(m_db));
        }
    }
    [[nodiscard]] std::string text(int col) const {
        // A NULL column gives a null pointer and becomes an empty string. The byte count is asked
        // for after the text, so it is the length of the UTF-8 form just fetched.
        const auto* p = sqlite3_column_text(m_stmt, col);
        return p != nullptr ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(m_stmt, col)))
                            : std::string();
    }
    [[nodiscard]] int integer(int col) const { return sqlite3_column_int(m_stmt, col); }
    [[nodiscard]] long long integer64(int col) const { return sqlite3_column_int64(m_stmt, col); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_kept = false;
};

// The schema, one numbered step after another; a store records the last step
// it has in schema_version. A step, once released, is never changed: a change
// is a new step.
const char* const kMigrations[] = {
    // 1: the first release's tables (IF NOT EXISTS: stores made before the
    // version table have them already).
    "CREATE TABLE IF NOT EXISTS players (custom_id TEXT PRIMARY KEY, player_id TEXT NOT NULL UNIQUE, created INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS title_data (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS remote_values (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS gift_codes (code TEXT PRIMARY KEY, uses_left INTEGER NOT NULL CHECK (uses_left >= 0), "
    "category INTEGER NOT NULL, item INTEGER NOT NULL, reason TEXT NOT NULL);",
    // 2: who redeemed what (a use and its record are written together), and the server's settings.
    "CREATE TABLE redemptions (code TEXT NOT NULL, player_id TEXT NOT NULL, request_id TEXT NOT NULL, "
    "category INTEGER NOT NULL, item INTEGER NOT NULL, reason TEXT NOT NULL, at INTEGER NOT NULL, "
    "PRIMARY KEY (code, player_id), UNIQUE (player_id, request_id));"
    "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);",
    // 3: the record keyed by player and code alone, the row in its key's tree:
    // one tree to write per redemption instead of three. A player's request
    // ids stay distinct without an index of their own, because the record is
    // looked up and written under the store's one write lock.
    "CREATE TABLE redemptions_by_player (code TEXT NOT NULL, player_id TEXT NOT NULL, request_id TEXT NOT NULL, "
    "category INTEGER NOT NULL, item INTEGER NOT NULL, reason TEXT NOT NULL, at INTEGER NOT NULL, "
    "PRIMARY KEY (player_id, code)) WITHOUT ROWID;"
    "INSERT INTO redemptions_by_player SELECT code, player_id, request_id, category, item, reason, at FROM redemptions;"
    "DROP TABLE redemptions;"
    "ALTER TABLE redemptions_by_player RENAME TO redemptions;",
};

} // namespace

// One SQLite handle with its kept statements. SQLITE_OPEN_NOMUTEX leaves out SQLite's own lock on
// the handle, so it relies on Lease to give it to one thread at a time.
class SqliteStorage::Connection final {
public:
    explicit Connection(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK) {
            // SQLite can hand back a handle even when opening fails. The message belongs to that
            // handle, so it is copied before the close.
            const std::string why = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            throw std::runtime_error("cannot open the store " + file.string() + ": " + why);
        }
        sqlite3_busy_timeout(db, 5000);
        exec("PRAGMA journal_mode=WAL");
        // In WAL mode this does not sync at every commit: a power cut may lose the latest commits
        // but leaves the file consistent.
        exec("PRAGMA synchronous=NORMAL");
    }
    ~Connection() {
        // The statements must be finalised first: sqlite3_close refuses to close a handle that
        // still has some. The cache's own destructor runs after this body and finds nothing left.
        cache.clear();
        sqlite3_close(db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs all the statements in the text, one after another, which is how a migration step of
    // several statements is applied. The error text is SQLite's memory, so it is copied before it
    // is freed.
    void exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string why = err != nullptr ? err : "unknown error";
            sqlite3_free(err);
            throw StoreError(std::string("store: ") + why);
        }
    }

    sqlite3* db = nullptr;
    StmtCache cache{db};
};

// Hands a pooled connection back when the call is over.
class SqliteStorage::Lease final {
public:
    // Takes the connection returned last, or opens a new one when none is free. Nobody waits for a
    // connection, so the pool grows to the largest number of calls that ran at once. The open
    // happens after the lock is released, so a slow one does not hold up other threads.
    explicit Lease(SqliteStorage& owner) : m_owner(owner) {
        {
            std::lock_guard lock(owner.m_mutex);
            if (!owner.m_free.empty()) {
                m_conn = std::move(owner.m_free.back());
                owner.m_free.pop_back();
            }
        }
        if (!m_conn) m_conn = std::make_unique<Connection>(owner.m_file);
    }
    // Declare a Stmt after its Lease: it is then destroyed first, and the connection is back in
    // the pool only once its statement is reset or finalised.
    ~Lease() {
        std::lock_guard lock(m_owner.m_mutex);
        m_owner.m_free.push_back(std::move(m_conn));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    [[nodiscard]] sqlite3* db() const { return m_conn->db; }
    [[nodiscard]] StmtCache& cache() const { return m_conn->cache; }

private:
    SqliteStorage& m_owner;
    std::unique_ptr<Connection> m_conn;
};

// Brings the schema up to date before the store can be used. SQLite's table changes are
// transactional, so a failure in any step undoes all the steps of this run and leaves the old
// version number in place.
SqliteStorage::SqliteStorage(std::filesystem::path file) : m_file(std::move(file)) {
    auto c = std::make_unique<Connection>(m_file);
    // BEGIN IMMEDIATE holds the write lock: two processes starting on one file
    // apply each step once.
    c->exec("BEGIN IMMEDIATE");
    try {
        c->exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        int version = 0;
        {
            // The block finalises this query before the steps run: SQLite will not drop a table
            // while the connection has a read open, and step 3 drops one.
            Stmt q(c->db, "SELECT version FROM schema_version");
            if (q.step()) version = q.integer(0);
            else c->exec("INSERT INTO schema_version (version) VALUES (0)");
        }
        const int known = static_cast<int>(std::size(kMigrations));
        // A file from a later server is refused, not guessed at: with three steps known, version 4
        // throws and the transaction is rolled back.
        if (version > known)
            throw StoreError("the store " + m_file.string() + " has schema version " + std::to_string(version) +
                             ", newer than this server knows (" + std::to_string(known) + ")");
        // The entry at index v is step v + 1. A new file starts at 0 and runs all three; a file at
        // version 2 runs only the entry at index 2 and is then recorded as 3; a file at 3 runs
        // none.
        for (int v = version; v < known; ++v) {
            c->exec(kMigrations[v]);
            Stmt up(c->db, "UPDATE schema_version SET version = ?");
            up.bind(1, v + 1);
            (void)up.step();
        }
        c->exec("COMMIT");
    } catch (...) {
        // Called directly, with its result ignored, so that a failing rollback cannot replace the
        // exception being passed on.
        sqlite3_exec(c->db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    m_free.push_back(std::move(c));
}

// Defined here because the pool's destructor needs the full Connection type, which the header only
// declares.
SqliteStorage::~SqliteStorage() = default;

std::optional<std::string> SqliteStorage::login(const std::string& customId, bool create) {
    requireCleanText(customId, "customId");
    Lease lease(*this);
    {
        // A known account is answered by this read alone, without the write lock. The block closes
        // the read before the insert below; otherwise the insert would have to turn an old read
        // snapshot into a write, which SQLite refuses once another connection has written.
        Stmt q(lease.cache(), "SELECT player_id FROM players WHERE custom_id = ?");
        q.bind(1, customId);
        if (q.step()) return q.text(0);
    }
    if (!create) return std::nullopt;
    {
        // Two first logins of one device at once: the second insert is ignored
        // and both read the one account.
        Stmt ins(lease.cache(), "INSERT OR IGNORE INTO players (custom_id, player_id, created) VALUES (?, ?, strftime('%s','now'))");
        ins.bind(1, customId).bind(2, newPlayerId());
        (void)ins.step();
    }
    Stmt q(lease.cache(), "SELECT player_id FROM players WHERE custom_id = ?");
    q.bind(1, customId);
    if (q.step()) return q.text(0);
    // Reached when the insert was ignored for a player id already in use: there is then no row for
    // this custom id.
    return std::nullopt;
}

// A null pointer means all the data, while an empty list gives an empty map. Listed keys that do
// not exist are left out, and a key listed twice gives one entry.
std::map<std::string, std::string> SqliteStorage::titleData(const std::vector<std::string>* keys) {
    Lease lease(*this);
    sqlite3* db = lease.db();
    std::map<std::string, std::string> out;
    if (keys == nullptr) {
        Stmt q(db, "SELECT key, value FROM title_data");
        while (q.step()) out[q.text(0)] = q.text(1);
        return out;
    }
    // All the keys are checked before the first query, so one bad key fails the whole call.
    for (const std::string& k : *keys) requireCleanText(k, "key");
    for (const std::string& k : *keys) {
        Stmt one(db, "SELECT value FROM title_data WHERE key = ?");
        one.bind(1, k);
        if (one.step()) out[k] = one.text(0);
    }
    return out;
}

void SqliteStorage::setTitleData(const std::string& key, const std::string& value) {
    requireCleanText(key, "key");
    requireCleanText(value, "value");
    Lease lease(*this);
    sqlite3* db = lease.db();
    Stmt q(db, "INSERT INTO title_data (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    q.bind(1, key).bind(2, value);
    (void)q.step();
}

// Removing a key that is not there changes nothing and is no error; removeRemote behaves the same
// way.
void SqliteStorage::removeTitleData(const std::string& key) {
    requireCleanText(key, "key");
    Lease lease(*this);
    sqlite3* db = lease.db();
    Stmt q(db, "DELETE FROM title_data WHERE key = ?");
    q.bind(1, key);
    (void)q.step();
}

std::map<std::string, std::string> SqliteStorage::remoteValues() {
    Lease lease(*this);
    sqlite3* db = lease.db();
    std::map<std::string, std::string> out;
    Stmt q(db, "SELECT key, value FROM remote_values");
    while (q.step()) out[q.text(0)] = q.text(1);
    return out;
}

// Remote values have a table of their own, so the same key may also exist in title data with
// another value.
void SqliteStorage::setRemote(const std::string& key, const std::string& value) {
    requireCleanText(key, "key");
    requireCleanText(value, "value");
    Lease lease(*this);
    sqlite3* db = lease.db();
    Stmt q(db, "INSERT INTO remote_values (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    q.bind(1, key).bind(2, value);
    (void)q.step();
}

void SqliteStorage::removeRemote(const std::string& key) {
    requireCleanText(key, "key");
    Lease lease(*this);
    sqlite3* db = lease.db();
    Stmt q(db, "DELETE FROM remote_values WHERE key = ?");
    q.bind(1, key);
    (void)q.step();
}

// Adding a code again resets its uses and gift but leaves its redemptions, so a player who
// redeemed it before still cannot take it again. A negative number of uses breaks the table's
// CHECK and throws StoreError.
void SqliteStorage::addGiftCode(const std::string& code, int uses, const Gift& gift) {
    requireCleanText(code, "code");
    requireCleanText(gift.reason, "gift.reason");
    Lease lease(*this);
    sqlite3* db = lease.db();
    Stmt q(db, "INSERT INTO gift_codes (code, uses_left, category, item, reason) VALUES (?, ?, ?, ?, ?) "
               "ON CONFLICT(code) DO UPDATE SET uses_left = excluded.uses_left, category = excluded.category, "
               "item = excluded.item, reason = excluded.reason");
    q.bind(1, code).bind(2, uses).bind(3, gift.category).bind(4, gift.item).bind(5, gift.reason);
    (void)q.step();
}

// Suppose a code has one use left. Player A with request r1 gets the gift and the count falls to
// 0. A with r1 again gets the same gift from the record; A with r2 gets nothing, as the code is
// already recorded for A; player B gets nothing, as no use is left.
std::optional<Gift> SqliteStorage::redeem(const std::string& code, const std::string& playerId, const std::string& requestId) {
    requireCleanText(code, "code");
    requireCleanText(playerId, "playerId");
    requireCleanText(requestId, "requestId");
    Lease lease(*this);
    sqlite3* db = lease.db();
    std::lock_guard serial(m_redeemMutex);
    // One write transaction: the use is taken and its record written together,
    // or neither (a kill in between loses both), so a retry finds either the
    // record or the use.
    {
        // IMMEDIATE takes the write lock before the lookup, so no other process can redeem between
        // the lookup and the update. It stands outside the try because a failed BEGIN leaves
        // nothing to roll back.
        Stmt begin(lease.cache(), "BEGIN IMMEDIATE");
        (void)begin.step();
    }
    try {
        std::optional<Gift> out;
        bool found = false;
        {
            // This request again (its gift), or this code redeemed by this player before (none).
            Stmt before(lease.cache(), "SELECT request_id = ?3, category, item, reason FROM redemptions "
                            "WHERE player_id = ?1 AND (request_id = ?3 OR code = ?2) ORDER BY 1 DESC LIMIT 1");
            // Two rows can match: if the player redeemed X with r1 and Y with r2, then asking for
            // Y with r1 finds both. The first column is 1 for the row with the same request id,
            // and sorting it downwards puts that row first, so the answer is the gift of X.
            before.bind(1, playerId).bind(2, code).bind(3, requestId);
            if (before.step()) {
                found = true;
                if (before.integer(0) != 0) out = Gift{before.integer(1), before.integer(2), before.text(3)};
            }
        }
        if (!found) {
            // The test for a remaining use and the subtraction are one statement. An unknown or
            // used-up code matches no row, so `out` stays empty and the transaction commits
            // without a change.
            Stmt take(lease.cache(), "UPDATE gift_codes SET uses_left = uses_left - 1 WHERE code = ? AND uses_left > 0 "
                          "RETURNING category, item, reason");
            take.bind(1, code);
            if (take.step()) {
                out = Gift{take.integer(0), take.integer(1), take.text(2)};
                // The code is the primary key, so there is one row at most. Stepping on to the end
                // completes the UPDATE, which would otherwise still be open after returning its
                // row.
                while (take.step()) {
                }
            }
        }
        if (!found && out) {
            // If this insert fails, the rollback below gives the use back. strftime returns text,
            // but the INTEGER column stores it as a number, so sorting by `at` is numeric.
            Stmt rec(lease.cache(), "INSERT INTO redemptions (code, player_id, request_id, category, item, reason, at) "
                         "VALUES (?, ?, ?, ?, ?, ?, strftime('%s','now'))");
            rec.bind(1, code).bind(2, playerId).bind(3, requestId).bind(4, out->category).bind(5, out->item).bind(6, out->reason);
            (void)rec.step();
        }
        {
            Stmt commit(lease.cache(), "COMMIT");
            (void)commit.step();
        }
        return out;
    } catch (...) {
        // The statements above are already reset when control gets here, since their blocks have
        // been left. The result is ignored so that the first error is the one reported.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// std::nullopt means the code does not exist; 0 means it exists and is used up.
std::optional<int> SqliteStorage::usesLeft(const std::string& code) {
    requireCleanText(code, "code");
    Lease lease(*this);
    sqlite3* db = lease.db();
    Stmt q(db, "SELECT uses_left FROM gift_codes WHERE code = ?");
    q.bind(1, code);
    if (!q.step()) return std::nullopt;
    return q.integer(0);
}

std::vector<GiftCodeInfo> SqliteStorage::giftCodes() {
    Lease lease(*this);
    std::vector<GiftCodeInfo> out;
    Stmt q(lease.db(), "SELECT code, uses_left, category, item, reason FROM gift_codes ORDER BY code");
    while (q.step()) out.push_back({q.text(0), q.integer(1), Gift{q.integer(2), q.integer(3), q.text(4)}});
    return out;
}

// Times are whole seconds, so the player id settles the order of redemptions made in the same
// second. The table's key begins with player_id, so it does not help a search by code alone.
std::vector<RedemptionInfo> SqliteStorage::redemptions(const std::string& code) {
    requireCleanText(code, "code");
    Lease lease(*this);
    std::vector<RedemptionInfo> out;
    Stmt q(lease.db(), "SELECT player_id, request_id, at FROM redemptions WHERE code = ? ORDER BY at, player_id");
    q.bind(1, code);
    while (q.step()) out.push_back({q.text(0), q.text(1), q.integer64(2)});
    return out;
}

// Derived from the store's path: a store at data/a.db uses data/session.key. Two stores in one
// directory therefore share one secret.
std::filesystem::path SqliteStorage::secretFile() const { return m_file.parent_path() / "session.key"; }

namespace {
// Writes the secret to a new file that only its owner can read, then puts it
// in place at once: a reader sees the old secret or the new, never half.
void writeSecret(const std::filesystem::path& to, const std::string& secret, bool replace) {
    // The temporary file is in the target's own directory because neither rename nor link works
    // across file systems. The process id keeps two processes from writing to the same one.
    const std::filesystem::path tmp = to.string() + ".new." + std::to_string(::getpid());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw StoreError("cannot write the session secret " + tmp.string());
    const std::string line = secret + "\n";
    // The fsync comes before the file gets its final name, so a crash cannot leave that name on
    // contents not yet on disk. A short write counts as a failure.
    const bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // link() fails when another process made the file first; its secret wins.
    const bool placed = ok && (replace ? ::rename(tmp.c_str(), to.c_str()) == 0 : (::link(tmp.c_str(), to.c_str()), true));
    ::unlink(tmp.c_str());
    // Without `replace`, a failed link does not end up here, whatever its cause; sessionSecret
    // finds out when it opens the file again.
    if (!placed) throw StoreError("cannot write the session secret " + to.string());
}
} // namespace

// Opens the file, and on failure makes one and tries once more. It returns what the file holds,
// not what it generated, so processes that start together all use the secret that was placed
// first.
std::string SqliteStorage::sessionSecret() {
    const std::filesystem::path f = secretFile();
    for (int tries = 0; tries < 2; ++tries) {
        const int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            char buf[256];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            ::close(fd);
            // A failed read counts as empty and ends in the length error below. The newline added
            // by writeSecret is trimmed before the check, so 32 characters and a newline pass with
            // exactly 32.
            std::string s(buf, n > 0 ? static_cast<size_t>(n) : 0);
            while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
            if (s.size() < 32) throw StoreError("the session secret " + f.string() + " is too short (32 characters at least)");
            return s;
        }
        writeSecret(f, newSecret(), false);
    }
    // Reached when the second open fails too, for example when the file exists but this process
    // may not read it: link then leaves it as it is.
    throw StoreError("cannot read the session secret " + f.string());
}

// The secret is not kept in memory here, so the next sessionSecret call, in this process or
// another, reads the new one.
void SqliteStorage::rotateSessionSecret() { writeSecret(secretFile(), newSecret(), true); }

std::optional<std::string> SqliteStorage::setting(const std::string& key) {
    requireCleanText(key, "key");
    Lease lease(*this);
    Stmt q(lease.db(), "SELECT value FROM settings WHERE key = ?");
    q.bind(1, key);
    // A setting stored as an empty string is returned as such; only a missing row gives
    // std::nullopt.
    if (!q.step()) return std::nullopt;
    return q.text(0);
}

void SqliteStorage::setSetting(const std::string& key, const std::string& value) {
    requireCleanText(key, "key");
    requireCleanText(value, "value");
    Lease lease(*this);
    Stmt q(lease.db(), "INSERT INTO settings (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    q.bind(1, key).bind(2, value);
    (void)q.step();
}

int SqliteStorage::schemaVersion() {
    Lease lease(*this);
    Stmt q(lease.db(), "SELECT version FROM schema_version");
    return q.step() ? q.integer(0) : 0;
}

void SqliteStorage::ping() {
    Lease lease(*this);
    // Counting the rows of a real table makes SQLite read the file, which a constant SELECT would
    // not do.
    Stmt q(lease.db(), "SELECT count(*) FROM schema_version");
    (void)q.step();
}

// The copy holds the database only; the session secret is a separate file and is not part of it.
// An existing target is refused before a connection is borrowed.
void SqliteStorage::backup(const std::filesystem::path& to) {
    if (std::filesystem::exists(to)) throw std::invalid_argument("the backup file " + to.string() + " exists already");
    Lease lease(*this);
    Stmt q(lease.db(), "VACUUM INTO ?");
    q.bind(1, to.string());
    (void)q.step();
}

} // namespace server
