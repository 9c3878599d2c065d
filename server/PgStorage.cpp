#include "server/PgStorage.h"

#include <libpq-fe.h>

#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "server/Ticket.h"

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
            const std::string why = PQerrorMessage(conn);
            PQfinish(conn);
            throw StoreError("cannot reach the PostgreSQL database: " + why);
        }
        // "relation already exists, skipping" and the like are not worth a line per start.
        PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    }
    ~Connection() { PQfinish(conn); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs a parameterised statement; throws StoreError with the database's
    // message on failure. A connection found dead (the database restarted, a
    // proxy dropped it while idle) is opened again and the statement sent once
    // more when `retry` is set: only for statements outside a transaction.
    // `kept` statements are parsed and planned once per connection and run by
    // name after; a reset connection has none, so they are made again.
    std::unique_ptr<Rows> run(const char* sql, const std::vector<std::string>& params, bool retry = true, bool kept = false) {
        std::vector<const char*> values;
        values.reserve(params.size());
        for (const auto& p : params) values.push_back(p.c_str());
        for (int attempt = 0;; ++attempt) {
            PGresult* r = nullptr;
            if (kept) {
                auto it = m_prepared.find(sql);
                if (it == m_prepared.end()) {
                    const std::string name = "k" + std::to_string(m_prepared.size());
                    PGresult* made = PQprepare(conn, name.c_str(), sql, static_cast<int>(values.size()), nullptr);
                    if (PQresultStatus(made) == PGRES_COMMAND_OK) it = m_prepared.emplace(sql, name).first;
                    PQclear(made);
                }
                r = it != m_prepared.end()
                        ? PQexecPrepared(conn, it->second.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0)
                        : PQexecParams(conn, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
            } else {
                r = PQexecParams(conn, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
            }
            const ExecStatusType st = PQresultStatus(r);
            if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) return std::make_unique<Rows>(r);
            const std::string why = PQresultErrorMessage(r) != nullptr ? PQresultErrorMessage(r) : "";
            PQclear(r);
            if (PQstatus(conn) == CONNECTION_BAD) {
                PQreset(conn);
                m_prepared.clear();
                if (retry && attempt == 0 && PQstatus(conn) == CONNECTION_OK) continue;
            }
            throw StoreError("store: " + (why.empty() ? std::string(PQerrorMessage(conn)) : why));
        }
    }

    PGconn* conn;

private:
    // Statement text (a literal) to its prepared name on this connection.
    std::unordered_map<const char*, std::string> m_prepared;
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

namespace {
// The schema, one numbered step after another (see SqliteStorage.cpp).
const char* const kMigrations[] = {
    "CREATE TABLE IF NOT EXISTS players (custom_id TEXT PRIMARY KEY, player_id TEXT NOT NULL UNIQUE, "
    "created TIMESTAMPTZ NOT NULL DEFAULT now());"
    "CREATE TABLE IF NOT EXISTS title_data (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS remote_values (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS gift_codes (code TEXT PRIMARY KEY, uses_left INTEGER NOT NULL CHECK (uses_left >= 0), "
    "category INTEGER NOT NULL, item INTEGER NOT NULL, reason TEXT NOT NULL);",
    "CREATE TABLE redemptions (code TEXT NOT NULL, player_id TEXT NOT NULL, request_id TEXT NOT NULL, "
    "category INTEGER NOT NULL, item INTEGER NOT NULL, reason TEXT NOT NULL, at TIMESTAMPTZ NOT NULL DEFAULT now(), "
    "PRIMARY KEY (code, player_id), UNIQUE (player_id, request_id));"
    "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);",
    // 3: a code's uses spread over eight rows of their own, so that
    // redemptions of one code queue on several rows instead of one; and a
    // redemption as one call made of steps in a set order (see redeem()).
    "CREATE TABLE gift_code_uses (code TEXT NOT NULL, slot INTEGER NOT NULL, "
    "uses_left INTEGER NOT NULL CHECK (uses_left >= 0), PRIMARY KEY (code, slot));"
    "INSERT INTO gift_code_uses (code, slot, uses_left) SELECT g.code, s, g.uses_left / 8 + (s < g.uses_left % 8)::int "
    "  FROM gift_codes g, generate_series(0, 7) s;"
    "ALTER TABLE gift_codes DROP COLUMN uses_left;"
    "CREATE FUNCTION redeem_gift(p_code TEXT, p_player TEXT, p_request TEXT) "
    "RETURNS TABLE (g_category INTEGER, g_item INTEGER, g_reason TEXT) LANGUAGE plpgsql AS $$ "
    "DECLARE first INTEGER := floor(random() * 8); "
    "BEGIN "
    "  INSERT INTO redemptions AS r (code, player_id, request_id, category, item, reason) "
    "    SELECT p_code, p_player, p_request, c.category, c.item, c.reason FROM gift_codes c "
    "    WHERE c.code = p_code AND EXISTS (SELECT 1 FROM gift_code_uses u WHERE u.code = p_code AND u.uses_left > 0) "
    "    ON CONFLICT DO NOTHING RETURNING r.category, r.item, r.reason INTO g_category, g_item, g_reason; "
    "  IF NOT FOUND THEN "
    "    RETURN QUERY SELECT r.category, r.item, r.reason FROM redemptions r "
    "      WHERE r.player_id = p_player AND r.request_id = p_request; "
    "    RETURN; "
    "  END IF; "
    "  FOR i IN 0..7 LOOP "
    "    UPDATE gift_code_uses SET uses_left = uses_left - 1 "
    "      WHERE code = p_code AND slot = (first + i) % 8 AND uses_left > 0; "
    "    IF FOUND THEN RETURN NEXT; RETURN; END IF; "
    "  END LOOP; "
    "  DELETE FROM redemptions WHERE code = p_code AND player_id = p_player; "
    "END $$;",
};
} // namespace

PgStorage::PgStorage(std::string url) : m_url(std::move(url)) {
    Lease c(*this);
    // Two servers starting together must not race to change the schema.
    c->run("SELECT pg_advisory_lock(824201)", {});
    try {
        c->run("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)", {});
        auto r = c->run("SELECT version FROM schema_version", {});
        int version = r->count() > 0 ? std::stoi(r->text(0, 0)) : 0;
        if (r->count() == 0) c->run("INSERT INTO schema_version (version) VALUES (0)", {});
        const int known = static_cast<int>(std::size(kMigrations));
        if (version > known)
            throw StoreError("the database has schema version " + std::to_string(version) + ", newer than this server knows (" +
                             std::to_string(known) + ")");
        for (int v = version; v < known; ++v) {
            c->run("BEGIN", {}, false);
            try {
                // A step of several statements: sent as one simple query.
                PGresult* step = PQexec(c->conn, kMigrations[v]);
                const bool ok = PQresultStatus(step) == PGRES_COMMAND_OK;
                const std::string why = PQresultErrorMessage(step);
                PQclear(step);
                if (!ok) throw StoreError("store: schema step " + std::to_string(v + 1) + ": " + why);
                c->run("UPDATE schema_version SET version = $1::int", {std::to_string(v + 1)}, false);
                c->run("COMMIT", {}, false);
            } catch (...) {
                PQclear(PQexec(c->conn, "ROLLBACK"));
                throw;
            }
        }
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
    requireCleanText(customId, "customId");
    Lease c(*this);
    if (create) {
        auto r = c->run("INSERT INTO players (custom_id, player_id) VALUES ($1, $2) ON CONFLICT (custom_id) DO NOTHING "
                        "RETURNING player_id",
                        {customId, newPlayerId()}, true, true);
        if (r->count() == 1) return r->text(0, 0);
    }
    auto r = c->run("SELECT player_id FROM players WHERE custom_id = $1", {customId}, true, true);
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
    for (const std::string& k : *keys) requireCleanText(k, "key");
    for (const std::string& k : *keys) {
        auto r = c->run("SELECT value FROM title_data WHERE key = $1", {k});
        if (r->count() == 1) out[k] = r->text(0, 0);
    }
    return out;
}

void PgStorage::setTitleData(const std::string& key, const std::string& value) {
    requireCleanText(key, "key");
    requireCleanText(value, "value");
    Lease c(*this);
    c->run("INSERT INTO title_data (key, value) VALUES ($1, $2) ON CONFLICT (key) DO UPDATE SET value = EXCLUDED.value",
           {key, value});
}

void PgStorage::removeTitleData(const std::string& key) {
    requireCleanText(key, "key");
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
    requireCleanText(key, "key");
    requireCleanText(value, "value");
    Lease c(*this);
    c->run("INSERT INTO remote_values (key, value) VALUES ($1, $2) ON CONFLICT (key) DO UPDATE SET value = EXCLUDED.value",
           {key, value});
}

void PgStorage::removeRemote(const std::string& key) {
    requireCleanText(key, "key");
    Lease c(*this);
    c->run("DELETE FROM remote_values WHERE key = $1", {key});
}

void PgStorage::addGiftCode(const std::string& code, int uses, const Gift& gift) {
    requireCleanText(code, "code");
    requireCleanText(gift.reason, "gift.reason");
    Lease c(*this);
    // The gift and all its use rows in one statement, so a redemption sees the old code or the new one.
    c->run("WITH g AS (INSERT INTO gift_codes (code, category, item, reason) VALUES ($1, $3::int, $4::int, $5) "
           "  ON CONFLICT (code) DO UPDATE SET category = EXCLUDED.category, item = EXCLUDED.item, reason = EXCLUDED.reason) "
           "INSERT INTO gift_code_uses (code, slot, uses_left) "
           "  SELECT $1, s, $2::int / 8 + (s < $2::int % 8)::int FROM generate_series(0, 7) s "
           "ON CONFLICT (code, slot) DO UPDATE SET uses_left = EXCLUDED.uses_left",
           {code, std::to_string(uses), std::to_string(gift.category), std::to_string(gift.item), gift.reason});
}

std::optional<Gift> PgStorage::redeem(const std::string& code, const std::string& playerId, const std::string& requestId) {
    requireCleanText(code, "code");
    requireCleanText(playerId, "playerId");
    requireCleanText(requestId, "requestId");
    Lease c(*this);
    // redeem_gift (schema step 3) runs in one transaction of its own, in one
    // round trip, as steps in this order:
    //  1. The record is written, with the code's gift, unless the code is
    //     unknown or seen used up, or the player has a record of this code or
    //     of this request id (ON CONFLICT DO NOTHING, on either key). Written
    //     nothing: the answer is that of the player's record with this
    //     request id (this request again, or a twin of it that has just
    //     written its record), else none.
    //  2. Only then is a use taken from one of the code's use rows, starting
    //     at a random one, each under its row lock. None left in any: the
    //     record goes again (no one else ever saw it) and the answer is none.
    // Why nothing pays twice:
    //  - A use is taken only by a call whose own record went in, in the same
    //    transaction: a kill anywhere loses both or keeps both, and a retry
    //    then finds the record.
    //  - The record's keys, (code, player) and (player, request id), stand for
    //    "once per player and code" and "once per request". A call that meets
    //    an uncommitted record of the same key waits for its transaction and
    //    writes nothing if that record is kept, so at most one call per key
    //    gets past step 1.
    //  - A use row's count is read again under its lock (uses_left > 0), and
    //    the table checks that it never falls below 0; the rows together hold
    //    the code's uses, so no more are paid. A row is passed over only when
    //    it holds none, and uses only ever go down (but for addGiftCode), so
    //    "none" means the code is used up.
    // Why it is quick: the record is written before any queue, and a use row
    // is held only for its UPDATE and the commit; a code's redemptions spread
    // over its rows. It cannot deadlock: a call waits for a record key first,
    // then for one use row at a time, and once it holds one waits for nothing.
    // A dead connection may be retried: the retry is this request again.
    auto r = c->run("SELECT g_category, g_item, g_reason FROM redeem_gift($1, $2, $3)", {code, playerId, requestId}, true, true);
    if (r->count() == 0) return std::nullopt;
    return Gift{std::stoi(r->text(0, 0)), std::stoi(r->text(0, 1)), r->text(0, 2)};
}

std::optional<int> PgStorage::usesLeft(const std::string& code) {
    requireCleanText(code, "code");
    Lease c(*this);
    auto r = c->run("SELECT (SELECT coalesce(sum(u.uses_left), 0) FROM gift_code_uses u WHERE u.code = g.code) FROM gift_codes g "
                    "WHERE g.code = $1",
                    {code});
    if (r->count() == 0) return std::nullopt;
    return std::stoi(r->text(0, 0));
}

std::vector<GiftCodeInfo> PgStorage::giftCodes() {
    Lease c(*this);
    std::vector<GiftCodeInfo> out;
    auto r = c->run("SELECT g.code, (SELECT coalesce(sum(u.uses_left), 0) FROM gift_code_uses u WHERE u.code = g.code), "
                    "g.category, g.item, g.reason FROM gift_codes g ORDER BY g.code",
                    {});
    for (int i = 0; i < r->count(); ++i)
        out.push_back({r->text(i, 0), std::stoi(r->text(i, 1)), Gift{std::stoi(r->text(i, 2)), std::stoi(r->text(i, 3)), r->text(i, 4)}});
    return out;
}

std::vector<RedemptionInfo> PgStorage::redemptions(const std::string& code) {
    requireCleanText(code, "code");
    Lease c(*this);
    std::vector<RedemptionInfo> out;
    auto r = c->run("SELECT player_id, request_id, extract(epoch FROM at)::bigint FROM redemptions WHERE code = $1 "
                    "ORDER BY at, player_id",
                    {code});
    for (int i = 0; i < r->count(); ++i) out.push_back({r->text(i, 0), r->text(i, 1), std::stoll(r->text(i, 2))});
    return out;
}

std::string PgStorage::sessionSecret() {
    Lease c(*this);
    // Every server on the database signs with the one secret; the first to ask makes it.
    c->run("INSERT INTO settings (key, value) VALUES ('session_secret', $1) ON CONFLICT (key) DO NOTHING", {newSecret()});
    auto r = c->run("SELECT value FROM settings WHERE key = 'session_secret'", {});
    if (r->count() != 1) throw StoreError("store: the session secret is missing");
    return r->text(0, 0);
}

void PgStorage::rotateSessionSecret() {
    Lease c(*this);
    c->run("INSERT INTO settings (key, value) VALUES ('session_secret', $1) ON CONFLICT (key) DO UPDATE SET value = EXCLUDED.value",
           {newSecret()});
}

std::optional<std::string> PgStorage::setting(const std::string& key) {
    requireCleanText(key, "key");
    Lease c(*this);
    auto r = c->run("SELECT value FROM settings WHERE key = $1", {key});
    if (r->count() == 0) return std::nullopt;
    return r->text(0, 0);
}

void PgStorage::setSetting(const std::string& key, const std::string& value) {
    requireCleanText(key, "key");
    requireCleanText(value, "value");
    Lease c(*this);
    c->run("INSERT INTO settings (key, value) VALUES ($1, $2) ON CONFLICT (key) DO UPDATE SET value = EXCLUDED.value", {key, value});
}

int PgStorage::schemaVersion() {
    Lease c(*this);
    auto r = c->run("SELECT version FROM schema_version", {});
    return r->count() > 0 ? std::stoi(r->text(0, 0)) : 0;
}

void PgStorage::ping() {
    Lease c(*this);
    c->run("SELECT 1", {});
}

} // namespace server
