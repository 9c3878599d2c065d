// One contract for both stores: the same calls give the same answers on
// SQLite and on PostgreSQL (skipped where PostgreSQL is not installed). Names
// are made unique per test, since the PostgreSQL database is shared.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "server/PgStorage.h"
#include "server/SqliteStorage.h"
#include "tests/server/PgCluster.h"
#include "tests/support/TempDir.h"

namespace {

testsupport::PgCluster& cluster() {
    static testsupport::PgCluster c;
    return c;
}

struct Sqlite {
    testsupport::TempDir dir;
    std::unique_ptr<server::Storage> open() { return std::make_unique<server::SqliteStorage>(dir / "backend.sqlite"); }
    static std::string skip() { return {}; }
    static std::string broken() { return {}; }
    static constexpr int schema = 3;
};
struct Postgres {
    std::unique_ptr<server::Storage> open() { return std::make_unique<server::PgStorage>(cluster().url); }
    static std::string skip() { return cluster().installed() ? std::string() : "no PostgreSQL here: " + cluster().why; }
    static std::string broken() { return cluster().ok() ? std::string() : "the test cluster did not start: " + cluster().why; }
    static constexpr int schema = 3;
};

template <class Kind>
class StoreContract : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string why = Kind::skip(); !why.empty()) GTEST_SKIP() << why;
        // Installed but not running is a fault of the machine or the test, never a skip.
        if (std::string why = Kind::broken(); !why.empty()) FAIL() << why;
        store = kind.open();
    }
    // A name no other test of either store uses.
    static std::string name(const std::string& s) {
        return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + s;
    }
    Kind kind;
    std::unique_ptr<server::Storage> store;
};

using Kinds = ::testing::Types<Sqlite, Postgres>;
class KindNames {
public:
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, Sqlite> ? "Sqlite" : "Postgres";
    }
};
TYPED_TEST_SUITE(StoreContract, Kinds, KindNames);

} // namespace

TYPED_TEST(StoreContract, AccountsTitleDataAndRemoteValues) {
    server::Storage& s = *this->store;
    const std::string dev = this->name("device");
    const auto id = s.login(dev, true);
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(id->size(), 16u);
    EXPECT_EQ(s.login(dev, true), id);
    EXPECT_EQ(s.login(dev, false), id);
    EXPECT_EQ(s.login(this->name("nobody"), false), std::nullopt);
    s.setTitleData("DiscountPrice", "0.8");
    s.setTitleData("DiscountPrice", "0.7");
    const std::vector<std::string> keys{"DiscountPrice", "Missing"};
    EXPECT_EQ(s.titleData(&keys), (std::map<std::string, std::string>{{"DiscountPrice", "0.7"}}));
    s.setRemote("CServer", "T1");
    EXPECT_EQ(s.remoteValues().at("CServer"), "T1");
    s.removeRemote("CServer");
    EXPECT_FALSE(s.remoteValues().contains("CServer"));
    const std::string nasty = this->name("x'); DROP TABLE players; --");
    EXPECT_TRUE(s.login(nasty, true).has_value());
    EXPECT_EQ(s.login(dev, false), id);
}

// A NUL cut the text on one store ("victim\0x" logged into victim's account)
// and invalid UTF-8 was refused by one and kept by the other.
TYPED_TEST(StoreContract, TextThatIsNotCleanIsRefusedBeforeAnythingIsStored) {
    server::Storage& s = *this->store;
    const std::string victim = this->name("victim");
    const auto id = s.login(victim, true);
    const std::string bad[] = {victim + std::string("\0x", 2), victim + "\xFF", victim + "\xC0\xAF", victim + "\xED\xA0\x80"};
    for (const std::string& b : bad) {
        SCOPED_TRACE(b);
        EXPECT_THROW((void)s.login(b, true), std::invalid_argument);
        EXPECT_THROW(s.setTitleData(b, "v"), std::invalid_argument);
        EXPECT_THROW(s.setRemote("k", b), std::invalid_argument);
        EXPECT_THROW(s.addGiftCode(b, 1, server::Gift{1, 1, "r"}), std::invalid_argument);
        EXPECT_THROW((void)s.redeem("c", *id, b), std::invalid_argument);
    }
    EXPECT_EQ(s.login(victim, false), id);
    EXPECT_FALSE(s.remoteValues().contains("k"));
    // Persian text is clean text.
    EXPECT_TRUE(s.login(this->name("کاربر"), true).has_value());
}

TYPED_TEST(StoreContract, AGiftCodeIsRedeemedExactlyItsUsesAcrossProcesses) {
    // A second store on the same file or database stands for a second server process.
    std::unique_ptr<server::Storage> other = this->kind.open();
    // Fewer uses than the store may spread a code's uses over, and many more.
    for (const int uses : {1, 3, 100}) {
        SCOPED_TRACE(uses);
        const std::string code = this->name(std::to_string(uses));
        this->store->addGiftCode(code, uses, server::Gift{-1, 50, "r"});
        std::atomic<int> got{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 16; ++t) {
            threads.emplace_back([&, t] {
                server::Storage& s = t % 2 == 0 ? *this->store : *other;
                for (int i = 0; i < 13; ++i)
                    if (s.redeem(code, "P" + std::to_string(uses) + "-" + std::to_string(t * 100 + i), "r")) ++got;
            });
        }
        for (auto& th : threads) th.join();
        EXPECT_EQ(got.load(), uses);
        EXPECT_EQ(this->store->usesLeft(code), 0);
        const auto records = this->store->redemptions(code);
        ASSERT_EQ(records.size(), static_cast<size_t>(uses));
        // Given uses again, the code pays exactly those to players who have not had it.
        other->addGiftCode(code, 2, server::Gift{-1, 60, "again"});
        EXPECT_EQ(this->store->usesLeft(code), 2);
        EXPECT_EQ(this->store->redeem(code, records[0].playerId, "again"), std::nullopt);
        int paid = 0;
        for (int p = 0; p < 4; ++p)
            paid += this->store->redeem(code, "N" + std::to_string(uses) + "-" + std::to_string(p), "n").has_value() ? 1 : 0;
        EXPECT_EQ(paid, 2);
        EXPECT_EQ(other->usesLeft(code), 0);
    }
}

TYPED_TEST(StoreContract, APlayerRedeemsOnceAndARetryGetsItsFirstAnswer) {
    server::Storage& s = *this->store;
    const std::string code = this->name("C");
    const server::Gift gift{-1, 25, "welcome"};
    s.addGiftCode(code, 10, gift);
    EXPECT_EQ(s.redeem(code, "P1", "req-1"), gift);
    // The answer was lost: the retry with the same id is paid again, with no use taken.
    EXPECT_EQ(s.redeem(code, "P1", "req-1"), gift);
    EXPECT_EQ(s.usesLeft(code), 9);
    EXPECT_EQ(s.redeem(code, "P1", "req-2"), std::nullopt);
    // Another player's request with the same id is a request of its own.
    EXPECT_EQ(s.redeem(code, "P2", "req-1"), gift);
    EXPECT_EQ(s.usesLeft(code), 8);
    EXPECT_EQ(s.redeem(this->name("unknown"), "P3", "req-9"), std::nullopt);
    // Several players at once, each once, however many tries.
    std::atomic<int> got{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i)
                if (s.redeem(code, "Q" + std::to_string(t % 4), "q" + std::to_string(t) + "-" + std::to_string(i))) ++got;
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(got.load(), 4);
    EXPECT_EQ(s.usesLeft(code), 4);
    const auto who = s.redemptions(code);
    ASSERT_EQ(who.size(), 6u);
    const auto codes = s.giftCodes();
    const auto it = std::find_if(codes.begin(), codes.end(), [&](const server::GiftCodeInfo& g) { return g.code == code; });
    ASSERT_NE(it, codes.end());
    EXPECT_EQ(it->usesLeft, 4);
    EXPECT_EQ(it->gift, gift);
}

// A retry sent while the first try is still under way (the game gave up
// waiting, the first is queued on the code): every copy gets the gift, and
// one use is taken.
TYPED_TEST(StoreContract, CopiesOfOneRequestAtOnceAllGetItsAnswer) {
    std::unique_ptr<server::Storage> other = this->kind.open();
    const std::string code = this->name("C");
    const server::Gift gift{-1, 40, "twins"};
    this->store->addGiftCode(code, 10, gift);
    for (int round = 0; round < 5; ++round) {
        const std::string player = "T" + std::to_string(round);
        std::atomic<int> paid{0}, unpaid{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([&, t] {
                server::Storage& s = t % 2 == 0 ? *this->store : *other;
                (s.redeem(code, player, "same") == gift ? paid : unpaid)++;
            });
        for (auto& th : threads) th.join();
        EXPECT_EQ(paid.load(), 8) << player;
        EXPECT_EQ(unpaid.load(), 0) << player;
    }
    EXPECT_EQ(this->store->usesLeft(code), 5);
    EXPECT_EQ(this->store->redemptions(code).size(), 5u);
}

TYPED_TEST(StoreContract, TheSessionSecretIsKeptAndRotated) {
    const std::string first = this->store->sessionSecret();
    EXPECT_GE(first.size(), 32u);
    EXPECT_EQ(this->kind.open()->sessionSecret(), first);
    this->store->rotateSessionSecret();
    const std::string second = this->store->sessionSecret();
    EXPECT_NE(second, first);
    EXPECT_EQ(this->kind.open()->sessionSecret(), second);
}

TYPED_TEST(StoreContract, SchemaVersionAndSettings) {
    EXPECT_EQ(this->store->schemaVersion(), TypeParam::schema);
    EXPECT_EQ(this->kind.open()->schemaVersion(), TypeParam::schema); // opening again applies nothing twice
    const std::string key = this->name("title");
    EXPECT_EQ(this->store->setting(key), std::nullopt);
    this->store->setSetting(key, "T1");
    this->store->setSetting(key, "T2");
    EXPECT_EQ(this->store->setting(key), "T2");
    EXPECT_NO_THROW(this->store->ping());
}
