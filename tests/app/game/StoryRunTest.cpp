// The whole story played by the bots through the game executable, headless,
// from a fresh data folder: the menu, the opening film, the street, the shop
// days opened from it, the closing films, at the screens of a 4:3, a 16:9 and
// a 19.5:9 device. Only what is on the screen is touched: a refused tap, or a
// bot with nothing left to do before the episode's end, fails the run.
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
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(CommandLine, ABadBackendOrAnUnknownBotLevelIsRefusedWithExitTwo) {
    for (const std::string args : {"--backend 'not a url'", "--backend ftp://example.org", "--backend http://example.org:99999",
                                   "--autoplay-skill expert"})
        EXPECT_EQ(run("--headless --frames 1 " + args + " 2>/dev/null"), 2) << args;
}

class StoryRunAt : public ::testing::TestWithParam<const char*> {};

TEST(CommandLine, CheckpointPicturesAreTakenAsTheBotPlaysOn) {
    // Each picture is drawn by a renderer of its own that is gone afterwards; the
    // game must not measure its next texts (a question's topics) with it.
    const fs::path dir = fs::temp_directory_path() / ("story_shots_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const int rc = run("--headless --autoplay --seed 7 --seconds 400 --data-dir " + (dir / "data").string() + " --shots " + (dir / "shots").string() +
                       " > " + (dir / "out.txt").string() + " 2>&1");
    EXPECT_EQ(rc, 0) << readText(dir / "data" / "game.log").substr(0, 2000);
    const nlohmann::json shots = nlohmann::json::parse(readText(dir / "shots" / "shots.json"), nullptr, false);
    ASSERT_TRUE(shots.is_array());
    EXPECT_GE(shots.size(), 6u) << "past the teacher's question";
    fs::remove_all(dir);
}

TEST_P(StoryRunAt, TheBotsPlayTheEpisodeFromTheMenuToItsEnd) {
    const std::string window = GetParam();
    const fs::path dir = fs::temp_directory_path() /
                         ("story_run_" + window + "_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path data = dir / "data";
    const fs::path report = dir / "report.json";
    const int rc = run("--headless --autoplay --seed 7 --window " + window + " --data-dir " + data.string() + " --report " +
                       report.string() + " > " + (dir / "out.txt").string() + " 2>&1");
    const nlohmann::json r = nlohmann::json::parse(readText(report), nullptr, false);
    const std::string log = readText(data / "game.log");
    ASSERT_TRUE(r.is_object()) << readText(dir / "out.txt");
    ASSERT_TRUE(r.contains("bot") && r.contains("story")) << r.dump(1);
    EXPECT_EQ(r["bot"]["blocked_taps"].get<int>(), 0) << log.substr(log.find("bot: tap") == std::string::npos ? 0 : log.find("bot: tap"), 400);
    EXPECT_FALSE(r["bot"].contains("gave_up")) << r["bot"].dump();
    ASSERT_EQ(rc, 0) << r["log"].dump(1);

    const auto& s = r["story"];
    EXPECT_TRUE(s["episode_done"].get<bool>()) << s.dump();
    EXPECT_EQ(r["scene"], "Story_City") << "back on the street after the closing films";
    // A fresh start stands at the first checkpoint: every one after it, over every episode, was reached in the run.
    const nlohmann::json table = nlohmann::json::parse(readText(fs::path(GAME_CONTENT_DIR) / "story/Story_City.json"), nullptr, false);
    ASSERT_TRUE(table.is_object());
    const auto& episodes = table["Episodes"];
    int before = 0;
    for (int e = 0; e < s["episode"].get<int>(); ++e) before += static_cast<int>(episodes[static_cast<std::size_t>(e)]["CheckPoints"].size());
    EXPECT_EQ(s["episode"].get<int>(), static_cast<int>(episodes.size()) - 1) << "the story goes on to its last episode";
    EXPECT_EQ(s["episodes_done"].get<int>(), static_cast<int>(episodes.size())) << "each episode's closing films seen";
    EXPECT_GT(s["checkpoints_reached"].get<int>(), 0);
    EXPECT_EQ(s["checkpoints_reached"].get<int>(), before + s["checkpoint"].get<int>());
    EXPECT_GT(s["conversations_played"].get<int>(), 0);
    // Every shop day was opened from the street and went back to it.
    ASSERT_TRUE(r.contains("market")) << r.dump(1);
    EXPECT_GE(s["market_days"].get<int>(), 1);
    EXPECT_EQ(s["market_days"].get<int>(), r["market"]["days_played"].get<int>());
    EXPECT_EQ(r["market"]["tutorials_played"].get<int>(), 1) << "the first day from the street is the guided one";
    EXPECT_NE(log.find("bot: playing 'Story_City' (perfect), opened from 'Story_Market'"), std::string::npos);
    EXPECT_NE(log.find("bot: playing 'Story_E01_EndCinematic'"), std::string::npos);
    EXPECT_EQ(s["coins"].get<int>(), r["market"]["wallet_coins"].get<int>());

    // The companions' first stages are bought on the way (where their tags come into view).
    const fs::path prefs = dir / "prefs.json";
    ASSERT_EQ(run("--data-dir " + data.string() + " --dump-prefs > " + prefs.string()), 0);
    const nlohmann::json p = nlohmann::json::parse(readText(prefs), nullptr, false);
    EXPECT_EQ(p.value("-JavadBuyDone1", 0), 1) << p.dump(1);
    EXPECT_EQ(p.value("-FaridBuyDone1", 0), 1) << p.dump(1);

    // Started again on the finished story: the street at its last checkpoint
    // has nothing left to do, and the run ends as done without touching the wallet.
    if (window == "1280x720") {
        ASSERT_EQ(run("--headless --autoplay --seed 8 --window " + window + " --data-dir " + data.string() + " --report " + report.string() +
                      " > " + (dir / "out2.txt").string() + " 2>&1"),
                  0)
            << readText(data / "game.log");
        const nlohmann::json again = nlohmann::json::parse(readText(report), nullptr, false);
        ASSERT_TRUE(again.contains("story")) << again.dump(1);
        EXPECT_TRUE(again["story"]["episode_done"].get<bool>());
        EXPECT_EQ(again["story"]["checkpoints_reached"].get<int>(), 0);
        EXPECT_EQ(again["story"]["coins"].get<int>(), s["coins"].get<int>());
        EXPECT_EQ(again["bot"]["blocked_taps"].get<int>(), 0);

        // The first episode replayed from the chapter page, its shop day included: the store is
        // as it was (the wallet, the gems, the real position, the done flags, the shop's records),
        // and nothing is left under the replay's keys.
        const auto store = [&](const std::string& name) {
            EXPECT_EQ(run("--data-dir " + data.string() + " --dump-prefs > " + (dir / name).string()), 0);
            nlohmann::json j = nlohmann::json::parse(readText(dir / name), nullptr, false);
            j.erase("Notifications-Schedule"); // rescheduled from the clock at every start
            return j;
        };
        const nlohmann::json stored = store("before-replay.json");
        ASSERT_EQ(run("--headless --autoplay-replay 1 --seed 9 --window " + window + " --data-dir " + data.string() + " --report " +
                      report.string() + " > " + (dir / "out3.txt").string() + " 2>&1"),
                  0)
            << readText(data / "game.log");
        const nlohmann::json replay = nlohmann::json::parse(readText(report), nullptr, false);
        ASSERT_TRUE(replay.contains("story") && replay.contains("market")) << replay.dump(1);
        EXPECT_FALSE(replay["bot"].contains("gave_up")) << replay["bot"].dump();
        EXPECT_EQ(replay["bot"]["blocked_taps"].get<int>(), 0);
        EXPECT_EQ(replay["scene"], "Menu") << "the replay ends in the menu";
        EXPECT_EQ(replay["story"]["episode"].get<int>(), 0);
        EXPECT_EQ(replay["story"]["episodes_done"].get<int>(), 1) << "its closing films seen";
        EXPECT_EQ(replay["market"]["days_played"].get<int>(), 1) << "its shop day played";
        const nlohmann::json after = store("after-replay.json");
        EXPECT_TRUE(after.contains("-Coin") && after.contains("-City_Story_Done_E01"));
        EXPECT_EQ(after, stored) << nlohmann::json::diff(stored, after).dump(1);
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Screens, StoryRunAt, ::testing::Values("1280x720", "960x720", "1560x720"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string("W") + i.param; });

} // namespace
