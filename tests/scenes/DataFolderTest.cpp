// Where the game finds its data: the folder named on the command line or in
// the environment wins and is the only one tried; otherwise the places beside
// the executable, in order. A place that is missing, partial or another
// version's is passed over and named with its reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenes/DataFolder.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A data folder as small as the check allows: the stamp and every part it looks for.
void makeData(const fs::path& dir, const std::string& version) {
    // The folders come first because the files below are written into some of them. Existing
    // folders are accepted, so the temporary folder itself can be filled as well.
    for (const char* d : {"DataBases", "LanguageSystem", "fonts", "online", "story", "market", "anim", "audio", "conversations",
                          "dialogue", "economy", "menu"})
        fs::create_directories(dir / d);
    // Every file holds just "{}", even the font. The folder still passes as whole, so the check
    // goes by the presence of the parts and not by their contents.
    for (const char* f : {"DataBases/CurrencyDB.json", "LanguageSystem/StringTable.json", "fonts/Amiri-Regular.ttf",
                          "online/OnlineSettings.json", "story/Story_Database.json", "market/Layout.json"})
        testsupport::TempDir::writeFile(dir / f, "{}");
    testsupport::TempDir::writeFile(dir / "VERSION", version + "\n");
}

// The game's own search, with a version of the test's choosing and no environment.
eng::DataFolderSearch gameSearch(std::optional<std::string> flag, std::optional<std::string> env, std::optional<fs::path> bin) {
    // The list of required parts comes from the game. The environment and version are then
    // replaced, so neither a variable set on the machine nor the version of the build can change a
    // result.
    eng::DataFolderSearch s = content::dataFolderSearch(std::move(flag), std::move(bin));
    s.environment = std::move(env);
    s.version = "1.2.0";
    return s;
}

// Each problem ends with a line break, and the fragments looked for contain none, so a match lies
// within one problem. No problems give an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

TEST(DataFolder, ProblemsNameWhatIsWrong) {
    const testsupport::TempDir tmp;
    makeData(tmp / "whole", "1.2.0");
    makeData(tmp / "old", "1.1.0");
    makeData(tmp / "partial", "1.2.0");
    // One file and one folder are taken away, so the message has to list both kinds of missing
    // part together.
    fs::remove(tmp / "partial" / "fonts" / "Amiri-Regular.ttf");
    fs::remove_all(tmp / "partial" / "menu");
    makeData(tmp / "unstamped", "1.2.0");
    // Everything but the stamp stays in place, which sets this folder apart from the empty one,
    // where the stamp and the parts are missing at once.
    fs::remove(tmp / "unstamped" / "VERSION");
    tmp.write("a-file", "x");
    fs::create_directories(tmp / "empty");
    struct Case {
        const char* dir;
        std::vector<std::string> fragments; // empty: no problem
    } const cases[] = {
        {"whole", {}},
        {"old", {"the data of version '1.1.0', but this is version 1.2.0"}},
        {"partial", {"incomplete: fonts/Amiri-Regular.ttf, menu missing"}},
        {"unstamped", {"no VERSION file"}},
        {"empty", {"no VERSION file", "incomplete: DataBases/CurrencyDB.json"}},
        {"a-file", {"not a folder"}},
        {"nothing-here", {"no such folder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        // The folder is handed over directly, so flag, environment and executable stay unset; the
        // search supplies the version and the parts to look for.
        const std::string problems = joined(eng::dataFolderProblems(tmp / c.dir, gameSearch({}, {}, {})));
        if (c.fragments.empty()) {
            EXPECT_EQ(problems, "");
        }
        // The fragments need not cover all problems: the empty folder lacks every part, but its
        // case names just the first one.
        for (const std::string& f : c.fragments) EXPECT_NE(problems.find(f), std::string::npos) << problems;
    }
}

TEST(DataFolder, AStampWithALineEndOrBlanksStillMatches) {
    const testsupport::TempDir tmp;
    makeData(tmp.path(), "1.2.0");
    // Replaces the stamp from makeData with one that has blanks on both sides and a carriage
    // return before the line feed.
    tmp.write("VERSION", "  1.2.0 \r\n");
    EXPECT_TRUE(eng::dataFolderProblems(tmp.path(), gameSearch({}, {}, {})).empty());
}

TEST(DataFolderSearch, TheNamedFolderWinsAndIsTheOnlyOneTried) {
    const testsupport::TempDir tmp;
    const fs::path bin = tmp / "usr" / "bin";
    fs::create_directories(bin);
    // Both folders are valid, so a wrong order of preference shows up as the other folder being
    // chosen and not as a failed search. The third path, "missing", is never created.
    makeData(tmp / "usr" / "share" / "bazarcheh", "1.2.0");
    makeData(tmp / "mine", "1.2.0");
    const std::string mine = (tmp / "mine").string();
    const std::string missing = (tmp / "missing").string();
    // Flag and variable are set independently. In the case with both, the variable names the
    // missing folder, so a search that preferred it would find nothing.
    struct Case {
        const char* name;
        std::optional<std::string> flag, env;
        fs::path expect; // empty: none found
        std::string from;
    } const cases[] = {
        {"nothing named: beside the executable", std::nullopt, std::nullopt, tmp / "usr" / "share" / "bazarcheh", "beside the executable"},
        {"the flag", mine, std::nullopt, tmp / "mine", "--content-dir"},
        {"the variable", std::nullopt, mine, tmp / "mine", "BAZARCHEH_CONTENT_DIR"},
        {"the flag before the variable", mine, missing, tmp / "mine", "--content-dir"},
        {"an empty variable counts as unset", std::nullopt, std::string(), tmp / "usr" / "share" / "bazarcheh", "beside the executable"},
        {"a named folder that is missing is no reason to use another", missing, std::nullopt, {}, ""},
        {"nor a variable's", std::nullopt, missing, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::DataFolderChoice got = eng::findDataFolder(gameSearch(c.flag, c.env, bin));
        // Paths compare by their parts, and one with ".." in it differs from its shortened form,
        // so the expected path is normalized to match. An empty path stays empty and stands for
        // nothing found.
        EXPECT_EQ(got.dir, c.expect.lexically_normal()) << got.problem();
        EXPECT_EQ(got.from, c.from);
        // One entry in the list of places shows that the search stopped at the named folder,
        // although a valid one lay beside the executable.
        if (c.expect.empty()) {
            ASSERT_EQ(got.looked.size(), 1u) << got.problem();
            EXPECT_NE(got.looked[0].find(missing), std::string::npos) << got.looked[0];
        }
    }
}

TEST(DataFolderSearch, BesideTheExecutableEveryPlaceLookedAtIsNamedWithItsReason) {
    const testsupport::TempDir tmp;
    // From tree/build/bin the two places are ../share/bazarcheh, which is
    // tree/build/share/bazarcheh, and ../../content, which is tree/content. The first gets data of
    // the wrong version and the second does not exist yet.
    const fs::path bin = tmp / "tree" / "build" / "bin";
    fs::create_directories(bin);
    makeData(tmp / "tree" / "build" / "share" / "bazarcheh", "1.1.0"); // an older installation's data
    const eng::DataFolderSearch beside = gameSearch({}, {}, bin);
    eng::DataFolderChoice got = eng::findDataFolder(beside);
    ASSERT_FALSE(got.found());
    const std::string message = got.problem();
    // A place is reported with its path, how it was arrived at and the reason it was passed over,
    // so the two failures can be told apart in one message.
    EXPECT_NE(message.find((tmp / "tree" / "build" / "share" / "bazarcheh").string() +
                           " (beside the executable): the data of version '1.1.0', but this is version 1.2.0"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find((tmp / "tree" / "content").string() + " (beside the executable): no such folder"), std::string::npos) << message;
    EXPECT_NE(message.find("--content-dir or BAZARCHEH_CONTENT_DIR"), std::string::npos) << "the way out is named: " << message;

    // The source tree's content/ of a build folder is the second place.
    makeData(tmp / "tree" / "content", "1.2.0");
    // The same search is run again and looks at the disk anew. The data of version 1.1.0 is still
    // in the first place, so this also shows that a rejected folder does not stop the search.
    got = eng::findDataFolder(beside);
    EXPECT_EQ(got.dir, (tmp / "tree" / "content").lexically_normal()) << got.problem();
}

TEST(DataFolderSearch, ANamedFolderNeedOnlyBeReadableWhenItsInsideIsCheckedLater) {
    const testsupport::TempDir tmp;
    fs::create_directories(tmp / "empty");
    eng::DataFolderSearch named = gameSearch((tmp / "empty").string(), {}, {});
    // With the check on, an empty folder is refused for its missing stamp and parts. With it off,
    // the same folder is accepted because it was named and exists.
    named.checkNamedFolder = false;
    const eng::DataFolderChoice got = eng::findDataFolder(named);
    EXPECT_EQ(got.dir, (tmp / "empty").lexically_normal()) << got.problem();
}

} // namespace
