// Shop days played by the bot through the game executable, headless, on a
// fresh data folder, at the screens of a 4:3, a 16:9 and a 19.5:9 device. The
// bot touches only what is on the screen: a tap it needs that lands off the
// screen or on a covered element fails the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "backends/sqlite/SqlitePrefsStore.h"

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

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A folder of its own per case (the cases run in parallel).
fs::path freshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() /
                         ("market_day_" + name + "_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void expectNoRefusedTaps(const nlohmann::json& r, const fs::path& out) {
    ASSERT_TRUE(r.contains("bot")) << r.dump();
    EXPECT_GT(r["bot"]["taps"].get<int>(), 0);
    EXPECT_EQ(r["bot"]["blocked_taps"].get<int>(), 0) << "first refusals:\n" << [&] {
        const std::string log = readText(out);
        std::string lines;
        for (std::size_t at = log.find("bot: tap"), n = 0; at != std::string::npos && n < 3; at = log.find("bot: tap", at + 1), ++n)
            lines += log.substr(at, log.find('\n', at) - at) + "\n";
        return lines;
    }();
}

class MarketDayAt : public ::testing::TestWithParam<const char*> {};

// A fresh install opens the shop directly: the guided day runs first, then the
// first real day, whose customers each ask for one good.
TEST_P(MarketDayAt, OnAFreshInstallTheBotPlaysTheGuidedDayThenTheFirstDay) {
    const std::string window = GetParam();
    const fs::path dir = freshDir("tutorial_" + window);
    const fs::path data = dir / "data";
    const fs::path report = dir / "report.json";
    const fs::path prefs = dir / "prefs.json";
    const fs::path out = dir / "out.txt";
    const std::string play = "--headless --window " + window + " --seed 7 --scene Story_Market --autoplay --seconds 400 --data-dir " +
                             data.string() + " --report " + report.string() + " > " + out.string() + " 2>&1";
    const int rc = run(play);
    const nlohmann::json r = readJson(report);
    expectNoRefusedTaps(r, out);
    ASSERT_EQ(rc, 0);
    ASSERT_TRUE(r.contains("market")) << r.dump();
    const auto& m = r["market"];
    EXPECT_EQ(m["tutorials_played"].get<int>(), 1);
    EXPECT_GT(m["tutorial_seconds"].get<double>(), 0.0);
    EXPECT_EQ(m["days_played"].get<int>(), 1);
    ASSERT_EQ(m["day_results"].size(), 1u);
    const int result = m["day_results"][0].get<int>();
    EXPECT_GT(m["customers_served"].get<int>(), 1) << "the guided day's customer and the first day's";
    EXPECT_GT(result, 0); // the bot serves every customer correctly
    EXPECT_EQ(m["wallet_coins"].get<int>(), 1000 + result);
    EXPECT_LT(r["game_seconds"].get<double>(), 399.0) << "the bot quits once the day is over";
    // Every bag handed over in the run matched a one-good list. Diagnostic
    // lines go to the log file of the data folder, not to the console.
    EXPECT_EQ(readText(out).find("Correct: "), std::string::npos) << "diagnostics on the console";
    const std::string log = readText(data / "game.log");
    int handed = 0;
    for (std::size_t at = log.find("Correct: "); at != std::string::npos; at = log.find("Correct: ", at + 1)) {
        ++handed;
        EXPECT_EQ(log.substr(at, log.find('\n', at) - at), "Correct: 1, Wrong: 0, empty:0") << "hand-over " << handed;
    }
    EXPECT_EQ(handed, m["customers_served"].get<int>());

    ASSERT_EQ(run("--data-dir " + data.string() + " --dump-prefs > " + prefs.string()), 0);
    const nlohmann::json p = readJson(prefs);
    EXPECT_EQ(p.value("TutorialPlayed", 0), 1);
    EXPECT_EQ(p.value("MarketPlayingCount", 0), 1) << "the guided day opened the first real day";
    EXPECT_EQ(p.value("-Coin", 0), 1000 + result);

    // The next visit is a normal day from its start page.
    ASSERT_EQ(run(play), 0);
    const nlohmann::json again = readJson(report);
    ASSERT_TRUE(again.contains("market")) << again.dump();
    EXPECT_EQ(again["market"]["tutorials_played"].get<int>(), 0);
    EXPECT_EQ(again["market"]["days_played"].get<int>(), 1);
    // Opened directly, not through the shop transition: the count of rounds is left alone.
    ASSERT_EQ(run("--data-dir " + data.string() + " --dump-prefs > " + prefs.string()), 0);
    EXPECT_EQ(readJson(prefs).value("MarketPlayingCount", 0), 1);
    fs::remove_all(dir);
}

// Days after the guided one: the bot walks to what is off to the side, and
// the refused-tap rule fails the run (exit code 3) when it cannot.
TEST_P(MarketDayAt, TheBotPlaysTwoDaysThroughTheScreenAlone) {
    const std::string window = GetParam();
    const fs::path dir = freshDir("days_" + window);
    const fs::path data = dir / "data";
    const fs::path report = dir / "report.json";
    const fs::path out = dir / "out.txt";
    fs::create_directories(data);
    {
        const auto store = eng::SqlitePrefsStore::openInDataDir(data);
        ASSERT_TRUE(store);
        store->setInt("TutorialPlayed", 1);
    }
    const int rc = run("--headless --window " + window + " --seed 3 --scene Story_Market --autoplay-days 2 --data-dir " + data.string() +
                       " --report " + report.string() + " > " + out.string() + " 2>&1");
    const nlohmann::json r = readJson(report);
    expectNoRefusedTaps(r, out);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(r["window"], window);
    const auto& m = r["market"];
    EXPECT_EQ(m["tutorials_played"].get<int>(), 0);
    EXPECT_EQ(m["days_played"].get<int>(), 2);
    ASSERT_EQ(m["day_results"].size(), 2u);
    for (const auto& result : m["day_results"]) EXPECT_GT(result.get<int>(), 0);
    EXPECT_GT(m["customers_served"].get<int>(), 4);
    EXPECT_GT(m["customers_served"].get<int>(), 4 * m["customers_lost"].get<int>());
    // Per day, adding up to the run's totals.
    ASSERT_EQ(m["day_customers_served"].size(), 2u);
    EXPECT_EQ(m["day_customers_served"][0].get<int>() + m["day_customers_served"][1].get<int>(), m["customers_served"].get<int>());
    EXPECT_EQ(m["day_customers_lost"][0].get<int>() + m["day_customers_lost"][1].get<int>(), m["customers_lost"].get<int>());
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Screens, MarketDayAt, ::testing::Values("960x720", "1280x720", "1560x720"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             std::string name = i.param;
                             return "w" + name.substr(0, name.find('x'));
                         });

} // namespace
