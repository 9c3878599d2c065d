// The game executable against the reference back-end, headless, through the
// real web client: what the run's report and log say.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/game/online/ServerProcess.h"
#include "tests/support/TempDir.h"

using online_test::ServerProcess;

namespace {

// The code stays -1 until the game has run; the report and log are read only after it has exited.
struct GameRun {
    int rc = -1;
    nlohmann::json report;
    std::string log;
};

// Runs the game to its end with a fixed seed. Calls that share a directory also share the game's
// data directory, so a second run finds what the first one saved, while the report path is used
// again.
GameRun runGame(const testsupport::TempDir& dir, const std::string& backend, const std::string& seconds = "400") {
    GameRun r;
    const std::string report = (dir / "report.json").string();
    r.rc = online_test::runCommand(std::string(GAME_EXE) + " --headless --seed 7 --seconds " + seconds + " --content-dir " +
                                   GAME_CONTENT_DIR + " --data-dir " + (dir / "game").string() + " --backend " + backend +
                                   " --report " + report);
    std::ifstream in(report);
    // Exceptions are turned off, so a missing or broken report gives a discarded value here and
    // the log can still be read.
    r.report = nlohmann::json::parse(in, nullptr, false);
    r.log = testsupport::TempDir::readFile(dir / "game" / "game.log");
    return r;
}

} // namespace

TEST(OnlineEndToEnd, LogsInReadsTheDiscountTheFlagsAndTheTime) {
    testsupport::TempDir dir;
    ServerProcess server(SERVER_EXE, (dir / "server").string());
    ASSERT_GT(server.port, 0);
    // The title data must be in place before the game starts, since the run below reads it from
    // the server.
    ASSERT_EQ(server.admin("set-title-data DiscountPrice 0.8"), 0);
    ASSERT_EQ(server.admin("set-title-data WantedPoster 12"), 0);
    ASSERT_EQ(server.admin("set-title-data EidyGift 1"), 0);

    GameRun run = runGame(dir, server.url());
    ASSERT_EQ(run.rc, 0) << run.log;
    const nlohmann::json& online = run.report.at("online");
    EXPECT_EQ(online.at("state"), "Online");
    EXPECT_DOUBLE_EQ(online.at("discount").get<double>(), 0.8);
    EXPECT_EQ(online.at("player_id").get<std::string>().size(), 16u);
    // Arrays compare in order, so the names must come in this sequence. The value 12 for
    // WantedPoster is reported as WantedPoster0.
    EXPECT_EQ(online.at("gifts"), (nlohmann::json{"EidyGift", "WantedPoster0"}));
    EXPECT_NE(run.log.find("Discount active"), std::string::npos) << "the wallet's badge got the factor";
    EXPECT_NE(run.log.find("Time: "), std::string::npos);

    // The same device logs into the same account next time.
    GameRun again = runGame(dir, server.url());
    EXPECT_EQ(again.report.at("online").at("player_id"), online.at("player_id"));
}

TEST(OnlineEndToEnd, BackEndDownOrAnsweringGarbageLeavesTheDefaults) {
    // A port nobody listens on, and a server that answers nonsense to everything.
    httplib::Server garbage;
    // Both answers arrive as successful responses with unreadable bodies, so it is the parsing
    // that has to fail, not the transport.
    garbage.Get(".*", [](const httplib::Request&, httplib::Response& res) { res.set_content("\x01\xff{{not", "text/plain"); });
    garbage.Post(".*", [](const httplib::Request&, httplib::Response& res) { res.set_content("]]}", "application/json"); });
    const int garbagePort = garbage.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until stop is called, hence the thread. The port is bound
    // beforehand, so its number is already known here.
    std::thread t([&] { garbage.listen_after_bind(); });
    while (!garbage.is_running()) std::this_thread::yield();

    int downPort = 0;
    {
        testsupport::TempDir probeDir;
        // Declared after its directory and so destroyed before it: the server stops first, then
        // its files go.
        ServerProcess probe(SERVER_EXE, probeDir.path().string());
        downPort = probe.port;
    } // stopped: the port is closed again

    for (int port : {downPort, garbagePort}) {
        SCOPED_TRACE(port);
        // A fresh directory for each port keeps anything saved in the first run out of the second.
        testsupport::TempDir dir;
        GameRun run = runGame(dir, "http://127.0.0.1:" + std::to_string(port));
        EXPECT_EQ(run.rc, 0);
        const nlohmann::json& online = run.report.at("online");
        EXPECT_EQ(online.at("state"), "Offline");
        // 1.0 is the factor that leaves prices unchanged.
        EXPECT_DOUBLE_EQ(online.at("discount").get<double>(), 1.0);
        EXPECT_EQ(online.at("player_id"), "");
        EXPECT_TRUE(online.at("gifts").empty());
        EXPECT_NE(run.log.find("Connection Failed... : FailedToConnect"), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("crash"), std::string::npos);
    }
    // The order is fixed: join returns only once stop has ended the listening. A thread still
    // joinable at its destruction would terminate the program, so the loop above must not return
    // early.
    garbage.stop();
    t.join();
}
