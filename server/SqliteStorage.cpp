/*
 * Implements the store over one SQLite file with a pool of connections, so calls from many threads
 * can run side by side. A data method borrows a connection through a Lease, prepares and binds a
 * Stmt on it, steps it, and leaves the clean-up to the two destructors. The mutex guards the list
 * of free connections and is not held while a query runs; clashes between connections are left to
 * SQLite's locks, the busy timeout and the retries in step(). The constructor creates the tables,
 * so the other methods can count on them.
 */
#include "server/SqliteStorage.h"

#include <sqlite3.h>

#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

namespace server {

namespace {

// Spells one 64-bit draw as 16 hex digits, lowest four bits first: a draw of 0x1A gives 'A1' and
// fourteen zeros. The generator is per thread, so it needs no lock. Uniqueness is left to the
// UNIQUE constraint on player_id.
std::string newPlayerId() {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    static const char* hex = "0123456789ABCDEF";
    std::string id;
    uint64_t v = rng();
    for (int i = 0; i < 16; ++i, v >>= 4) id += hex[v & 15];
    return id;
}

// A prepared statement, finalised when it goes out of scope.
class Stmt final {
public:
    Stmt(sqlite3* db, const char* sql) : m_db(db) {
        // When this throws, the destructor does not run; nothing leaks, because a failed prepare
        // leaves m_stmt null.
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("cannot prepare '") + sql + "': " + sqlite3_errmsg(db));
    }
    // Finalising also ends a SELECT that was not read to its end, which is why login() may return
    // after the first row.
    ~Stmt() { sqlite3_finalize(m_stmt); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    // Parameters count from 1, while the columns of text() and integer() count from 0.
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once; without it the temporary from
    // newPlayerId() would be gone before the step.
    Stmt& bind(int i, const std::string& s) {
        sqlite3_bind_text(m_stmt, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& bind(int i, int v) {
        sqlite3_bind_int(m_stmt, i, v);
        return *this;
    }
    // True while there is a row; throws on an error.
    bool step() {
        // Tries again when SQLite still reports busy or locked after the connection's own timeout.
        // The 50 waits grow from 2 ms to 51 ms, about 1.3 s in all, and then the error is thrown.
        for (int tries = 0;; ++tries) {
            const int rc = sqlite3_step(m_stmt);
            if (rc == SQLITE_ROW) return true;
            if (rc == SQLITE_DONE) return false;
            if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && tries < 50) {
                // A reset keeps the bound values, so the retry runs the same statement from its
                // start.
                sqlite3_reset(m_stmt);
                std::this_thread::sleep_for(std::chrono::milliseconds(2 + tries));
                continue;
            }
            throw std::runtime_error(std::string("store: ") + sqlite3_errmsg(m_db));
        }
    }
    [[nodiscard]] std::string text(int col) const {
        // The text is fetched before its length, so the byte count is that of the text form. Using
        // the count keeps embedded zero bytes; a NULL column reads as an empty string.
        const auto* p = sqlite3_column_text(m_stmt, col);
        return p != nullptr ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(m_stmt, col)))
                            : std::string();
    }
    [[nodiscard]] int integer(int col) const { return sqlite3_column_int(m_stmt, col); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace

class SqliteStorage::Connection final {
public:
    explicit Connection(const std::filesystem::path& file) {
        // NOMUTEX turns off SQLite's own lock per connection, so this relies on a Lease giving the
        // connection to one thread at a time.
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK) {
            // A failed open normally still yields a handle that holds the error text. The text is
            // copied before the close frees it.
            const std::string why = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            throw std::runtime_error("cannot open the store " + file.string() + ": " + why);
        }
        sqlite3_busy_timeout(db, 5000);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
    }
    ~Connection() { sqlite3_close(db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            // SQLite allocates the message, so it is copied first and then given back with
            // sqlite3_free.
            const std::string why = err != nullptr ? err : "unknown error";
            sqlite3_free(err);
            throw std::runtime_error(std::string("store: ") + why);
        }
    }

    sqlite3* db = nullptr;
};

// Hands a pooled connection back when the call is over.
class SqliteStorage::Lease final {
public:
    // Takes the connection returned last. The pool grows to the largest number of calls that were
    // running at once and keeps those connections until the store is destroyed.
    explicit Lease(SqliteStorage& owner) : m_owner(owner) {
        {
            std::lock_guard lock(owner.m_mutex);
            if (!owner.m_free.empty()) {
                m_conn = std::move(owner.m_free.back());
                owner.m_free.pop_back();
            }
        }
        // Opening is done outside the lock, so a slow open does not hold up other threads. If it
        // throws, nothing has been borrowed and nothing needs returning.
        if (!m_conn) m_conn = std::make_unique<Connection>(owner.m_file);
    }
    // The methods declare their Lease before any Stmt. Locals are destroyed in reverse order, so
    // the statement is finalised before another thread can borrow the connection; keep that order.
    ~Lease() {
        std::lock_guard lock(m_owner.m_mutex);
        m_owner.m_free.push_back(std::move(m_conn));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    [[nodiscard]] sqlite3* db() const { return m_conn->db; }

private:
    SqliteStorage& m_owner;
    std::unique_ptr<Connection> m_conn;
};

SqliteStorage::SqliteStorage(std::filesystem::path file) : m_file(std::move(file)) {
    auto c = std::make_unique<Connection>(m_file);
    c->exec("CREATE TABLE IF NOT EXISTS players (custom_id TEXT PRIMARY KEY, player_id TEXT NOT NULL UNIQUE, created INTEGER NOT NULL)");
    c->exec("CREATE TABLE IF NOT EXISTS title_data (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    c->exec("CREATE TABLE IF NOT EXISTS remote_values (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    // The CHECK keeps the count from going below zero, and makes addGiftCode() throw when given a
    // negative number of uses.
    c->exec("CREATE TABLE IF NOT EXISTS gift_codes (code TEXT PRIMARY KEY, uses_left INTEGER NOT NULL CHECK (uses_left >= 0), "
            "category INTEGER NOT NULL, item INTEGER NOT NULL, reason TEXT NOT NULL)");
    // The set-up connection becomes the first one in the pool.
    m_free.push_back(std::move(c));
}

// Defined here because destroying m_free needs the full Connection type, which the header only
// declares. No call may still be running, as its Lease would return a connection to a pool that is
// gone.
SqliteStorage::~SqliteStorage() = default;

std::optional<std::string> SqliteStorage::login(const std::string& customId, bool create) {
    Lease lease(*this);
    sqlite3* db = lease.db();
    {
        // A known player is answered by this read alone, without taking the write lock. The inner
        // scope finalises the statement before the insert begins.
        Stmt q(db, "SELECT player_id FROM players WHERE custom_id = ?");
        q.bind(1, customId);
        if (q.step()) return q.text(0);
    }
    if (!create) return std::nullopt;
    {
        // Two first logins of one device at once: the second insert is ignored
        // and both read the one account.
        Stmt ins(db, "INSERT OR IGNORE INTO players (custom_id, player_id, created) VALUES (?, ?, strftime('%s','now'))");
        ins.bind(1, customId).bind(2, newPlayerId());
        (void)ins.step();
    }
    // Read back rather than returning the id just generated, which is not in the table when the
    // insert was ignored.
    Stmt q(db, "SELECT player_id FROM players WHERE custom_id = ?");
    q.bind(1, customId);
    if (q.step()) return q.text(0);
    // Reached when there is still no row, for example because the new player id was already
    // another account's and the insert was ignored for that reason.
    return std::nullopt;
}

std::map<std::string, std::string> SqliteStorage::titleData(const std::vector<std::string>* keys) {
    Lease lease(*this);
    sqlite3* db = lease.db();
    std::map<std::string, std::string> out;
    // A null pointer asks for everything; an empty list asks for nothing and gives an empty map.
    if (keys == nullptr) {
        Stmt q(db, "SELECT key, value FROM title_data");
        while (q.step()) out[q.text(0)] = q.text(1);
        return out;
    }
    // One query per key. A key without a row is left out, and a key listed twice is just read
    // twice.
    for (const std::string& k : *keys) {
        Stmt one(db, "SELECT value FROM title_data WHERE key = ?");
        one.bind(1, k);
        if (one.step()) out[k] = one.text(0);
    }
    return out;
}

void SqliteStorage::setTitleData(const std::string& key, const std::string& value) {
    Lease lease(*this);
    sqlite3* db = lease.db();
    // Inserts or replaces in one statement, so no reader finds the key missing in between;
    // excluded is the row that was to be inserted.
    Stmt q(db, "INSERT INTO title_data (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    q.bind(1, key).bind(2, value);
    (void)q.step();
}

void SqliteStorage::removeTitleData(const std::string& key) {
    Lease lease(*this);
    sqlite3* db = lease.db();
    // A key that is not there matches no row, which is not an error.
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

void SqliteStorage::setRemote(const std::string& key, const std::string& value) {
    Lease lease(*this);
    sqlite3* db = lease.db();
    Stmt q(db, "INSERT INTO remote_values (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    q.bind(1, key).bind(2, value);
    (void)q.step();
}

void SqliteStorage::removeRemote(const std::string& key) {
    Lease lease(*this);
    sqlite3* db = lease.db();
    Stmt q(db, "DELETE FROM remote_values WHERE key = ?");
    q.bind(1, key);
    (void)q.step();
}

void SqliteStorage::addGiftCode(const std::string& code, int uses, const Gift& gift) {
    Lease lease(*this);
    sqlite3* db = lease.db();
    // A repeated code gets its count set, not added to: one with 3 uses left, added again with 10,
    // has 10.
    Stmt q(db, "INSERT INTO gift_codes (code, uses_left, category, item, reason) VALUES (?, ?, ?, ?, ?) "
               "ON CONFLICT(code) DO UPDATE SET uses_left = excluded.uses_left, category = excluded.category, "
               "item = excluded.item, reason = excluded.reason");
    q.bind(1, code).bind(2, uses).bind(3, gift.category).bind(4, gift.item).bind(5, gift.reason);
    (void)q.step();
}

std::optional<Gift> SqliteStorage::redeem(const std::string& code) {
    Lease lease(*this);
    sqlite3* db = lease.db();
    // One statement takes the use and reads the gift: no other writer can come
    // between the test and the decrement, in this process or another.
    Stmt q(db, "UPDATE gift_codes SET uses_left = uses_left - 1 WHERE code = ? AND uses_left > 0 "
               "RETURNING category, item, reason");
    q.bind(1, code);
    if (!q.step()) return std::nullopt;
    Gift g{q.integer(0), q.integer(1), q.text(2)};
    // Runs the statement to its end, so an error on finishing is thrown here. The gift is copied
    // first, since the row's columns are no longer valid after another step.
    while (q.step()) {
    }
    return g;
}

std::optional<int> SqliteStorage::usesLeft(const std::string& code) {
    Lease lease(*this);
    sqlite3* db = lease.db();
    Stmt q(db, "SELECT uses_left FROM gift_codes WHERE code = ?");
    q.bind(1, code);
    // No value means an unknown code and 0 a used-up one; redeem() does not tell the two apart.
    if (!q.step()) return std::nullopt;
    return q.integer(0);
}

} // namespace server
