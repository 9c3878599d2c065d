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
    NEED_POSTGRES();
    server::PgStorage s(cluster().url);
    const auto id = s.login("stale-device", true);
    ASSERT_TRUE(id.has_value());
    PGconn* admin = PQconnectdb(cluster().url.c_str());
    ASSERT_EQ(PQstatus(admin), CONNECTION_OK);
    PQclear(PQexec(admin, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                          "WHERE pid <> pg_backend_pid() AND datname = current_database()"));
    PQfinish(admin);
    EXPECT_EQ(s.login("stale-device", false), id);
}

TEST(PgStorage, TheServerAndItsAdminCommandOnPostgres) {
    NEED_POSTGRES();
    const std::string exe = SERVER_EXE;
    const std::string pg = " --postgres '" + cluster().url + "'";
    ASSERT_EQ(online_test::runCommand(exe + pg + " admin add-gift-code PG55 1 -1 300 'pg gift'"), 0);
    // The server process on the same database.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        execl(SERVER_EXE, SERVER_EXE, "--port", "0", "--quiet", "--postgres", cluster().url.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    FILE* out = fdopen(fds[0], "r");
    char line[256] = {};
    int port = 0;
    if (fgets(line, sizeof line, out) != nullptr) {
        const std::string l = line;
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
