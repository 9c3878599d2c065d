/*
 * Runs FileAnalyticsClient against real files in a temporary folder. Events go out to
 * analytics.jsonl and are read back by parsing each line as JSON; remote config values come in
 * from remote_config.json, which the tests write first. Each test or table case has its own
 * TempDir, so no file carries over between them.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/services/FileAnalyticsClient.h"
#include "tests/support/TempDir.h"

using game::FileAnalyticsClient;
using testsupport::TempDir;

namespace {
// json::parse throws on a bad line, so a record split by a raw newline fails the test here and not
// only in the later comparisons.
std::vector<nlohmann::json> lines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}
} // namespace

TEST(FileAnalyticsEvents, EachEventIsOneJsonLineAppendedAcrossRuns) {
    TempDir dir;
    {
        // The first client is gone before the second opens the same folder, as on a restart. If
        // the second one truncated the file, a single event would be left.
        FileAnalyticsClient c(dir.path());
        c.resourceEvent(eng::AnalyticsResourceFlow::Source, "Coin", 250.0f, "Reward", "none");
    }
    FileAnalyticsClient c(dir.path());
    c.adEvent(eng::AnalyticsAdAction::RewardReceived, eng::AnalyticsAdType::RewardedVideo, "", "free_coin");

    const auto events = lines(dir.read("analytics.jsonl"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["kind"], "resource");
    EXPECT_EQ(events[0]["flow"], "Source");
    EXPECT_EQ(events[0]["currency"], "Coin");
    // The client was given the float 250.0, and the JSON library compares numbers by value, so the
    // integer 250 matches either way of writing it.
    EXPECT_EQ(events[0]["amount"], 250);
    EXPECT_EQ(events[0]["itemType"], "Reward");
    EXPECT_EQ(events[0]["itemId"], "none");
    EXPECT_TRUE(events[0]["time"].is_string());
    EXPECT_EQ(events[1]["kind"], "ad");
    EXPECT_EQ(events[1]["action"], "RewardReceived");
    EXPECT_EQ(events[1]["adType"], "RewardedVideo");
    EXPECT_EQ(events[1]["network"], "");
    EXPECT_EQ(events[1]["placement"], "free_coin");
}

TEST(FileAnalyticsEvents, OutsideTextCannotBreakTheLine) {
    TempDir dir;
    FileAnalyticsClient c(dir.path());
    // The bytes ff and fe are not valid UTF-8, which the JSON library refuses to write by default.
    // The newline would split the record and the quote would end its string if left raw. How the
    // bad bytes are replaced is left open, so only the placement is compared.
    c.adEvent(eng::AnalyticsAdAction::Request, eng::AnalyticsAdType::Interstitial, "bad\xff\xfe name\n{", "p\"lace");
    const auto events = lines(dir.read("analytics.jsonl"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["placement"], "p\"lace");
}

TEST(FileAnalyticsEvents, AnUnwritableFolderIsReportedOnceAndNothingCrashes) {
    TempDir dir;
    dir.write("blocker", "a file where the data folder should be");
    // A path below a regular file cannot be opened by any user, so this fails even where the tests
    // run with full rights.
    FileAnalyticsClient c(dir.path() / "blocker");
    eng::Log::Capture log;
    c.resourceEvent(eng::AnalyticsResourceFlow::Source, "Gem", 1.0f, "Reward", "none");
    c.resourceEvent(eng::AnalyticsResourceFlow::Source, "Gem", 2.0f, "Reward", "none");
    // Both events fail to be written, yet the error is logged once.
    EXPECT_EQ(log.count("cannot append an analytics event"), 1u);
}

TEST(FileAnalyticsRemoteConfig, ValuesByKey) {
    struct Case {
        const char* name;
        const char* file; // nullptr: no file
        const char* key;
        const char* value;
        const char* logged; // nullptr: no error expected
    };
    // Numbers and booleans come back as text, so 7 reads as "7". In the last case the object under
    // CServer is skipped with an error naming the field, while ForceUV still reads "2".
    const Case cases[] = {
        {"absent file", nullptr, "CServer", "", nullptr},
        {"string", R"({"CServer": "ABC12", "ForceUV": "1.2"})", "ForceUV", "1.2", nullptr},
        {"unknown key", R"({"CServer": "ABC12"})", "UpdateURL", "", nullptr},
        {"number as text", R"({"AvailableUV": 7})", "AvailableUV", "7", nullptr},
        {"bool as text", R"({"Flag": true})", "Flag", "true", nullptr},
        {"malformed", R"({"CServer": )", "CServer", "", "malformed JSON"},
        {"not an object", R"(["CServer"])", "CServer", "", "expected an object"},
        {"nested value skipped, others kept", R"({"CServer": {"a": 1}, "ForceUV": "2"})", "ForceUV", "2",
         "field \"CServer\""},
    };
    for (const auto& c : cases) {
        TempDir dir;
        if (c.file != nullptr) dir.write("remote_config.json", c.file);
        FileAnalyticsClient client(dir.path());
        // The capture starts before initialize, because that is when the file is read and errors
        // are logged.
        eng::Log::Capture log;
        client.initialize();
        EXPECT_EQ(client.remoteConfigValue(c.key), c.value) << c.name;
        // An error has to name the file as well as the reason. A case without one must log nothing
        // at all, and that includes the absent file.
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.contains(c.logged)) << c.name;
            EXPECT_TRUE(log.contains("remote_config.json")) << c.name;
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.name;
        }
    }
}

TEST(FileAnalyticsRemoteConfig, ReadOnFirstNeedAndAgainOnInitialize) {
    TempDir dir;
    dir.write("remote_config.json", R"({"CServer": "first"})");
    FileAnalyticsClient client(dir.path());
    EXPECT_FALSE(client.isInitialized());
    // Asking for a value reads the file even though initialize has not run.
    EXPECT_EQ(client.remoteConfigValue("CServer"), "first");
    dir.write("remote_config.json", R"({"CServer": "second"})");
    // The values are kept after the first read, so the changed file goes unnoticed until
    // initialize reads it again.
    EXPECT_EQ(client.remoteConfigValue("CServer"), "first");
    client.initialize();
    EXPECT_TRUE(client.isInitialized());
    EXPECT_EQ(client.remoteConfigValue("CServer"), "second");
}
