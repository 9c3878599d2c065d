// The SQLite store's own cases (both stores' common ones are in StoreContractTest.cpp).
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "server/GiftAnswer.h"
#include "server/SqliteStorage.h"
#include "tests/support/TempDir.h"

// Redemptions recorded under the earlier layout of their table still answer a
// retry with their gift and still keep the player from a second use.
TEST(SqliteStorage, RedemptionsOfTheEarlierLayoutKeepTheirAnswers) {
    testsupport::TempDir dir;
    {
        // Opened once to make the tables, then closed by the end of the block before the file is
        // changed by hand.
        server::SqliteStorage s(dir / "backend.sqlite");
        s.addGiftCode("G", 5, server::Gift{-1, 7, "r"});
    }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "backend.sqlite").c_str(), &db), SQLITE_OK);
        // Puts the file back to version 2, where a redemption row carries the gift itself. One use
        // is recorded for P1, so the uses left go from 5 to 4 to match. sqlite3_exec stops at the
        // first statement that fails, so a single result covers them all.
        ASSERT_EQ(sqlite3_exec(db,
                               "DROP TABLE redemptions;"
                               "CREATE TABLE redemptions (code TEXT NOT NULL, player_id TEXT NOT NULL, request_id TEXT NOT NULL, "
                               "category INTEGER NOT NULL, item INTEGER NOT NULL, reason TEXT NOT NULL, at INTEGER NOT NULL, "
                               "PRIMARY KEY (code, player_id), UNIQUE (player_id, request_id));"
                               "INSERT INTO redemptions VALUES ('G', 'P1', 'q1', -1, 7, 'r', 0);"
                               "UPDATE gift_codes SET uses_left = 4;"
                               "UPDATE schema_version SET version = 2;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    server::SqliteStorage s(dir / "backend.sqlite");
    EXPECT_EQ(s.schemaVersion(), 3);
    // The request id already recorded gets its gift again, while a new one from the same player
    // gets nothing. Neither takes a use, so 4 remain and there is still one record.
    EXPECT_EQ(s.redeem("G", "P1", "q1"), (server::Gift{-1, 7, "r"}));
    EXPECT_EQ(s.redeem("G", "P1", "q2"), std::nullopt);
    EXPECT_EQ(s.usesLeft("G"), 4);
    EXPECT_EQ(s.redemptions("G").size(), 1u);
}

TEST(SqliteStorage, ConcurrentFirstLoginsOfOneDeviceShareOneAccount) {
    testsupport::TempDir dir;
    server::SqliteStorage s(dir / "backend.sqlite");
    // Sized before the threads start, so each writes its own element and no lock is needed.
    std::vector<std::string> ids(8);
    std::vector<std::thread> threads;
    // `i` is captured by value; by reference, the threads would read the loop's changing counter.
    // A login without a result becomes an empty text, which the last check catches even if all
    // eight are equally empty.
    for (size_t i = 0; i < ids.size(); ++i) threads.emplace_back([&, i] { ids[i] = s.login("device", true).value_or(""); });
    for (auto& th : threads) th.join();
    for (const std::string& id : ids) EXPECT_EQ(id, ids[0]);
    EXPECT_FALSE(ids[0].empty());
}

TEST(SqliteStorage, DataSurvivesReopening) {
    testsupport::TempDir dir;
    std::string id;
    {
        server::SqliteStorage s(dir / "backend.sqlite");
        id = *s.login("d", true);
        s.setTitleData("K", "V");
        s.addGiftCode("1", 3, server::Gift{2, 3, "x"});
    }
    server::SqliteStorage s(dir / "backend.sqlite");
    // Login without creating, so the id can only have come from the file.
    EXPECT_EQ(s.login("d", false), id);
    EXPECT_EQ(s.titleData(nullptr).at("K"), "V");
    EXPECT_EQ(s.usesLeft("1"), 3);
}

// A store of the first release (no version table) is brought up to date, its data kept.
TEST(SqliteStorage, AStoreFromBeforeTheVersionTableIsMigrated) {
    testsupport::TempDir dir;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "backend.sqlite").c_str(), &db), SQLITE_OK);
        // This file has neither a version table nor one for redemptions.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE players (custom_id TEXT PRIMARY KEY, player_id TEXT NOT NULL UNIQUE, created INTEGER NOT NULL);"
                               "INSERT INTO players VALUES ('old', '00000000000000AA', 0);"
                               "CREATE TABLE gift_codes (code TEXT PRIMARY KEY, uses_left INTEGER NOT NULL CHECK (uses_left >= 0), "
                               "category INTEGER NOT NULL, item INTEGER NOT NULL, reason TEXT NOT NULL);"
                               "INSERT INTO gift_codes VALUES ('G', 2, -1, 5, 'r');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    server::SqliteStorage s(dir / "backend.sqlite");
    EXPECT_EQ(s.schemaVersion(), 3);
    EXPECT_EQ(s.login("old", false), "00000000000000AA");
    // The old account can redeem the old code, which shows that what redeeming needs was added
    // around the kept rows.
    EXPECT_EQ(s.redeem("G", "00000000000000AA", "r1"), (server::Gift{-1, 5, "r"}));
}

TEST(SqliteStorage, TheSecretIsTheOwnersAloneAndABackupIsAWholeStore) {
    testsupport::TempDir dir;
    server::SqliteStorage s(dir / "backend.sqlite");
    (void)s.sessionSecret();
    // Masking with `all` leaves the nine read, write and execute bits, which must be exactly 0600.
    // The check is repeated after the rotation because writing a new secret could also change the
    // file's mode.
    EXPECT_EQ(std::filesystem::status(s.secretFile()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    s.rotateSessionSecret();
    EXPECT_EQ(std::filesystem::status(s.secretFile()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto id = s.login("d", true);
    s.backup(dir / "copy.sqlite");
    EXPECT_THROW(s.backup(dir / "copy.sqlite"), std::invalid_argument); // never over an existing file
    // The copy is opened as a store in its own right and must know the account without creating
    // it.
    server::SqliteStorage copy(dir / "copy.sqlite");
    EXPECT_EQ(copy.login("d", false), id);
}

TEST(SqliteStorage, AnUnopenableFileIsAClearError) {
    testsupport::TempDir dir;
    try {
        // SQLite creates a missing file but not a missing folder, so opening has to fail.
        server::SqliteStorage s(dir / "no-such-folder" / "backend.sqlite");
        // Reached only if the constructor returned. An exception of another type would pass the
        // catch and fail the test as well.
        FAIL() << "opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-folder"), std::string::npos) << e.what();
    }
}

// A line starting with `---` closes the answer, so a reason line that begins that way gets a space
// in front: `--- b` is sent as ` --- b`, and a client reading line by line does not stop early.
// With no gift the answer is just `none`.
TEST(GiftAnswer, AReasonLineThatLooksLikeTheEndIsIndented) {
    EXPECT_EQ(server::giftAnswer({server::Gift{1, 2, "a\n--- b"}}), "done\n1\n2\na\n --- b\n---\n");
    EXPECT_EQ(server::giftAnswer({}), "none\n");
}
