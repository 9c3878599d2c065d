// What the SQLite store adds to the shared semantics: sets reach the file at
// once, bad stored data is reported instead of crashing, writes the file
// refuses are kept and saved later (through the journal when the game ends
// first), and the log is checkpointed off the main thread.
#include "RawDb.h"
#include "tests/support/TempDir.h"
#include "backends/sqlite/PrefsJournal.h"
#include "backends/sqlite/SqlitePrefsStore.h"
#include "backends/sqlite/WalCheckpointer.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

namespace {

using eng::SqlitePrefsStore;
using prefs_test::RawDb;
using testsupport::TempDir;

// Waits (a generous while) for the background thread to get somewhere.
bool eventually(const std::function<bool()>& done) {
    // Polls every 5 ms for a nominal 20 seconds and returns as soon as the condition holds, so the
    // long limit costs time only when something fails.
    for (int waited = 0; waited < 20'000; waited += 5) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last look, as the condition may have come true during the final sleep.
    return done();
}

class SqlitePrefsStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePrefsStore> open() {
        auto r = SqlitePrefsStore::open(file);
        EXPECT_TRUE(r.ok()) << r.error;
        // These tests never corrupt the database file itself, so a report of a damaged copy is a
        // failure even when the open succeeds.
        EXPECT_FALSE(r.damagedCopy.has_value());
        return std::move(r.store);
    }

    TempDir dir;
    // Built from `dir`, which must therefore be declared first.
    std::filesystem::path file = dir / "prefs.sqlite";
};

TEST_F(SqlitePrefsStoreTest, ValuesSurviveReopening) {
    {
        // The block closes this store before the next one opens, so the values below can only have
        // come from disk.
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

TEST_F(SqlitePrefsStoreTest, EverySetIsInTheFileWhenItReturns) {
    auto s = open();
    // A separate connection sees only committed data, so finding a value here proves it left the
    // store's memory.
    RawDb other(file);
    const auto coin = [&] { return other.column("SELECT value FROM prefs WHERE key = 'Coin'"); };
    s->setInt("Coin", 5);
    EXPECT_EQ(coin(), std::vector<std::string>{"5"});
    // With no lock in the way, each write is acknowledged by the time its setter returns.
    EXPECT_EQ(s->writesAcknowledged(), s->writesMade());
    s->deleteKey("Coin");
    EXPECT_TRUE(coin().empty());
    s->setString("Name", "x");
    s->deleteAll();
    EXPECT_EQ(other.column("SELECT count(*) FROM prefs"), std::vector<std::string>{"0"});
    // Reads come from what the store holds: another process's edit is not seen.
    other.exec("INSERT INTO prefs VALUES ('Coin', 6)");
    EXPECT_FALSE(s->hasKey("Coin"));
}

TEST_F(SqlitePrefsStoreTest, HandEditedValuesNoGetterReadsAreMissingWithAWarning) {
    struct Case {
        const char* sqlValue;
        const char* logged;
    };
    // Each value is legal in SQLite but fits no getter: a blob has no matching type, 4294967296 is
    // 2^32 and passes the int32 maximum of 2147483647, and 1e300 passes the float maximum of about
    // 3.4e38.
    const Case cases[] = {
        {"x'00ff'", "blob"},
        {"4294967296", "too large for an int"},
        {"1e300", "too large for a float"},
    };
    // Opening and closing once creates the file and its table, which the raw inserts below rely
    // on.
    open().reset();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sqlValue);
        {
            RawDb other(file);
            // "Fine" sits beside the odd row to show that one unreadable value doesn't cost the
            // others.
            other.exec("DELETE FROM prefs;"
                       "INSERT INTO prefs VALUES ('Odd', " + std::string(c.sqlValue) + "), ('Fine', 1)");
        }
        // Started before the open, so warnings given while loading are captured as well as any
        // from the getters.
        eng::Log::Capture log;
        auto s = open();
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

// Another copy of the game (or any SQLite client) holding the write lock for a
// while, as during a shop day: the pay must stay in the wallet and reach the file.
TEST_F(SqlitePrefsStoreTest, WhileAnotherConnectionHoldsTheWriteLockChangesAreKeptAndSavedLater) {
    auto s = open();
    s->setInt("Coin", 1000);
    s->setInt("Gone", 1);
    RawDb other(file);
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first write.
    // This connection can still read.
    other.exec("BEGIN IMMEDIATE");
    eng::Log::Capture log;
    // Every round reads back a sum that isn't in the file yet: 1000 + 50 × 10 = 1500. Reading the
    // file instead would leave it at 1010.
    for (int i = 0; i < 50; ++i) s->setInt("Coin", s->getInt("Coin") + 10); // the wallet rereads every time
    s->deleteKey("Gone");
    s->setFloat("Vol", 0.5f);

    EXPECT_EQ(s->getInt("Coin"), 1500);
    EXPECT_FALSE(s->hasKey("Gone"));
    EXPECT_EQ(s->getFloat("Vol"), 0.5f);
    EXPECT_TRUE(eventually([&] { return s->status() == eng::PrefsStatus::NotSavingNow; }));
    EXPECT_EQ(log.count("can't save \"Coin\" now"), 1u) << "told once, not once a set";
    ASSERT_TRUE(eventually([&] { return s->writesAcknowledged() == s->writesMade(); }));
    EXPECT_TRUE(std::filesystem::exists(s->journalPath())) << "waiting changes are acknowledged through the journal";
    // Acknowledged doesn't mean stored in the database: the file still has the value from before
    // the lock.
    EXPECT_EQ(other.column("SELECT value FROM prefs WHERE key = 'Coin'"), std::vector<std::string>{"1000"});

    other.exec("ROLLBACK");
    // No further set is made here, so the store has to notice the freed lock and save by itself.
    ASSERT_TRUE(eventually([&] { return s->status() == eng::PrefsStatus::Saving; }));
    EXPECT_FALSE(std::filesystem::exists(s->journalPath()));
    // "Gone" is missing, so the waiting delete was carried out along with the sets.
    EXPECT_EQ(other.column("SELECT key || '=' || value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"Coin=1500", "Vol=0.5"}));
    s->setInt("Coin", 1600);
    EXPECT_EQ(other.column("SELECT value FROM prefs WHERE key = 'Coin'"), std::vector<std::string>{"1600"})
        << "once the waiting changes are in, sets go straight to the file again";
}

TEST_F(SqlitePrefsStoreTest, AUnitIsOneTransactionAndWaitsWholeWhileTheFileIsLocked) {
    auto s = open();
    s->setInt("Coin", 1000);
    s->commit(eng::PrefsUnit().setInt("Coin", 700).setInt("Bread-Paid", 1));
    // The temporary connection closes at the end of the statement and can't get in the way of the
    // lock taken next.
    EXPECT_EQ(RawDb(file).column("SELECT key || '=' || value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"Bread-Paid=1", "Coin=700"}));
    // The baseline for showing that a unit of two keys raises the count by one.
    const uint64_t made = s->writesMade();

    auto other = std::make_unique<RawDb>(file);
    other->exec("BEGIN IMMEDIATE");
    eng::Log::Capture log;
    s->commit(eng::PrefsUnit().setInt("Coin", 400).setInt("Javad-Stage", 2));
    EXPECT_TRUE(log.contains("can't save 2 changes together now"));
    EXPECT_EQ(s->writesMade(), made + 1) << "a unit is one change";
    EXPECT_EQ(s->getInt("Coin"), 400);
    // The journal is read only after the acknowledgement; before that it might not hold the unit
    // yet.
    ASSERT_TRUE(eventually([&] { return s->writesAcknowledged() == s->writesMade(); }));
    // Acknowledged through the journal, which holds the unit whole.
    std::ifstream in(s->journalPath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto waiting = eng::parseJournal(bytes, error);
    ASSERT_TRUE(waiting.has_value()) << error;
    // Both keys are there: the unit wasn't split between the journal and the database.
    EXPECT_EQ(waiting->size(), 2u);
    other->exec("ROLLBACK");
    other.reset();
    ASSERT_TRUE(eventually([&] { return s->status() == eng::PrefsStatus::Saving; }));
    // Bread-Paid comes from the first unit and is untouched, as the second one didn't name it.
    EXPECT_EQ(RawDb(file).column("SELECT key || '=' || value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"Bread-Paid=1", "Coin=400", "Javad-Stage=2"}));
}

TEST_F(SqlitePrefsStoreTest, ChangesStillWaitingAtCloseAreWrittenInByTheNextStart) {
    // The temporary store closes at the end of the statement, so Coin=1 is in the file before the
    // lock is taken.
    open()->setInt("Coin", 1);
    auto other = std::make_unique<RawDb>(file);
    other->exec("BEGIN IMMEDIATE");
    {
        // This store is destroyed while the lock is still held, so its changes can outlive it only
        // in the journal.
        auto s = open();
        // Counts as one change; with the two sets it makes the 3 named in the log messages below.
        s->deleteAll();
        s->setInt("Coin", 2);
        s->setString("Name", "n");
    }
    const auto journal = eng::journalPathFor(file);
    ASSERT_TRUE(std::filesystem::exists(journal));
    EXPECT_EQ(other->column("SELECT value FROM prefs WHERE key = 'Coin'"), std::vector<std::string>{"1"});
    {
        // Still locked at the next start: the journal's values are read, and it stays.
        eng::Log::Capture log;
        auto s = open();
        EXPECT_EQ(s->getInt("Coin"), 2);
        EXPECT_EQ(s->getString("Name"), "n");
        EXPECT_EQ(s->status(), eng::PrefsStatus::NotSavingNow);
        EXPECT_TRUE(log.contains("can't yet write in 3 changes"));
    }
    EXPECT_TRUE(std::filesystem::exists(journal));
    // Closing the connection rolls back its open transaction, which frees the lock.
    other.reset();
    eng::Log::Capture log;
    auto s = open();
    // Checked without waiting: when the file is free, the journal is written in and removed before
    // `open` returns.
    EXPECT_TRUE(log.contains("wrote in 3 changes the last run could not save"));
    EXPECT_FALSE(std::filesystem::exists(journal));
    EXPECT_EQ(s->status(), eng::PrefsStatus::Saving);
    // Order matters in the replay: the delete comes first and clears the old Coin, then the two
    // sets apply. Run last, it would leave the table empty.
    EXPECT_EQ(RawDb(file).column("SELECT key || '=' || value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"Coin=2", "Name=n"}));
}

TEST_F(SqlitePrefsStoreTest, TheLogIsCheckpointedByTheBackgroundThread) {
    auto s = open();
    // About a page per commit; each value differs, as SQLite writes nothing for an unchanged row.
    const std::string padding(3000, 'p');
    // Four times the page count at which a checkpoint is requested, at roughly a page a commit, so
    // the threshold is passed with room to spare. Only 50 keys are used, each rewritten many
    // times.
    for (int i = 0; i < 4 * eng::WalCheckpointer::defaultRequestPages; ++i)
        s->setString("k" + std::to_string(i % 50), padding + std::to_string(i));
    // The checkpoint runs on another thread, so it may finish after the last set; this allows it a
    // nominal 10 seconds.
    for (int waited = 0; s->checkpointsRun() == 0 && waited < 10'000; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(s->checkpointsRun(), 0u);
    // SQLite folds in and deletes the log when the last connection closes, so no other connection
    // may be open here.
    s.reset();
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite-wal")) << "closing should fold the log back in";
    // Reopening shows that the folded log lost no key: `i % 50` gives k0 to k49.
    EXPECT_EQ(open()->entries().size(), 50u);
}

} // namespace
