// A whole shop day played by the bot through the game executable, headless,
// on a fresh data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

int run(const std::string& args) {
    const std::string cmd = std::string(GAME_EXE) + " --content-dir " + GAME_CONTENT_DIR + " " + args;
    return std::system(cmd.c_str());
}

nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

TEST(MarketDay, BotPlaysADayAndTheWalletReceivesTheResult) {
    const fs::path dir = fs::temp_directory_path() / ("market_day_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path report = dir / "report.json";
    const fs::path prefs = dir / "prefs.json";
    ASSERT_EQ(run("--headless --seed 7 --scene Story_Market --autoplay --seconds 400 --data-dir " + (dir / "data").string() +
                  " --report " + report.string() + " > " + (dir / "out.txt").string() + " 2>&1"),
              0);
    const nlohmann::json r = readJson(report);
    ASSERT_TRUE(r.contains("market")) << r.dump();
    const auto& m = r["market"];
    EXPECT_EQ(m["days_played"].get<int>(), 1);
    ASSERT_EQ(m["day_results"].size(), 1u);
    const int result = m["day_results"][0].get<int>();
    EXPECT_GT(m["customers_served"].get<int>(), 0);
    EXPECT_GT(result, 0); // the bot serves every customer correctly
    EXPECT_EQ(m["wallet_coins"].get<int>(), 1000 + result);
    EXPECT_LT(r["game_seconds"].get<double>(), 399.0) << "the bot quits once the day is over";

    // The scene was opened directly on a fresh install, not through PlayMarketGame:
    // the count of played rounds stays untouched (absent, reading 0).
    ASSERT_EQ(run("--data-dir " + (dir / "data").string() + " --dump-prefs > " + prefs.string()), 0);
    const nlohmann::json p = readJson(prefs);
    EXPECT_EQ(p.value("MarketPlayingCount", 0), 0);
    EXPECT_EQ(p.value("-Coin", 0), 1000 + result);
    fs::remove_all(dir);
}

} // namespace
