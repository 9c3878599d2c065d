/*
 * Keeps players, title data, remote values and gift codes in PostgreSQL. Each store method takes a
 * Lease, which borrows a connection from the free list or opens a new one, runs its statements
 * through it and gives it back on leaving the scope. Threads therefore do not share a connection
 * at the same moment; the mutex guards just the free list. Rules that must hold across several
 * server processes, such as one account per custom id or the count of a gift code, are left to
 * single SQL statements. Failed statements surface as std::runtime_error.
 */
#include "server/PgStorage.h"

#include <libpq-fe.h>

#include <random>
#include <stdexcept>

namespace server {

namespace {

// Makes 16 hex digits from one 64-bit random number, lowest four bits first: a value ending in 2F
// gives an id that starts with F2. The generator is thread_local, so threads need no lock. A
// repeated id would break the UNIQUE rule of player_id and make the insert throw.
std::string newPlayerId() {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    static const char* hex = "0123456789ABCDEF";
    std::string id;
    uint64_t v = rng();
    for (int i = 0; i < 16; ++i, v >>= 4) id += hex[v & 15];
    return id;
}

// A query's result, cleared when it goes out of scope.
class Rows final {
public:
    // Takes ownership of the result; copying is deleted because two owners would clear it twice.
    explicit Rows(PGresult* r) : m_r(r) {}
    ~Rows() { PQclear(m_r); }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    [[nodiscard]] int count() const { return PQntuples(m_r); }
    [[nodiscard]] std::string text(int row, int col) const { return PQgetvalue(m_r, row, col); }

private:
    PGresult* m_r;
};

} // namespace

class PgStorage::Connection final {
public:
    explicit Connection(const std::string& url) : conn(PQconnectdb(url.c_str())) {
        if (PQstatus(conn) != CONNECTION_OK) {
            // The message is copied before PQfinish frees the connection that holds it. The
            // destructor does not run when a constructor throws, so the connection must be closed
            // here.
            const std::string why = PQerrorMessage(conn);
            PQfinish(conn);
            throw std::runtime_error("cannot reach the PostgreSQL database: " + why);
        }
        // "relation already exists, skipping" and the like are not worth a line per start.
        PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    }
    ~Connection() { PQfinish(conn); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs a parameterised statement; throws with the database's message on failure.
    std::unique_ptr<Rows> run(const char* sql, const std::vector<std::string>& params) {
        // These pointers refer into params, which must stay unchanged until PQexecParams returns.
        std::vector<const char*> values;
        values.reserve(params.size());
        for (const auto& p : params) values.push_back(p.c_str());
        PGresult* r = PQexecParams(conn, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            const std::string why = PQresultErrorMessage(r);
            PQclear(r);
            // A broken connection is reconnected before it goes back to the free list, so a later
            // lease may find it working. The failed statement is not repeated; the caller still
            // gets the exception.
            if (PQstatus(conn) == CONNECTION_BAD) PQreset(conn);
            throw std::runtime_error("store: " + why);
        }
        return std::make_unique<Rows>(r);
    }

    PGconn* conn;
};

// Borrows a connection for one scope. The free list grows to the highest number of leases held at
// once and does not shrink: three overlapping calls leave three connections behind. The PgStorage
// must outlive its leases.
class PgStorage::Lease final {
public:
    explicit Lease(PgStorage& owner) : m_owner(owner) {
        {
            std::lock_guard lock(owner.m_mutex);
            if (!owner.m_free.empty()) {
                m_conn = std::move(owner.m_free.back());
                owner.m_free.pop_back();
            }
        }
        // Connecting happens outside the lock, so a slow connect does not hold up other threads.
        // If it throws, the destructor does not run and no empty pointer enters the free list.
        if (!m_conn) m_conn = std::make_unique<Connection>(owner.m_url);
    }
    ~Lease() {
        std::lock_guard lock(m_owner.m_mutex);
        m_owner.m_free.push_back(std::move(m_conn));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection* operator->() const { return m_conn.get(); }

private:
    PgStorage& m_owner;
    std::unique_ptr<Connection> m_conn;
};

PgStorage::PgStorage(std::string url) : m_url(std::move(url)) {
    Lease c(*this);
    // Two servers starting together must not race to make the tables.
    c->run("SELECT pg_advisory_lock(824201)", {});
    // The advisory lock belongs to the database session, so the unlock has to run on this same
    // lease. It is also released on failure, before the error goes on to the caller.
    try {
        c->run("CREATE TABLE IF NOT EXISTS players (custom_id TEXT PRIMARY KEY, player_id TEXT NOT NULL UNIQUE, "
               "created TIMESTAMPTZ NOT NULL DEFAULT now())", {});
        c->run("CREATE TABLE IF NOT EXISTS title_data (key TEXT PRIMARY KEY, value TEXT NOT NULL)", {});
        c->run("CREATE TABLE IF NOT EXISTS remote_values (key TEXT PRIMARY KEY, value TEXT NOT NULL)", {});
        c->run("CREATE TABLE IF NOT EXISTS gift_codes (code TEXT PRIMARY KEY, uses_left INTEGER NOT NULL CHECK (uses_left >= 0), "
               "category INTEGER NOT NULL, item INTEGER NOT NULL, reason TEXT NOT NULL)", {});
    } catch (...) {
        c->run("SELECT pg_advisory_unlock(824201)", {});
        throw;
    }
    c->run("SELECT pg_advisory_unlock(824201)", {});
}

// Defined here, where Connection is a complete type; the header only declares it, and destroying
// the unique_ptrs in m_free needs the full definition.
PgStorage::~PgStorage() = default;

std::optional<std::string> PgStorage::login(const std::string& customId, bool create) {
    Lease c(*this);
    if (create) {
        auto r = c->run("INSERT INTO players (custom_id, player_id) VALUES ($1, $2) ON CONFLICT (custom_id) DO NOTHING "
                        "RETURNING player_id",
                        {customId, newPlayerId()});
        // On a conflict DO NOTHING returns no row, and the select below then reads the existing
        // id. Two first logins with the same custom id thus get the same player id.
        if (r->count() == 1) return r->text(0, 0);
    }
    auto r = c->run("SELECT player_id FROM players WHERE custom_id = $1", {customId});
    if (r->count() == 0) return std::nullopt;
    return r->text(0, 0);
}

std::map<std::string, std::string> PgStorage::titleData(const std::vector<std::string>* keys) {
    Lease c(*this);
    std::map<std::string, std::string> out;
    if (keys == nullptr) {
        auto r = c->run("SELECT key, value FROM title_data", {});
        for (int i = 0; i < r->count(); ++i) out[r->text(i, 0)] = r->text(i, 1);
        return out;
    }
    // Keys that do not exist are left out of the answer. An empty list yields an empty map, unlike
    // a null pointer, which yields everything.
    for (const std::string& k : *keys) {
        auto r = c->run("SELECT value FROM title_data WHERE key = $1", {k});
        if (r->count() == 1) out[k] = r->text(0, 0);
    }
    return out;
}

void PgStorage::setTitleData(const std::string& key, const std::string& value) {
    Lease c(*this);
    c->run("INSERT INTO title_data (key, value) VALUES ($1, $2) ON CONFLICT (key) DO UPDATE SET value = EXCLUDED.value",
           {key, value});
}

void PgStorage::removeTitleData(const std::string& key) {
    Lease c(*this);
    c->run("DELETE FROM title_data WHERE key = $1", {key});
}

std::map<std::string, std::string> PgStorage::remoteValues() {
    Lease c(*this);
    std::map<std::string, std::string> out;
    auto r = c->run("SELECT key, value FROM remote_values", {});
    for (int i = 0; i < r->count(); ++i) out[r->text(i, 0)] = r->text(i, 1);
    return out;
}

void PgStorage::setRemote(const std::string& key, const std::string& value) {
    Lease c(*this);
    c->run("INSERT INTO remote_values (key, value) VALUES ($1, $2) ON CONFLICT (key) DO UPDATE SET value = EXCLUDED.value",
           {key, value});
}

void PgStorage::removeRemote(const std::string& key) {
    Lease c(*this);
    c->run("DELETE FROM remote_values WHERE key = $1", {key});
}

// Adding an existing code replaces its count and gift: with 3 uses left, adding it again with 5
// leaves 5, not 8. The numbers travel as text and the casts turn them into integers.
void PgStorage::addGiftCode(const std::string& code, int uses, const Gift& gift) {
    Lease c(*this);
    c->run("INSERT INTO gift_codes (code, uses_left, category, item, reason) VALUES ($1, $2::int, $3::int, $4::int, $5) "
           "ON CONFLICT (code) DO UPDATE SET uses_left = EXCLUDED.uses_left, category = EXCLUDED.category, "
           "item = EXCLUDED.item, reason = EXCLUDED.reason",
           {code, std::to_string(uses), std::to_string(gift.category), std::to_string(gift.item), gift.reason});
}

// Checks and takes one use in a single statement. With one use left, the first of two callers gets
// the gift and the second finds uses_left at 0, so no row matches. An unknown code gives the same
// nullopt.
std::optional<Gift> PgStorage::redeem(const std::string& code) {
    Lease c(*this);
    // The row is locked by the update: concurrent redemptions queue on it.
    auto r = c->run("UPDATE gift_codes SET uses_left = uses_left - 1 WHERE code = $1 AND uses_left > 0 "
                    "RETURNING category, item, reason",
                    {code});
    if (r->count() == 0) return std::nullopt;
    return Gift{std::stoi(r->text(0, 0)), std::stoi(r->text(0, 1)), r->text(0, 2)};
}

std::optional<int> PgStorage::usesLeft(const std::string& code) {
    Lease c(*this);
    auto r = c->run("SELECT uses_left FROM gift_codes WHERE code = $1", {code});
    // Nullopt means there is no such code; a used-up code keeps its row and gives 0.
    if (r->count() == 0) return std::nullopt;
    return std::stoi(r->text(0, 0));
}

} // namespace server
