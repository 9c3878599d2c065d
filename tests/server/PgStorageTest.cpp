// The PostgreSQL store: the same answers as the SQLite one, a gift code's
// uses counted exactly across stores (processes), and the executable on it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "server/PgStorage.h"
#include "tests/game/online/ServerProcess.h"
#include "tests/server/PgCluster.h"

namespace {
// Runs the PostgreSQL store against one real throw-away cluster: by direct calls, from many
// threads over two stores, and through the server executable. The cluster is built on the first
// call here and shared by the tests that follow, so their rows pile up in one database; each test
// keeps to its own gift code or device names. Where no cluster can be started the tests are
// skipped, not failed.
testsupport::PgCluster& cluster() {
    static testsupport::PgCluster c;
    return c;
}
// GTEST_SKIP returns from the function it stands in, so this belongs in the test body itself; in a
// helper it would only leave the helper.
#define NEED_POSTGRES()                                                                                                 \
    if (!cluster().ok()) GTEST_SKIP() << "no PostgreSQL here: " << cluster().why
} // namespace

TEST(PgStorage, AccountsTitleDataAndRemoteValues) {
    NEED_POSTGRES();
    server::PgStorage s(cluster().url);
    const auto id = s.login("pg-device", true);
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(s.login("pg-device", true), id);
    EXPECT_EQ(s.login("pg-device", false), id);
    EXPECT_EQ(s.login("pg-nobody", false), std::nullopt);
    s.setTitleData("DiscountPrice", "0.8");
    s.setTitleData("DiscountPrice", "0.7");
    const std::vector<std::string> keys{"DiscountPrice", "Missing"};
    // The second write replaced the first, and a listed key with no value is left out rather than
    // returned empty.
    EXPECT_EQ(s.titleData(&keys), (std::map<std::string, std::string>{{"DiscountPrice", "0.7"}}));
    s.setRemote("CServer", "T1");
    EXPECT_EQ(s.remoteValues().at("CServer"), "T1");
    s.removeRemote("CServer");
    EXPECT_FALSE(s.remoteValues().contains("CServer"));
    const std::string nasty = "x'); DROP TABLE players; --";
    EXPECT_TRUE(s.login(nasty, true).has_value());
    EXPECT_TRUE(s.login("pg-device", false).has_value());
}

TEST(PgStorage, AGiftCodeIsRedeemedExactlyItsUsesAcrossStores) {
    NEED_POSTGRES();
    server::PgStorage a(cluster().url);
    server::PgStorage b(cluster().url);
    a.addGiftCode("PG777", 100, server::Gift{-1, 50, "r"});
    std::atomic<int> got{0};
    std::vector<std::thread> threads;
    // 16 threads with 63 tries each make 1008 attempts on 100 uses, split evenly over the two
    // stores.
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&, t] {
            server::Storage& s = t % 2 == 0 ? static_cast<server::Storage&>(a) : b;
            for (int i = 0; i < 63; ++i)
                if (s.redeem("PG777")) ++got;
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(got.load(), 100);
    EXPECT_EQ(a.usesLeft("PG777"), 0);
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
        // Reached only when execl fails. _exit skips static destructors, so the child cannot stop
        // the cluster that the parent is still using.
        _exit(127);
    }
    // With the parent's write end closed, fgets sees end of file if the child dies before
    // printing, and port stays 0 for the check below.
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
    EXPECT_EQ(c.Post("/gifts", httplib::Params{{"email", "PG55"}})->body, "done\n-1\n300\npg gift\n---\n");
    EXPECT_EQ(c.Post("/gifts", httplib::Params{{"email", "PG55"}})->body, "none\n");
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    fclose(out);

    std::string text;
    EXPECT_EQ(online_test::runCommand(exe + " --postgres 'host=/nonexistent dbname=x'" + " admin show", &text), 1);
    EXPECT_NE(text.find("cannot reach the PostgreSQL database"), std::string::npos) << text;
}
