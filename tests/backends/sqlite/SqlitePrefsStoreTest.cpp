// What the SQLite store adds to the shared semantics: the file is the truth
// (persisted at once, read every time), bad stored data and failing writes are
// reported instead of crashing, and the log is checkpointed off the main thread.
#include "RawDb.h"
#include "tests/support/TempDir.h"
#include "backends/sqlite/SqlitePrefsStore.h"
#include "backends/sqlite/WalCheckpointer.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using eng::SqlitePrefsStore;
using prefs_test::RawDb;
using testsupport::TempDir;

class SqlitePrefsStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePrefsStore> open() {
        auto r = SqlitePrefsStore::open(file);
        EXPECT_TRUE(r.ok()) << r.error;
        EXPECT_FALSE(r.damagedCopy.has_value());
        return std::move(r.store);
    }

    TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite";
};

TEST_F(SqlitePrefsStoreTest, ValuesSurviveReopening) {
    {
        auto s = open();
        s->setInt("Coin", 1000);
        s->setFloat("Vol", 0.25f);
        s->setString("Name", "بازارچه \"shop\"");
        s->setInt("Gone", 1);
        s->deleteKey("Gone");
        s->setInt("Coin", 1200);
    }
    auto s = open();
    const auto entries = s->entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(s->getInt("Coin"), 1200);
    EXPECT_EQ(s->getFloat("Vol"), 0.25f);
    EXPECT_EQ(s->getString("Name"), "بازارچه \"shop\"");
    EXPECT_FALSE(s->hasKey("Gone"));
}

TEST_F(SqlitePrefsStoreTest, EverySetIsInTheFileAndEveryGetReadsIt) {
    auto s = open();
    RawDb other(file);
    s->setInt("Coin", 5);
    EXPECT_EQ(other.column("SELECT value FROM prefs WHERE key = 'Coin'"), std::vector<std::string>{"5"});

    other.exec("UPDATE prefs SET value = 6 WHERE key = 'Coin'");
    EXPECT_EQ(s->getInt("Coin"), 6);
    other.exec("INSERT INTO prefs VALUES ('Name', 'x')");
    EXPECT_TRUE(s->hasKey("Name"));
    EXPECT_EQ(s->entries().size(), 2u);
    other.exec("DELETE FROM prefs");
    EXPECT_FALSE(s->hasKey("Coin"));
    EXPECT_EQ(s->getInt("Coin", -1), -1);
}

TEST_F(SqlitePrefsStoreTest, HandEditedValuesNoGetterReadsAreMissingWithAWarning) {
    struct Case {
        const char* sqlValue;
        const char* logged;
    };
    const Case cases[] = {
        {"x'00ff'", "blob"},
        {"4294967296", "too large for an int"},
        {"1e300", "too large for a float"},
    };
    auto s = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sqlValue);
        {
            RawDb other(file);
            other.exec("DELETE FROM prefs;"
                       "INSERT INTO prefs VALUES ('Odd', " + std::string(c.sqlValue) + "), ('Fine', 1)");
        }
        eng::Log::Capture log;
        EXPECT_EQ(s->getInt("Odd", 7), 7);
        EXPECT_EQ(s->getFloat("Odd", 0.5f), 0.5f);
        EXPECT_EQ(s->getString("Odd", "d"), "d");
        const auto entries = s->entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].key, "Fine");
        EXPECT_TRUE(log.contains("\"Odd\" holds"));
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_TRUE(log.contains(file.string()));
    }
}

TEST_F(SqlitePrefsStoreTest, AWriteThatCantBeMadeIsLoggedAndTheOldValueStays) {
    auto s = open();
    s->setInt("Coin", 1);
    RawDb other(file);
    other.exec("BEGIN IMMEDIATE"); // another process holding the write lock
    {
        eng::Log::Capture log;
        s->setInt("Coin", 2);
        s->deleteKey("Coin");
        EXPECT_TRUE(log.contains("can't save \"Coin\""));
        EXPECT_TRUE(log.contains("can't delete \"Coin\""));
        EXPECT_TRUE(log.contains(file.string()));
    }
    EXPECT_EQ(s->getInt("Coin"), 1);
    other.exec("ROLLBACK");
    s->setInt("Coin", 3);
    EXPECT_EQ(s->getInt("Coin"), 3);
}

TEST_F(SqlitePrefsStoreTest, TheLogIsCheckpointedByTheBackgroundThread) {
    auto s = open();
    // About a page per commit; each value differs, as SQLite writes nothing for an unchanged row.
    const std::string padding(3000, 'p');
    for (int i = 0; i < 4 * eng::WalCheckpointer::defaultRequestPages; ++i)
        s->setString("k" + std::to_string(i % 50), padding + std::to_string(i));
    for (int waited = 0; s->checkpointsRun() == 0 && waited < 10'000; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(s->checkpointsRun(), 0u);
    s.reset();
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite-wal")) << "closing should fold the log back in";
    EXPECT_EQ(open()->entries().size(), 50u);
}

} // namespace
