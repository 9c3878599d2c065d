// The SQLite store under many threads and two connections.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "server/GiftAnswer.h"
#include "server/SqliteStorage.h"
#include "tests/support/TempDir.h"

// Drives the SQLite store directly, with the weight on what must hold when callers overlap: a gift
// code gives out exactly its uses, and first logins of one device end in one account. The first
// test sends 16 threads with 63 tries each, 1008 in all, at 100 uses through two stores on one
// file. The rest covers reopening, an unusable path and the text form of a gift answer.
TEST(SqliteStorage, AGiftCodeIsRedeemedExactlyItsUsesUnderConcurrency) {
    testsupport::TempDir dir;
    server::SqliteStorage a(dir / "backend.sqlite");
    // A second store on the same file stands for a second server process.
    server::SqliteStorage b(dir / "backend.sqlite");
    a.addGiftCode("777", 100, server::Gift{-1, 50, "r"});
    std::atomic<int> got{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&, t] {
            server::Storage& s = t % 2 == 0 ? static_cast<server::Storage&>(a) : b;
            for (int i = 0; i < 63; ++i)
                if (s.redeem("777")) ++got;
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(got.load(), 100);
    EXPECT_EQ(a.usesLeft("777"), 0);
}

TEST(SqliteStorage, ConcurrentFirstLoginsOfOneDeviceShareOneAccount) {
    testsupport::TempDir dir;
    server::SqliteStorage s(dir / "backend.sqlite");
    std::vector<std::string> ids(8);
    std::vector<std::thread> threads;
    // Each thread writes only its own element and the vector is not resized meanwhile, so no lock
    // is needed.
    for (size_t i = 0; i < ids.size(); ++i) threads.emplace_back([&, i] { ids[i] = s.login("device", true).value_or(""); });
    for (auto& th : threads) th.join();
    for (const std::string& id : ids) EXPECT_EQ(id, ids[0]);
    // Needed as well, because eight failed logins would all be empty and thus equal.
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
    // The first store was closed at the end of its block, so these answers come from the file.
    server::SqliteStorage s(dir / "backend.sqlite");
    EXPECT_EQ(s.login("d", false), id);
    EXPECT_EQ(s.titleData(nullptr).at("K"), "V");
    EXPECT_EQ(s.usesLeft("1"), 3);
}

TEST(SqliteStorage, AnUnopenableFileIsAClearError) {
    testsupport::TempDir dir;
    try {
        server::SqliteStorage s(dir / "no-such-folder" / "backend.sqlite");
        FAIL() << "opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-folder"), std::string::npos) << e.what();
    }
}

TEST(GiftAnswer, AReasonLineThatLooksLikeTheEndIsIndented) {
    // The second reason line gets a leading space, so a reader does not take it for the closing
    // --- line.
    EXPECT_EQ(server::giftAnswer({server::Gift{1, 2, "a\n--- b"}}), "done\n1\n2\na\n --- b\n---\n");
    EXPECT_EQ(server::giftAnswer({}), "none\n");
}
