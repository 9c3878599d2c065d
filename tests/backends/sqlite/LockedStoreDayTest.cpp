// A shop day played by the bot through the game executable while another
// process holds the store's write lock the whole time: the day's pay is in
// the wallet at the end of the run, analytics counts the same pay, and the
// store holds it once the lock is released.
#include "RawDb.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;

int run(const std::string& args) {
    const std::string cmd = std::string(GAME_EXE) + " --content-dir " + GAME_CONTENT_DIR + " " + args;
    return std::system(cmd.c_str());
}

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Coins paid in minus coins spent, by the analytics resource events.
double analyticsCoins(const fs::path& file) {
    double sum = 0;
    std::istringstream lines(readText(file));
    for (std::string line; std::getline(lines, line);) {
        const auto e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_object() || e.value("kind", "") != "resource" || e.value("currency", "") != "Coin") continue;
        sum += (e.value("flow", "") == "Sink" ? -1.0 : 1.0) * e.value("amount", 0.0);
    }
    return sum;
}

TEST(LockedStoreDay, ThePayIsInTheWalletAndInTheStoreOnceTheLockIsReleased) {
    testsupport::TempDir dir;
    const fs::path data = dir / "data";
    const fs::path prefs = data / "prefs.sqlite";
    ASSERT_EQ(run("--data-dir " + data.string() + " --dump-prefs > " + (dir / "before.json").string()), 0);

    auto other = std::make_unique<prefs_test::RawDb>(prefs);
    other->exec("BEGIN IMMEDIATE");
    const fs::path report = dir / "report.json";
    ASSERT_EQ(run("--headless --seed 7 --scene Story_Market --autoplay --seconds 400 --data-dir " + data.string() +
                  " --report " + report.string() + " > " + (dir / "out.txt").string() + " 2>&1"),
              0);
    const auto r = nlohmann::json::parse(readText(report), nullptr, false);
    ASSERT_TRUE(r.contains("market")) << r.dump();
    const int result = r["market"]["day_results"][0].get<int>();
    ASSERT_GT(result, 0);
    EXPECT_EQ(r["market"]["wallet_coins"].get<int>(), 1000 + result) << "the pay must not vanish from the wallet";
    EXPECT_EQ(analyticsCoins(data / "analytics.jsonl"), result) << "analytics and the wallet agree";
    EXPECT_TRUE(fs::exists(prefs.string() + ".pending")) << "what the file refused waits in the journal";
    const std::string log = readText(dir / "out.txt");
    EXPECT_NE(log.find("database is locked"), std::string::npos) << log;
    EXPECT_EQ(other->column("SELECT count(*) FROM prefs WHERE key = '-Coin'"), std::vector<std::string>{"0"});

    other.reset();
    const fs::path after = dir / "after.json";
    ASSERT_EQ(run("--data-dir " + data.string() + " --dump-prefs > " + after.string()), 0);
    const auto p = nlohmann::json::parse(readText(after), nullptr, false);
    EXPECT_EQ(p.value("-Coin", 0), 1000 + result);
    EXPECT_EQ(p.value("TutorialPlayed", 0), 1);
    EXPECT_FALSE(fs::exists(prefs.string() + ".pending"));
}

} // namespace
