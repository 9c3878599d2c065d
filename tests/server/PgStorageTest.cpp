// The executable on PostgreSQL (the store's answers are in StoreContractTest.cpp).
#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>

#include <atomic>
#include <thread>

#include "server/PgStorage.h"
#include "tests/game/online/ServerProcess.h"
#include "tests/server/PgCluster.h"

namespace {
// The static starts one cluster on the first call and keeps it until the process exits. Tests in
// the same process share its data, so they use device names and codes of their own.
testsupport::PgCluster& cluster() {
    static testsupport::PgCluster c;
    return c;
}
// Skipped where PostgreSQL is not installed; failed where it is but its cluster did not start.
#define NEED_POSTGRES()                                                                                                 \
    if (!cluster().installed()) GTEST_SKIP() << "no PostgreSQL here: " << cluster().why;                               \
    ASSERT_TRUE(cluster().ok()) << "the test cluster did not start: " << cluster().why
} // namespace

// The database dropped the store's connections (a restart, an idle cut by a
// proxy): the next call opens a fresh one and is answered, not refused.
TEST(PgStorage, AStaleConnectionIsRetriedOnAFreshOne) {
    // Has to stand in the test body itself: the skip and the assertion both work by returning from
    // the enclosing function.
    NEED_POSTGRES();
    server::PgStorage s(cluster().url);
    const auto id = s.login("stale-device", true);
    ASSERT_TRUE(id.has_value());
    PGconn* admin = PQconnectdb(cluster().url.c_str());
    ASSERT_EQ(PQstatus(admin), CONNECTION_OK);
    // Ends the other sessions on this database, the store's included, but spares its own backend
    // so that the query can finish.
    PQclear(PQexec(admin, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                          "WHERE pid <> pg_backend_pid() AND datname = current_database()"));
    PQfinish(admin);
    // `id` is known to hold a value, so a refused login, which gives an empty optional, cannot
    // compare equal.
    EXPECT_EQ(s.login("stale-device", false), id);
}

TEST(PgStorage, TheServerAndItsAdminCommandOnPostgres) {
    NEED_POSTGRES();
    const std::string exe = SERVER_EXE;
    // The connection string contains spaces, so the shell needs it in quotes. The execl call below
    // passes it without a shell and needs none.
    const std::string pg = " --postgres '" + cluster().url + "'";
    // The code has a single use, which is why player a receives the gift below and player b gets
    // "none".
    ASSERT_EQ(online_test::runCommand(exe + pg + " admin add-gift-code PG55 1 -1 300 'pg gift'"), 0);
    // The server process on the same database.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        execl(SERVER_EXE, SERVER_EXE, "--port", "0", "--quiet", "--postgres", cluster().url.c_str(), static_cast<char*>(nullptr));
        // _exit skips static destructors. A plain exit in the forked child would destroy its copy
        // of the cluster object, and so stop the parent's PostgreSQL and remove its folder.
        _exit(127);
    }
    // With the parent's write end closed, fgets sees the end of the pipe if the child dies early;
    // left open, it would wait forever.
    close(fds[1]);
    FILE* out = fdopen(fds[0], "r");
    char line[256] = {};
    int port = 0;
    if (fgets(line, sizeof line, out) != nullptr) {
        const std::string l = line;
        // The port follows the last colon, and stoi stops at the newline: a line ending in
        // ":41234" gives 41234.
        port = std::stoi(l.substr(l.rfind(':') + 1));
    }
    ASSERT_GT(port, 0);
    httplib::Client c("127.0.0.1", port);
    const std::string a = online_test::ticketFor(c, "pg-a"), b = online_test::ticketFor(c, "pg-b");
    EXPECT_EQ(c.Post("/gifts", httplib::Params{{"email", "PG55"}, {"ticket", a}})->body, "done\n-1\n300\npg gift\n---\n");
    EXPECT_EQ(c.Post("/gifts", httplib::Params{{"email", "PG55"}, {"ticket", b}})->body, "none\n");
    EXPECT_EQ(c.Get("/healthz")->status, 200);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    fclose(out);

    std::string text;
    EXPECT_EQ(online_test::runCommand(exe + " --postgres 'host=/nonexistent dbname=x'" + " admin show", &text), 1);
    EXPECT_NE(text.find("cannot reach the PostgreSQL database"), std::string::npos) << text;
}

// A database of the layout before a code's uses had rows of their own: its
// codes keep their uses and gifts, and its records their answers.
TEST(PgStorage, ADatabaseOfTheEarlierLayoutKeepsItsCodesAndRecords) {
    NEED_POSTGRES();
    PGconn* admin = PQconnectdb(cluster().url.c_str());
    ASSERT_EQ(PQstatus(admin), CONNECTION_OK);
    // PostgreSQL refuses CREATE DATABASE inside a transaction block, so it is sent as a command of
    // its own.
    PQclear(PQexec(admin, "CREATE DATABASE earlier_layout"));
    PQfinish(admin);
    // The URL already names a dbname; libpq takes the last value when a keyword is repeated.
    const std::string url = cluster().url + " dbname=earlier_layout";
    PGconn* old = PQconnectdb(url.c_str());
    ASSERT_EQ(PQstatus(old), CONNECTION_OK);
    // PQexec runs the whole string as one transaction, stops at the first error and returns the
    // last result, so the single status check covers all the statements.
    PGresult* made = PQexec(
        old,
        "CREATE TABLE schema_version (version INTEGER NOT NULL); INSERT INTO schema_version VALUES (2);"
        "CREATE TABLE players (custom_id TEXT PRIMARY KEY, player_id TEXT NOT NULL UNIQUE, created TIMESTAMPTZ NOT NULL DEFAULT now());"
        "CREATE TABLE title_data (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "CREATE TABLE remote_values (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "CREATE TABLE gift_codes (code TEXT PRIMARY KEY, uses_left INTEGER NOT NULL CHECK (uses_left >= 0), "
        "category INTEGER NOT NULL, item INTEGER NOT NULL, reason TEXT NOT NULL);"
        "CREATE TABLE redemptions (code TEXT NOT NULL, player_id TEXT NOT NULL, request_id TEXT NOT NULL, "
        "category INTEGER NOT NULL, item INTEGER NOT NULL, reason TEXT NOT NULL, at TIMESTAMPTZ NOT NULL DEFAULT now(), "
        "PRIMARY KEY (code, player_id), UNIQUE (player_id, request_id));"
        "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "INSERT INTO gift_codes VALUES ('OLD', 37, -1, 12, 'old'), ('GONE', 0, -1, 5, 'gone');"
        "INSERT INTO redemptions (code, player_id, request_id, category, item, reason) VALUES ('OLD', 'P1', 'q1', -1, 12, 'old');");
    ASSERT_EQ(PQresultStatus(made), PGRES_COMMAND_OK) << PQresultErrorMessage(made);
    PQclear(made);
    PQfinish(old);

    server::PgStorage s(url);
    // The tables were made as version 2 and no upgrade is called here: opening the store has to
    // bring them to 3.
    EXPECT_EQ(s.schemaVersion(), 3);
    EXPECT_EQ(s.usesLeft("OLD"), 37);
    EXPECT_EQ(s.usesLeft("GONE"), 0);
    const server::Gift gift{-1, 12, "old"};
    EXPECT_EQ(s.redeem("OLD", "P1", "q1"), gift); // the retry of a redemption made before
    // The same player with a new request id is a second redemption, not a retry, and is refused.
    EXPECT_EQ(s.redeem("OLD", "P1", "q2"), std::nullopt);
    EXPECT_EQ(s.redeem("GONE", "P2", "g"), std::nullopt);
    EXPECT_EQ(s.redeem("OLD", "P2", "x"), gift);
    // 37 - 1 = 36: only P2's redemption takes a use. The retry and the refused request leave the
    // count alone.
    EXPECT_EQ(s.usesLeft("OLD"), 36);
    const auto codes = s.giftCodes();
    ASSERT_EQ(codes.size(), 2u);
    // GONE comes first although OLD was inserted first, so codes[1] below is OLD.
    EXPECT_EQ(codes[0].code, "GONE");
    EXPECT_EQ(codes[1].usesLeft, 36);
    EXPECT_EQ(codes[1].gift, gift);
}
