// bench_server [LOGINS] [CLIENTS]: starts the reference back-end on loopback
// (one process, then two on one data folder), makes LOGINS new accounts from
// CLIENTS keep-alive connections spread over the processes and prints logins
// per second with p50/p99 latency; then a gift code with 100 uses is hit by
// 1,000 concurrent redemptions (by 1,000 players) across two processes and
// must be redeemed exactly 100 times (exit status 1 otherwise). Redemptions
// per second: every player of LOGINS redeems one code once.
// BENCH_SERVER_EXE=PATH runs another build's server instead of this build's,
// so that two builds can be measured in turns under the same load.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/online/ServerProcess.h"
#include "tests/server/PgCluster.h"

using Clock = std::chrono::steady_clock;
using online_test::ServerProcess;

namespace {

// The zeros stand for a run without samples; failures counts requests with no reply or a status
// other than 200.
struct Result {
    double perSecond = 0;
    double p50ms = 0;
    double p99ms = 0;
    int failures = 0;
};

// Requests a second over the run and the latency percentiles of every client's requests together.
Result summary(const std::vector<std::vector<double>>& lat, double secs, int failures) {
    std::vector<double> all;
    for (const auto& l : lat) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    Result r;
    r.perSecond = static_cast<double>(all.size()) / secs;
    r.p50ms = all.empty() ? 0 : all[all.size() / 2];
    r.p99ms = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
    r.failures = failures;
    return r;
}

Result logins(const std::vector<int>& ports, int total, int clients, const std::string& prefix) {
    std::vector<std::vector<double>> lat(static_cast<size_t>(clients));
    std::atomic<int> next{0};
    std::atomic<int> failures{0};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", ports[static_cast<size_t>(c) % ports.size()]);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            for (int i = next++; i < total; i = next++) {
                const std::string body = R"({"title_id":"BENCH","custom_id":")" + prefix + std::to_string(i) +
                                         R"(","create_account":true})";
                const auto t0 = Clock::now();
                auto r = client.Post("/client/login", body, "application/json");
                lat[static_cast<size_t>(c)].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (!r || r->status != 200) ++failures;
            }
        });
    }
    for (auto& t : threads) t.join();
    return summary(lat, std::chrono::duration<double>(Clock::now() - start).count(), failures.load());
}

// Session tickets of `count` new players (logged in over `port`).
std::vector<std::string> tickets(int port, int count, const std::string& prefix) {
    std::vector<std::string> out(static_cast<size_t>(count));
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t)
        threads.emplace_back([&] {
            httplib::Client c("127.0.0.1", port);
            for (int i = next++; i < count; i = next++) out[static_cast<size_t>(i)] = online_test::ticketFor(c, prefix + std::to_string(i));
        });
    for (auto& th : threads) th.join();
    return out;
}

// 1,000 redemptions of a code with 100 uses from 50 clients, by 1,000
// players, across both processes at once: how many were paid (-1 when a
// request failed).
int race(int portA, int portB, const std::string& code, const std::vector<std::string>& players) {
    std::atomic<int> done{0}, failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 50; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", t % 2 == 0 ? portA : portB);
            for (int i = 0; i < 20; ++i) {
                auto res = client.Post("/gifts", httplib::Params{{"email", code}, {"ticket", players[static_cast<size_t>(t * 20 + i)]}});
                if (!res || res->status != 200) {
                    ++failed;
                } else if (res->body.rfind("done", 0) == 0) {
                    ++done;
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    if (failed.load() != 0) std::printf("%d redemptions failed at the transport\n", failed.load());
    return failed.load() != 0 ? -1 : done.load();
}

// Every player of `players` redeems `code` once, from `clients` keep-alive connections.
Result redemptions(const std::vector<int>& ports, const std::string& code, const std::vector<std::string>& players, int clients) {
    std::vector<std::vector<double>> lat(static_cast<size_t>(clients));
    std::atomic<int> next{0};
    std::atomic<int> failures{0};
    const int total = static_cast<int>(players.size());
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", ports[static_cast<size_t>(c) % ports.size()]);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            for (int i = next++; i < total; i = next++) {
                const auto t0 = Clock::now();
                auto r = client.Post("/gifts", httplib::Params{{"email", code}, {"ticket", players[static_cast<size_t>(i)]},
                                                               {"request", "b" + std::to_string(i)}});
                lat[static_cast<size_t>(c)].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (!r || r->status != 200 || r->body.rfind("done", 0) != 0) ++failures;
            }
        });
    }
    for (auto& t : threads) t.join();
    return summary(lat, std::chrono::duration<double>(Clock::now() - start).count(), failures.load());
}

} // namespace

int main(int argc, char** argv) {
    const int total = argc > 1 ? std::clamp(std::atoi(argv[1]), 100, 200000) : 5000;
    const int clients = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 256) : 16;
    const char* other = std::getenv("BENCH_SERVER_EXE");
    const std::string exe = other != nullptr && *other != '\0' ? other : SERVER_EXE;
    const auto dir = std::filesystem::temp_directory_path() / ("bench_server_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    int rc = 0;
    std::printf("%-22s %10s %9s %9s %8s\n", "storage, processes", "logins/s", "p50 ms", "p99 ms", "failed");
    // The rate limit is for guessers, not for a benchmark's one address.
    const std::vector<std::string> unlimited{"--gift-rate", "0"};
    auto row = [](const char* what, const Result& r) {
        std::printf("%-22s %10.0f %9.2f %9.2f %8d\n", what, r.perSecond, r.p50ms, r.p99ms, r.failures);
    };
    {
        ServerProcess one(exe, (dir / "one").string(), {}, unlimited);
        row("SQLite, 1 (new)", logins({one.port}, total, clients, "a"));
        row("SQLite, 1 (existing)", logins({one.port}, total, clients, "a"));
        const std::vector<std::string> players = tickets(one.port, total, "r");
        one.admin("add-gift-code MANY 1000000 -1 10 bench");
        row("SQLite, 1 redemptions", redemptions({one.port}, "MANY", players, clients));
    }
    {
        ServerProcess a(exe, (dir / "two").string(), {}, unlimited);
        ServerProcess b(exe, (dir / "two").string(), {}, unlimited);
        row("SQLite, 2 (new)", logins({a.port, b.port}, total, clients, "b"));
        const std::vector<std::string> players = tickets(a.port, total, "s");
        a.admin("add-gift-code MANY 1000000 -1 10 bench");
        row("SQLite, 2 redemptions", redemptions({a.port, b.port}, "MANY", players, clients));

        a.admin("add-gift-code RACE 100 -1 10 bench");
        const int paid = race(a.port, b.port, "RACE", tickets(a.port, 1000, "race"));
        std::printf("SQLite: gift code of 100 uses, 1000 redemptions over 2 processes: %d paid\n", paid);
        if (paid != 100) rc = 1;
    }
    {
        testsupport::PgCluster pg;
        if (!pg.ok()) {
            std::printf("PostgreSQL rows skipped: %s\n", pg.why.c_str());
        } else {
            ServerProcess a(exe, "", pg.url, unlimited);
            row("PostgreSQL, 1 (new)", logins({a.port}, total, clients, "p"));
            const std::vector<std::string> players = tickets(a.port, total, "pr");
            a.admin("add-gift-code PGMANY 1000000 -1 10 bench");
            row("PostgreSQL, 1 redeem", redemptions({a.port}, "PGMANY", players, clients));
            ServerProcess b(exe, "", pg.url, unlimited);
            row("PostgreSQL, 2 (new)", logins({a.port, b.port}, total, clients, "q"));
            a.admin("add-gift-code PGRACE 100 -1 10 bench");
            const int paid = race(a.port, b.port, "PGRACE", tickets(a.port, 1000, "pgrace"));
            std::printf("PostgreSQL: gift code of 100 uses, 1000 redemptions over 2 processes: %d paid\n", paid);
            if (paid != 100) rc = 1;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
