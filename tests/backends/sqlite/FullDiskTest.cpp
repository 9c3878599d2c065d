// A store on a tiny file system that fills up during play: every value set
// stays readable, and reaches the file once space is freed. Mounting needs
// root (or the right capability); without it the test is skipped.
#include "tests/support/TempDir.h"
#include "backends/sqlite/PrefsJournal.h"
#include "backends/sqlite/SqlitePrefsStore.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

class TinyFileSystem final {
public:
    explicit TinyFileSystem(const fs::path& at) : m_at(at) {
        fs::create_directory(at);
        if (::mount("prefs-test", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") != 0)
            m_error = std::strerror(errno);
    }
    ~TinyFileSystem() {
        if (m_error.empty()) ::umount2(m_at.c_str(), MNT_DETACH);
    }
    TinyFileSystem(const TinyFileSystem&) = delete;
    TinyFileSystem& operator=(const TinyFileSystem&) = delete;
    [[nodiscard]] const std::string& error() const { return m_error; }

    // Takes every free block; true when the file system is then full.
    bool fill(const fs::path& filler) {
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        const bool full = errno == ENOSPC;
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
        return full;
    }

private:
    fs::path m_at;
    std::string m_error;
};

bool eventually(const std::function<bool()>& done) {
    for (int waited = 0; waited < 20'000; waited += 5) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tiny.error().empty())
            GTEST_SKIP() << "can't mount a small file system at " << (dir / "fs") << " (" << tiny.error()
                         << "); this test needs root";
        auto r = eng::SqlitePrefsStore::open(file);
        ASSERT_TRUE(r.ok()) << r.error;
        store = std::move(r.store);
        store->setInt("-Coin", 1000);
        ASSERT_TRUE(tiny.fill(dir / "fs" / "filler"));
    }
    // A few days' pay, each with a record big enough to need new pages.
    void playDays(int days) {
        for (int day = 1; day <= days; ++day) {
            store->setInt("-Coin", store->getInt("-Coin") + 500);
            store->setString("day" + std::to_string(day), std::string(3000, static_cast<char>('a' + day)));
        }
    }

    TempDir dir;
    TinyFileSystem tiny{dir / "fs"};
    fs::path file = dir / "fs" / "prefs.sqlite";
    std::unique_ptr<eng::SqlitePrefsStore> store;
};

TEST_F(FullDisk, ThePayStaysInTheWalletAndReachesTheFileOnceSpaceIsFreed) {
    eng::Log::Capture log;
    playDays(8);
    EXPECT_EQ(store->getInt("-Coin"), 5000) << "the wallet rereads the store after every payment";
    EXPECT_TRUE(log.contains("database or disk is full")) << "the first refused write says why";
    ASSERT_TRUE(eventually([&] { return store->writesAcknowledged() == store->writesMade(); }))
        << "the journal goes into the room set aside for it";
    (void)store->status(); // passes the background thread's lines on to the log
    EXPECT_TRUE(log.contains("room set aside"));

    fs::remove(dir / "fs" / "filler");
    ASSERT_TRUE(eventually([&] { return store->status() == eng::PrefsStatus::Saving; }));
    store.reset();
    auto again = eng::SqlitePrefsStore::open(file);
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_EQ(again.store->getInt("-Coin"), 5000);
    EXPECT_EQ(again.store->getString("day8"), std::string(3000, 'i'));
    EXPECT_FALSE(fs::exists(eng::journalPathFor(file)));
}

TEST_F(FullDisk, AGameThatEndsBeforeSpaceIsFreedKeepsThePayForTheNextStart) {
    struct Case {
        const char* name;
        bool roomSetAside;
        int coinsNextStart;
        const char* logged; // at close
    };
    const Case cases[] = {
        // Writing the journal into the room frees what it doesn't use, so the
        // last try at close may then get the changes into the file itself.
        {"with the room set aside", true, 2000, "had waited"},
        {"without it: nowhere to put them", false, 1000, "are lost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.reset();
        fs::remove(dir / "fs" / "filler");
        fs::remove(eng::journalPathFor(file));
        store = eng::SqlitePrefsStore::open(file).store;
        ASSERT_TRUE(store);
        store->setInt("-Coin", 1000);
        if (!c.roomSetAside) fs::remove(eng::journalReservePathFor(file));
        ASSERT_TRUE(tiny.fill(dir / "fs" / "filler"));
        playDays(2);
        eng::Log::Capture log;
        store.reset();
        EXPECT_TRUE(log.contains(c.logged) || (c.roomSetAside && log.contains("for the next start")));
        fs::remove(dir / "fs" / "filler");
        auto again = eng::SqlitePrefsStore::open(file);
        ASSERT_TRUE(again.ok()) << again.error;
        EXPECT_EQ(again.store->getInt("-Coin"), c.coinsNextStart);
    }
}

} // namespace
