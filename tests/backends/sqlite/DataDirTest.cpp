/*
 * Checks which folder eng::resolveDataDir picks for saved data and that it creates it. An explicit
 * path wins; otherwise the folder comes from XDG_DATA_HOME, or from HOME when that is unset, empty
 * or relative. The tests point these variables into a temporary folder through EnvVar, which
 * restores them afterwards. Environment variables belong to the whole process, so these tests must
 * not run in parallel threads.
 */
#include "tests/support/TempDir.h"
#include "backends/sqlite/DataDir.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// Sets or unsets an environment variable for one test, then puts it back.
class EnvVar final {
public:
    // The name is kept as a pointer and used again in the destructor, so it must outlive the
    // object, as a literal does. The old value is copied, because setenv can invalidate what
    // getenv returned.
    EnvVar(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        if (m_old) setenv(m_name, m_old->c_str(), 1);
        else unsetenv(m_name);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

struct EnvCase {
    const char* name;
    std::optional<std::string> xdg; // relative to the temp folder when it doesn't start with '/'
    // Marks a value to be passed on as it stands, not placed under the temp folder.
    bool xdgIsRelative;
    const char* expectedUnderTemp;
};

const EnvCase envCases[] = {
    {"XdgDataHome", "xdg", false, "xdg/KoocheStudio/Bazarcheh"},
    {"NoXdgDataHome", std::nullopt, false, "home/.local/share/KoocheStudio/Bazarcheh"},
    {"EmptyXdgDataHome", "", false, "home/.local/share/KoocheStudio/Bazarcheh"},
    {"RelativeXdgDataHomeIsIgnored", "relative/data", true, "home/.local/share/KoocheStudio/Bazarcheh"},
};

class DataDirFromEnvironment : public ::testing::TestWithParam<EnvCase> {
protected:
    TempDir tmp;
};

TEST_P(DataDirFromEnvironment, FollowsTheDesktopConvention) {
    const auto& c = GetParam();
    std::optional<std::string> xdg = c.xdg;
    // "xdg" becomes an absolute path under the temp folder, while "relative/data" and the empty
    // value stay as they are, since those forms are what is being tested.
    if (xdg && !xdg->empty() && !c.xdgIsRelative) xdg = (tmp / *xdg).string();
    EnvVar xdgVar("XDG_DATA_HOME", xdg);
    // Set in every case, so a fallback lands in the temp folder and not in the user's home.
    EnvVar homeVar("HOME", (tmp / "home").string());

    const auto dir = eng::resolveDataDir(std::nullopt);
    ASSERT_TRUE(dir.has_value());
    EXPECT_EQ(*dir, tmp / c.expectedUnderTemp);
    EXPECT_TRUE(fs::is_directory(*dir)) << "created when missing";
}

INSTANTIATE_TEST_SUITE_P(Cases, DataDirFromEnvironment, ::testing::ValuesIn(envCases),
                         [](const auto& c) { return std::string(c.param.name); });

class DataDir : public ::testing::Test {
protected:
    TempDir tmp;
    // Declared after `tmp`, which it needs, and so destroyed first: the variable is put back
    // before the folder goes.
    EnvVar xdg{"XDG_DATA_HOME", (tmp / "xdg").string()};
};

TEST_F(DataDir, TheFlagOverridesTheConvention) {
    const auto dir = eng::resolveDataDir(tmp / "custom" / "place");
    ASSERT_TRUE(dir.has_value());
    EXPECT_EQ(*dir, tmp / "custom" / "place");
    EXPECT_TRUE(fs::is_directory(*dir));
    // With a path given, the conventional folder must not be created as a side effect.
    EXPECT_FALSE(fs::exists(tmp / "xdg"));
}

TEST_F(DataDir, ARelativeFlagIsTakenFromTheCurrentFolder) {
    const auto dir = eng::resolveDataDir(fs::path("relative-data-dir-test"));
    ASSERT_TRUE(dir.has_value());
    EXPECT_TRUE(dir->is_absolute());
    EXPECT_EQ(*dir, fs::current_path() / "relative-data-dir-test");
    // This folder is made in the current directory, outside `tmp`, so it is removed by hand.
    fs::remove(*dir);
}

TEST_F(DataDir, OrgAndAppNameTheFolders) {
    const auto dir = eng::resolveDataDir(std::nullopt, "OtherOrg", "OtherApp");
    ASSERT_TRUE(dir.has_value());
    EXPECT_EQ(*dir, tmp / "xdg" / "OtherOrg" / "OtherApp");
}

TEST_F(DataDir, AFolderThatCantBeMadeIsReported) {
    TempDir::writeFile(tmp / "a-file", "x");
    eng::Log::Capture log;
    EXPECT_FALSE(eng::resolveDataDir(tmp / "a-file").has_value());
    EXPECT_FALSE(eng::resolveDataDir(tmp / "a-file" / "below").has_value());
    // The second path begins with the first, so one search string matches the line logged by each
    // call.
    EXPECT_EQ(log.count((tmp / "a-file").string()), 2u);
}

} // namespace
