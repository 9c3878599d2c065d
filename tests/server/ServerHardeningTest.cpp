// The executable facing hostile clients: slow ones, many ones, a kill in the
// middle of redemptions, TLS.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <thread>

#include "tests/game/online/ServerProcess.h"
#include "tests/server/PgCluster.h"
#include "tests/support/TempDir.h"

namespace {

int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

// 200 clients that send a header line now and then, and 100 that send a
// body two bytes at a time, hold a worker each; health checks meanwhile are
// answered within a client's 2 s patience.
TEST(ServerHardening, SlowClientsDelayNobodyElse) {
    testsupport::TempDir dir;
    online_test::ServerProcess server(SERVER_EXE, dir.path().string());
    ASSERT_GT(server.port, 0);
    std::vector<int> slow;
    for (int i = 0; i < 300; ++i) {
        const int fd = connectTo(server.port);
        ASSERT_GE(fd, 0);
        const std::string head = i < 200 ? "GET /healthz HTTP/1.1\r\n"
                                         : "POST /client/login HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n";
        (void)::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
        slow.push_back(fd);
    }
    std::atomic<bool> stop{false};
    std::thread dribble([&] {
        while (!stop) {
            for (size_t i = 0; i < slow.size(); ++i) {
                const char* more = i < 200 ? "X-Slow: 1\r\n" : "{ ";
                (void)::send(slow[i], more, std::strlen(more), MSG_NOSIGNAL | MSG_DONTWAIT);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    httplib::Client c("127.0.0.1", server.port);
    c.set_connection_timeout(2);
    c.set_read_timeout(2);
    int answered = 0;
    for (int i = 0; i < 10; ++i) {
        auto r = c.Get("/healthz");
        if (r && r->status == 200) ++answered;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    stop = true;
    dribble.join();
    for (int fd : slow) ::close(fd);
    EXPECT_EQ(answered, 10);
}

// Over the cap of connections at once, a new one is told so and closed, and
// the server serves again once the others are gone.
TEST(ServerHardening, ConnectionsOverTheCapAreTurnedAway) {
    testsupport::TempDir dir;
    online_test::ServerProcess server(SERVER_EXE, dir.path().string(), {}, {"--max-connections", "2"});
    const int a = connectTo(server.port), b = connectTo(server.port);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    // One answered request on each: both are held by the server now (waiting for the next).
    for (int fd : {a, b}) {
        const std::string get = "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n";
        (void)::send(fd, get.data(), get.size(), MSG_NOSIGNAL);
        char answer[512] = {};
        ASSERT_GT(::recv(fd, answer, sizeof answer - 1, 0), 0);
        EXPECT_EQ(std::string(answer).rfind("HTTP/1.1 200", 0), 0u) << answer;
    }
    const int c = connectTo(server.port);
    ASSERT_GE(c, 0);
    char buf[128] = {};
    const ssize_t n = ::recv(c, buf, sizeof buf - 1, 0);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(buf).rfind("HTTP/1.1 503", 0), 0u) << buf;
    ::close(a);
    ::close(b);
    ::close(c);
    httplib::Client client("127.0.0.1", server.port);
    int status = 0;
    for (int i = 0; i < 50 && status != 200; ++i) {
        auto r = client.Get("/healthz");
        status = r ? r->status : 0;
        if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(status, 200);
}

// A client that never finishes its head is cut off at the request deadline.
TEST(ServerHardening, ARequestHeadThatNeverEndsIsCutOff) {
    testsupport::TempDir dir;
    online_test::ServerProcess server(SERVER_EXE, dir.path().string(), {}, {"--request-seconds", "1"});
    const int fd = connectTo(server.port);
    ASSERT_GE(fd, 0);
    (void)::send(fd, "GET /healthz HTTP/1.1\r\n", 23, MSG_NOSIGNAL);
    // Keeps dribbling until the server closes: the loop ends by the deadline, not by its own count.
    bool closed = false;
    for (int i = 0; i < 100 && !closed; ++i) {
        if (::send(fd, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL) < 0) closed = true;
        char b[256];
        const ssize_t n = ::recv(fd, b, sizeof b, MSG_DONTWAIT);
        if (n == 0) closed = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::close(fd);
    EXPECT_TRUE(closed);
}

// Killed in the middle of redemptions, then started again: every retry with
// its request id gets the answer of a use the store took, and no use is
// taken without a record (nor a record without its use). On a folder, or on
// PostgreSQL (`pg`), where the database goes on with a statement whose
// server is gone.
void killDuringRedemptionsLosesNoAnswer(const std::string& data, const std::string& pg) {
    constexpr int kPlayers = 64;
    std::vector<std::string> tickets(kPlayers);
    const std::vector<std::string> unlimited{"--gift-rate", "0"};
    {
        online_test::ServerProcess server(SERVER_EXE, data, pg, unlimited);
        ASSERT_GT(server.port, 0);
        httplib::Client c("127.0.0.1", server.port);
        for (int p = 0; p < kPlayers; ++p) tickets[static_cast<size_t>(p)] = online_test::ticketFor(c, "kill-" + std::to_string(p));
        ASSERT_EQ(server.admin("add-gift-code K 1000 -1 7 r"), 0);
        std::atomic<int> sent{0};
        std::vector<std::thread> clients;
        for (int t = 0; t < 8; ++t)
            clients.emplace_back([&, t] {
                httplib::Client k("127.0.0.1", server.port);
                for (int p = t; p < kPlayers; p += 8) {
                    (void)k.Post("/gifts", httplib::Params{{"email", "K"}, {"ticket", tickets[static_cast<size_t>(p)]},
                                                           {"request", "req-" + std::to_string(p)}});
                    ++sent;
                }
            });
        while (sent.load() < kPlayers / 3) std::this_thread::yield();
        ::kill(server.pid, SIGKILL);
        for (auto& th : clients) th.join();
    }
    online_test::ServerProcess again(SERVER_EXE, data, pg, unlimited);
    ASSERT_GT(again.port, 0);
    httplib::Client c("127.0.0.1", again.port);
    const std::string where = pg.empty() ? " --data " + data : " --postgres '" + pg + "'";
    std::string left;
    ASSERT_EQ(online_test::runCommand(std::string(SERVER_EXE) + where + " admin gift-code-uses K", &left), 0);
    const int taken = 1000 - std::stoi(left);
    int done = 0;
    for (int p = 0; p < kPlayers; ++p) {
        auto r = c.Post("/gifts", httplib::Params{{"email", "K"}, {"ticket", tickets[static_cast<size_t>(p)]},
                                                  {"request", "req-" + std::to_string(p)}});
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200);
        if (r->body == "done\n-1\n7\nr\n---\n") ++done;
    }
    // Every retry is now paid (those lost by the kill take their use now), each exactly once.
    EXPECT_EQ(done, kPlayers);
    ASSERT_EQ(online_test::runCommand(std::string(SERVER_EXE) + where + " admin gift-code-uses K", &left), 0);
    EXPECT_EQ(std::stoi(left), 1000 - kPlayers);
    EXPECT_LE(taken, kPlayers);
    std::string records;
    ASSERT_EQ(online_test::runCommand(std::string(SERVER_EXE) + where + " admin gift-code-redemptions K", &records), 0);
    int recorded = 0;
    for (size_t at = records.find("\treq-"); at != std::string::npos; at = records.find("\treq-", at + 1)) ++recorded;
    EXPECT_EQ(recorded, kPlayers) << records;
}

TEST(ServerHardening, AKillDuringRedemptionsLosesNoAnswer) {
    testsupport::TempDir dir;
    killDuringRedemptionsLosesNoAnswer(dir.path().string(), {});
}

TEST(ServerHardening, AKillDuringRedemptionsOnPostgresLosesNoAnswer) {
    testsupport::PgCluster pg;
    if (!pg.installed()) GTEST_SKIP() << "no PostgreSQL here: " << pg.why;
    ASSERT_TRUE(pg.ok()) << "the test cluster did not start: " << pg.why;
    killDuringRedemptionsLosesNoAnswer({}, pg.url);
}

TEST(ServerHardening, InvalidTextAndEnvironmentSettings) {
    testsupport::TempDir dir;
    online_test::ServerProcess server(SERVER_EXE, dir.path().string());
    httplib::Client c("127.0.0.1", server.port);
    for (const char* path : {"/%FF", "/%C0%AF", "/gifts%00", "/%ED%A0%80"}) {
        auto r = c.Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 400) << path;
    }
    EXPECT_EQ(c.Get("/healthz")->status, 200);

    std::string out;
    EXPECT_EQ(online_test::runCommand("BAZARCHEH_GIFT_RATE=lots " + std::string(SERVER_EXE) + " --data " + dir.path().string(), &out), 2);
    EXPECT_NE(out.find("BAZARCHEH_GIFT_RATE"), std::string::npos) << out;
    // A setting from the environment, the command line over it.
    EXPECT_EQ(online_test::runCommand("BAZARCHEH_PORT=99999 " + std::string(SERVER_EXE) + " --port 1 --help", &out), 2);
    EXPECT_EQ(online_test::runCommand("BAZARCHEH_GIFT_RATE=lots " + std::string(SERVER_EXE) + " --gift-rate 5 --help", &out), 2);
}

TEST(ServerHardening, ServesHttpsWithACertificateAndKey) {
    testsupport::TempDir dir;
    const std::string d = dir.path().string();
    if (online_test::runCommand("openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=localhost -days 1 -keyout " + d +
                                "/key.pem -out " + d + "/cert.pem") != 0)
        GTEST_SKIP() << "the openssl command is not installed";
    online_test::ServerProcess server(SERVER_EXE, d, {}, {"--tls-cert", d + "/cert.pem", "--tls-key", d + "/key.pem"});
    ASSERT_GT(server.port, 0);
    httplib::SSLClient c("127.0.0.1", server.port);
    c.enable_server_certificate_verification(false);
    auto r = c.Get("/healthz");
    ASSERT_TRUE(r) << httplib::to_string(r.error());
    EXPECT_EQ(r->status, 200);
    // Plain HTTP on the TLS port gets no answer, and the server goes on.
    httplib::Client plain("127.0.0.1", server.port);
    plain.set_read_timeout(2);
    EXPECT_FALSE(plain.Get("/healthz") && plain.Get("/healthz")->status == 200);
    EXPECT_EQ(c.Get("/healthz")->status, 200);
}
