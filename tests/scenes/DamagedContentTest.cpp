// The game executable on a damaged copy of its content: each damage is
// reported with its file, field and reason (or the wait it would hang is given
// up, with a word in the log), and the game still reaches the menu; without a
// content folder it refuses to start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error. run() relies on this when the
// game has written no report. Binary mode keeps the bytes as they are, so a rewritten file differs
// only by its damage.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the game is started on it.
void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }

// Replaces the first match of `pattern` in a content file; the case fails if nothing matched
// (the content changed and the damage would not be done).
std::function<void(const fs::path&)> replaceFirst(std::string file, std::string pattern, std::string with) {
    // The strings are captured by copy because the returned function runs long after this call has
    // ended, once the case's own copy of the content exists.
    return [=](const fs::path& root) {
        const fs::path f = root / file;
        const std::string before = readText(f);
        // The replacement is a format string, so $1 in it inserts the first group of the match.
        // The splash case uses this to keep the state's name while adding a speed after it.
        const std::string after = std::regex_replace(before, std::regex(pattern), with, std::regex_constants::format_first_only);
        // A failed ASSERT returns from the enclosing function without a value, so this lambda must
        // stay void.
        ASSERT_NE(before, after) << file << ": '" << pattern << "' not found";
        writeText(f, after);
    };
}

std::function<void(const fs::path&)> remove(std::string file) {
    // fs::remove returns false when there was no such file, so a renamed asset fails the case
    // instead of leaving the content undamaged.
    return [=](const fs::path& root) { ASSERT_TRUE(fs::remove(root / file)) << file; };
}

std::function<void(const fs::path&)> truncateHalf(std::string file) {
    // Keeps the first half of the bytes, rounded down: 1001 bytes become 500. A JSON object cut
    // there has lost its closing brace and no longer parses.
    return [=](const fs::path& root) {
        const std::string text = readText(root / file);
        writeText(root / file, text.substr(0, text.size() / 2));
    };
}

// One damage and what the game must say about it. The damage receives the root of a copy of the
// content. The mentions are plain substrings of the output that must all be found, in any order;
// an empty list leaves the log unchecked.
struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    std::vector<std::string> logMentions;
};

// Gives each test a scratch folder for its content copies, data folders, logs and reports. The
// tests copy the content, damage the copy and hand it to run(), then judge the exit status, the
// log and the report.
class DamagedContent : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart. Tests within one
        // process reuse the name, which works because the folder is emptied before and deleted
        // after each of them. The first removal also clears what an interrupted run with the same
        // id left behind.
        dir = fs::temp_directory_path() / ("damaged_content_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game headless on `content`; the exit status, stderr and the report.
    int run(const fs::path& content, const std::string& tag, std::string& log, nlohmann::json& report,
            const std::string& play = "--seconds 14") {
        // The tag names the log, the report and the data folder of one run, so it must be unique
        // within a test: a repeated tag would start the game on the saved data of the earlier run.
        const fs::path out = dir / (tag + ".txt");
        const fs::path rep = dir / (tag + ".json");
        // The paths are quoted for the shell, as the test of a missing folder passes one with
        // spaces in its name. Standard output and error share one file, so a message is found
        // whichever stream it went to.
        const std::string cmd = std::string(GAME_EXE) + " --headless --seed 3 " + play + " --content-dir '" + content.string() +
                                "' --data-dir '" + (dir / (tag + "_data")).string() + "' --report '" + rep.string() + "' > '" +
                                out.string() + "' 2>&1";
        // Returns when the game has ended, so the log and report are complete when they are read
        // below.
        const int status = std::system(cmd.c_str());
        log = readText(out);
        // With exceptions turned off, an empty or broken report parses to a discarded value. Its
        // is_object() is false, so the test fails with the log at hand instead of stopping on a
        // parse error.
        report = nlohmann::json::parse(readText(rep), nullptr, false);
        // The status from system() is a wait status, and holds an exit code only if the command
        // exited normally. Otherwise the result is -1, which matches neither the 0 nor the 2 the
        // tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir;
};

TEST_F(DamagedContent, EachDamageIsReportedAndTheGameStillReachesTheMenu) {
    const std::string fade = "anim/game/BlackPage.json";
    const std::string splash = "anim/game/Splash.json";
    // Each pattern damages its first match, which fixes the index in the expected message: the
    // first "length" belongs to states[0], while FadeIn and the length 0.35 belong to states[1]. A
    // double ends near 1.8e308, so 1e400 and -1e999 overflow, whereas 1e9 is a valid number
    // refused by the limit of 3600 s. The transitions pattern is greedy and runs to the file's
    // last closing bracket. The splash pattern needs the re delimiter because it contains a
    // parenthesis followed by a quote, which would end a plain raw string.
    const Case cases[] = {
        {"a coin pack's amount beyond a double",
         replaceFirst("DataBases/CurrencyDB.json", R"("Amount"\s*:\s*[0-9]+)", R"("Amount": 1e400)"),
         {"CurrencyDB.json: field 'CoinPacks[0].Amount': number overflow parsing '1e400' (out of range)",
          "the currency catalogue is unusable"}},
        {"a string table category beyond a double",
         replaceFirst("LanguageSystem/StringTable.json", R"("Category"\s*:\s*"UI")", R"("Category": -1e999)"),
         {"StringTable.json: field 'WordEntity[0].Category': number overflow parsing '-1e999'"}},
        {"a fade length beyond a double", replaceFirst(fade, R"("length"\s*:\s*[0-9.]+)", R"("length": 1e400)"),
         {"BlackPage.json: field 'states[0].length': number overflow", "fade: the animator has no controller"}},
        {"the fade's animation missing", remove(fade),
         {"BlackPage.json: missing or unreadable asset", "fade: the animator has no controller (it did not load); the fade counts as done at once"}},
        {"the fade's animation truncated", truncateHalf(fade), {"BlackPage.json: malformed JSON", "fade: the animator has no controller"}},
        {"a fade at speed 0", replaceFirst(fade, R"("name": "FadeIn",)", R"("name": "FadeIn", "speed": 0,)"),
         {"BlackPage.json: field 'states[1].speed': must be above 0 (at speed 0 the state never ends), found 0"}},
        {"a fade of a billion seconds", replaceFirst(fade, R"("length": 0\.35)", R"("length": 1e9)"),
         {"BlackPage.json: field 'states[1].length': must be at most 3600 s (an hour), found 1e+09 s"}},
        {"a fade without its end events", replaceFirst(fade, R"("events": \[[^\]]*\],)", ""),
         {"BlackPage.json: no state calls 'OnShowAnimationEnd'; the fade counts as done at once"}},
        {"a fade that never leaves its first state", replaceFirst(fade, R"("transitions": \[[\s\S]*\])", R"("transitions": [])"),
         {"fade: 'OnHideAnimationEnd' did not come within 5 s; the fade counts as done"}},
        {"the splash's animation missing", remove(splash),
         {"Splash.json: missing or unreadable asset", "splash: the animator has no controller (it did not load); the splash ends at once"}},
        {"the splash's animation truncated", truncateHalf(splash), {"Splash.json: malformed JSON", "the splash ends at once"}},
        {"a splash without events", replaceFirst(splash, R"("events": \[[^\]]*\],)", ""),
         {"Splash.json: no state calls 'OnEnd'; the splash ends at once"}},
        {"a splash at speed 0", replaceFirst(splash, R"re(\{ "name": "([^"]+)",)re", R"({ "name": "$1", "speed": 0,)"),
         {"Splash.json: field 'states[0].speed': must be above 0"}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = "case" + std::to_string(index++);
        const fs::path content = dir / tag;
        // Every case starts from a full fresh copy, so damages do not add up and an error in the
        // log belongs to this case.
        fs::copy(GAME_CONTENT_DIR, content, fs::copy_options::recursive);
        c.damage(content);
        std::string log;
        nlohmann::json report;
        // Damaged content is no failed run: the game must still exit with 0 after its 14 seconds.
        EXPECT_EQ(run(content, tag, log, report), 0) << log;
        for (const std::string& m : c.logMentions) EXPECT_NE(log.find(m), std::string::npos) << "expected '" << m << "' in:\n" << log;
        // Must come before value(), which throws on anything but an object. As a fatal assertion
        // it ends the whole test, not just this case.
        ASSERT_TRUE(report.is_object()) << log;
        EXPECT_EQ(report.value("scene", ""), "Menu") << log;
        // Each copy is the whole content folder, so it is dropped at once rather than kept until
        // TearDown.
        fs::remove_all(content);
    }
}

// A fade that fails counts as done, and its overlay, invisible, must not stay
// to take the touches: the bot opens the title and gets into the street.
TEST_F(DamagedContent, ADamagedFadeNeverKeepsTheTitleFromOpening) {
    const std::string fade = "anim/game/BlackPage.json";
    // The mention lists are empty because this test judges the play and not the wording. The
    // negative length and the unknown first state are tried here and in no other test.
    const Case cases[] = {
        {"missing", remove(fade), {}},
        {"truncated", truncateHalf(fade), {}},
        {"at speed 0", replaceFirst(fade, R"("name": "FadeIn",)", R"("name": "FadeIn", "speed": 0,)"), {}},
        {"a negative length", replaceFirst(fade, R"("length": 0\.35)", R"("length": -1)"), {}},
        {"an unknown first state", replaceFirst(fade, R"("defaultState": "Clear")", R"("defaultState": "Nowhere")"), {}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = "fade" + std::to_string(index++);
        const fs::path content = dir / tag;
        fs::copy(GAME_CONTENT_DIR, content, fs::copy_options::recursive);
        c.damage(content);
        std::string log;
        nlohmann::json report;
        (void)run(content, tag, log, report, "--autoplay --seconds 40");
        // The exit status is dropped above, so the report alone decides here: it must exist and
        // show progress.
        ASSERT_TRUE(report.is_object()) << log;
        // The pointer reaches into the nested "story" object, and a missing entry reads as 0,
        // which fails like a bot that never moved.
        EXPECT_GE(report.value("/story/checkpoints_reached"_json_pointer, 0), 1) << "the bot never got past the title:\n" << log;
        fs::remove_all(content);
    }
}

// A broken companion or piece of scenery is left out with its place in the
// log; the street still opens and the bot plays on through it.
TEST_F(DamagedContent, TheStreetStillPlaysWithDamagedCompanionsOrScenery) {
    // The price of 300 first occurs in Stages[1] of the first companion, and 0 falls just below
    // the allowed range of 1 to 100000. Two cases break a single field and two take away or cut a
    // whole file, so both a partial and a complete loss are played through.
    const Case cases[] = {
        {"a companion's stage for nothing", replaceFirst("story/Companions.json", R"("Price": 300)", R"("Price": 0)"),
         {"Companions.json: field 'Companions[0].Stages[1].Price': is 0: a stage costs from 1 to 100000 coins"}},
        {"the companions file missing", remove("story/Companions.json"), {"Companions.json: missing or unreadable asset"}},
        {"a building of a kind the street does not draw", replaceFirst("story/Scenery.json", R"("Kind": "House")", R"("Kind": "Tower")"),
         {"Scenery.json: field 'Row[0].Kind': unknown kind 'Tower' (House, Front)"}},
        {"the scenery truncated", truncateHalf("story/Scenery.json"), {"Scenery.json: malformed JSON"}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = "street" + std::to_string(index++);
        const fs::path content = dir / tag;
        fs::copy(GAME_CONTENT_DIR, content, fs::copy_options::recursive);
        c.damage(content);
        std::string log;
        nlohmann::json report;
        EXPECT_EQ(run(content, tag, log, report, "--autoplay --seconds 150"), 0) << log;
        for (const std::string& m : c.logMentions) EXPECT_NE(log.find(m), std::string::npos) << "expected '" << m << "' in:\n" << log;
        ASSERT_TRUE(report.is_object()) << log;
        // Three checkpoints ask for more than the one that proves the title was passed: the bot
        // must carry on along the street without the broken pieces.
        EXPECT_GE(report.value("/story/checkpoints_reached"_json_pointer, 0), 3) << log;
        fs::remove_all(content);
    }
}

// The shop's own content, damaged: the bot still plays the guided day and the first day.
TEST_F(DamagedContent, TheBotStillPlaysTheShopDaysOnDamagedShopContent) {
    // These cases cover numbers, animations and a colour. "#C9A06" has five digits where the valid
    // value has six, and the message must give the field's path within the layout.
    const Case cases[] = {
        {"a booster's value beyond a double", replaceFirst("DataBases/BoosterDB.json", R"("Value"\s*:\s*[0-9]+)", R"("Value": 1e400)"),
         {"BoosterDB.json: field 'Boosters[0].Value': number overflow parsing '1e400' (out of range)"}},
        {"a tip's speaker beyond a double",
         replaceFirst("conversations/Tip01.json", R"("AvatarIndex"\s*:\s*[0-9]+)", R"("AvatarIndex": 1e400)"),
         {"Tip01.json: field 'Dialogues[0].AvatarIndex': number overflow"}},
        {"a conversation panel's animation missing", remove("anim/dialogue/VisionLeft.json"),
         {"VisionLeft.json: missing or unreadable asset", "conversation panel 'LeftVision': the animator has no controller"}},
        {"a conversation panel's animation truncated", truncateHalf("anim/dialogue/VisionRight.json"),
         {"VisionRight.json: malformed JSON", "conversation panel 'RightVision': the animator has no controller"}},
        {"the wallet popup's animation missing", remove("economy/AddNumberPopup.json"),
         {"AddNumberPopup.json: missing or unreadable asset", "wallet popup: the animator has no controller (it did not load); it ends at once"}},
        {"a layout colour that is no colour", replaceFirst("market/Layout.json", R"("fill": "#C9A06A")", R"("fill": "#C9A06")"),
         {"Layout.json: field 'pages.hud.BagSlot.fill': '#C9A06' is not a colour"}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = "shop" + std::to_string(index++);
        const fs::path content = dir / tag;
        fs::copy(GAME_CONTENT_DIR, content, fs::copy_options::recursive);
        c.damage(content);
        std::string log;
        nlohmann::json report;
        // The shop scene is opened directly, without the menu. The 400 seconds are an upper limit,
        // as the bot is expected to finish sooner.
        EXPECT_EQ(run(content, tag, log, report, "--scene Story_Market --autoplay --seconds 400"), 0) << log;
        for (const std::string& m : c.logMentions) EXPECT_NE(log.find(m), std::string::npos) << "expected '" << m << "' in:\n" << log;
        // Both halves are needed: the checks below index "market", which must be there to be read.
        ASSERT_TRUE(report.is_object() && report.contains("market")) << log;
        EXPECT_EQ(report["market"].value("tutorials_played", 0), 1) << log;
        EXPECT_EQ(report["market"].value("days_played", 0), 1) << log;
        // The default of 400 makes a report without this field fail, and a run that used up its
        // whole limit fails as well.
        EXPECT_LT(report.value("game_seconds", 400.0), 399.0) << "the bot quits once the day is over";
        fs::remove_all(content);
    }
}

TEST_F(DamagedContent, AMissingContentFolderIsRefusedAtStart) {
    std::string log;
    nlohmann::json report;
    // The refusal has its own exit code, 2, told apart from a normal end with 0 and from the -1 of
    // a command that did not exit.
    EXPECT_EQ(run(dir / "no such folder", "missing", log, report), 2);
    EXPECT_NE(log.find("bazarcheh: --content-dir: there is no folder '" + (dir / "no such folder").string() + "'"), std::string::npos) << log;
    // This is the data folder run() derives from the tag "missing". The log does exist by now,
    // because the shell creates it before the game starts.
    EXPECT_FALSE(fs::exists(dir / "missing_data")) << "nothing is made before the refusal";
}

// The pristine content gives no error on the way to the menu: the cases above
// owe their errors to their damage.
TEST_F(DamagedContent, TheContentAsShippedLoadsWithoutAnError) {
    std::string log;
    nlohmann::json report;
    // The content folder is passed itself, without a copy, since nothing is changed in it here.
    ASSERT_EQ(run(GAME_CONTENT_DIR, "pristine", log, report), 0) << log;
    // Searches the whole output for the lower-case word, so a harmless message that contains
    // "error" would fail this too.
    EXPECT_EQ(log.find("error"), std::string::npos) << log;
    EXPECT_EQ(report.value("scene", ""), "Menu");
}

} // namespace
