// The command line refuses every value it cannot run with, saying which flag
// and what it wanted; good values still parse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game/Options.h"

namespace {

namespace fs = std::filesystem;

// Checks app::parseOptions from both sides: a table of argument lists that must come back with a
// telling error, and lists that must parse to exact values. The parser hands everything back in
// one ParseResult, where an empty error means success, so the tests read the error first and the
// options only after that. Folder flags are judged against the real file system, so the fixture
// gives each test an existing folder and a plain file inside it.
class OptionsTest : public ::testing::Test {
protected:
    // Works again over what an earlier run left: create_directories accepts a folder that is
    // already there, and opening the stream truncates the file. The temporary stream closes at the
    // end of its statement, so the file is on disk before the test body starts.
    void SetUp() override {
        fs::create_directories(dir);
        std::ofstream(file) << "not a folder";
    }
    const fs::path dir = fs::path(TEST_TMP_DIR) / "options";
    // Must stay below dir, because members are initialised in the order they are declared.
    const fs::path file = dir / "a_file";
};

TEST_F(OptionsTest, BadValuesAreRefusedWithTheFlagAndTheReason) {
    struct Case {
        std::vector<std::string> args;
        // Searched for as a substring of the error. The short entries pin only the flag and the
        // start of the message; the long ones also pin the range and the quoted value.
        std::string mustMention;
    };
    const std::string aFile = file.string();
    const std::string missing = (dir / "missing").string();
    // Several rows would be in range if read loosely: 0x1p-4 is 0.0625 and 0x10 is 16, so they are
    // refused for their hexadecimal form. 1e400 is too large for a double and 1e-400 too small,
    // while 18446744073709551616 is 2^64, one more than 64 unsigned bits hold.
    const Case cases[] = {
        {{"--fixed-dt", "nan"}, "--fixed-dt expects seconds from 0.0001 to 1, got 'nan'"},
        {{"--fixed-dt", "inf"}, "--fixed-dt expects"},
        {{"--fixed-dt", "1e-30"}, "--fixed-dt expects seconds from 0.0001 to 1, got '1e-30'"},
        {{"--fixed-dt", "0"}, "--fixed-dt expects"},
        {{"--fixed-dt", "-0.01"}, "--fixed-dt expects"},
        {{"--fixed-dt", "2"}, "--fixed-dt expects"},
        {{"--fixed-dt", "0x1p-4"}, "--fixed-dt expects"},
        {{"--seconds", "nan"}, "--seconds expects a number of seconds from 0 to 1000000, got 'nan'"},
        {{"--seconds", "inf"}, "--seconds expects"},
        {{"--seconds", "-inf"}, "--seconds expects"},
        {{"--seconds", "infinity"}, "--seconds expects"},
        {{"--seconds", "1e400"}, "--seconds expects"},
        {{"--seconds", "1e-400"}, "--seconds expects"},
        {{"--seconds", "1e7"}, "--seconds expects"},
        {{"--seconds", "0x10"}, "--seconds expects a number of seconds from 0 to 1000000, got '0x10'"},
        {{"--seconds", " 5"}, "--seconds expects"},
        {{"--seconds", "5s"}, "--seconds expects"},
        {{"--seconds", "-1"}, "--seconds expects"},
        {{"--seconds", ""}, "--seconds expects"},
        {{"--frames", "0x10"}, "--frames expects a whole number >= 0, got '0x10'"},
        {{"--frames", "1e3"}, "--frames expects"},
        {{"--frames", "99999999999999999999"}, "--frames expects"},
        {{"--frames", "-1"}, "--frames expects"},
        {{"--seed", "-1"}, "--seed expects a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed expects"},
        {{"--autoplay-days", "0x10"}, "--autoplay-days expects 1..1000"},
        {{"--window", "0x10x720"}, "--window expects WxH"},
        {{"--window", "1e3x720"}, "--window expects WxH"},
        {{"--data-dir", ""}, "--data-dir expects a folder, got an empty path"},
        {{"--data-dir", aFile}, "--data-dir: '" + aFile + "' is not a folder"},
        {{"--content-dir", ""}, "--content-dir expects a folder, got an empty path"},
        {{"--content-dir", missing}, "--content-dir: there is no folder '" + missing + "'"},
        {{"--content-dir", aFile}, "--content-dir: '" + aFile + "' is not a folder"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--backend", "not a url"}, "--backend expects an http:// or https:// address with a host and, if given, a port from 1 to 65535, got 'not a url'"},
        {{"--backend", "ftp://example.org"}, "--backend expects"},
        {{"--backend", "http://example.org:99999"}, "--backend expects"},
        {{"--backend", "http://example.org:0"}, "--backend expects"},
        {{"--backend", "http://:8080"}, "--backend expects"},
        {{"--backend", "http://"}, "--backend expects"},
        {{"--backend", "http://user@example.org"}, "--backend expects"},
        {{"--backend", "http://[::1"}, "--backend expects"},
    };
    for (const auto& c : cases) {
        const app::ParseResult r = app::parseOptions(c.args);
        // A value accepted by mistake leaves the error empty, so the search fails and the row is
        // reported. The size check is for the row that gives a flag without its value.
        EXPECT_NE(r.error.find(c.mustMention), std::string::npos)
            << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "") << ": got \"" << r.error << "\"";
    }
}

TEST_F(OptionsTest, GoodValuesAtTheEdgesParse) {
    // The ends of the ranges belong to them: 0.0001 and 1e6 are accepted, as is 2^64 - 1 for the
    // seed. The data folder does not have to exist, unlike the content folder.
    const app::ParseResult r =
        app::parseOptions({"--fixed-dt", "0.0001", "--seconds", "1e6", "--frames", "0", "--seed", "18446744073709551615",
                           "--data-dir", (dir / "not_yet").string(), "--content-dir", dir.string(), "--window", "64x64"});
    // Has to stop the test on failure, since the optional values are dereferenced below.
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_FLOAT_EQ(r.options.fixedDt, 0.0001f);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 1e6);
    EXPECT_EQ(*r.options.frames, 0);
    EXPECT_EQ(r.options.seed, 18446744073709551615u);
    EXPECT_EQ(*r.options.dataDir, (dir / "not_yet").string()) << "a data folder not made yet is made at start";
    const app::ParseResult one = app::parseOptions({"--fixed-dt", "1", "--seconds", "2.5e1", "--data-dir", dir.string()});
    ASSERT_TRUE(one.error.empty()) << one.error;
    EXPECT_FLOAT_EQ(one.options.fixedDt, 1.0f);
    EXPECT_DOUBLE_EQ(*one.options.seconds, 25.0);
    for (const std::string url : {"http://127.0.0.1:18280", "https://example.org/api/", "http://[::1]:65535/x", "HTTP://a"}) {
        const app::ParseResult b = app::parseOptions({"--backend", url});
        EXPECT_EQ(b.error.empty(), url != "HTTP://a") << url << ": " << b.error;
    }
}

} // namespace
