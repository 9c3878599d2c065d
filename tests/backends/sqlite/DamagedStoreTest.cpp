// A damaged store file is kept aside (never deleted, never overwritten),
// reported with its path and problem, and replaced by a fresh store. A good
// file that can't be used now (permissions, a lock, a newer version) stays
// where it is and the game goes on in memory, as it does when no store can be
// made at all.
#include "RawDb.h"
#include "tests/support/TempDir.h"
#include "backends/sqlite/DamagedFile.h"
#include "backends/sqlite/SqlitePrefsStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using eng::SqlitePrefsStore;
using prefs_test::RawDb;
using testsupport::TempDir;
constexpr auto readFile = &TempDir::readFile;
constexpr auto writeFile = &TempDir::writeFile;

std::string randomBytes(std::size_t n) {
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(eng::Random::Range(0, 256));
    return s;
}

// A real store of several pages, closed (so it is all in the main file).
void writeRealStore(const fs::path& file) {
    // ASSERT_TRUE returns from this helper alone; the calling test goes on after a failure here.
    auto r = SqlitePrefsStore::open(file);
    ASSERT_TRUE(r.ok()) << r.error;
    // 300 values of 200 bytes make about 60,000 bytes, or some fifteen 4096-byte pages, so cutting
    // the file in half or spoiling one page hits stored data.
    for (int i = 0; i < 300; ++i) r.store->setString("key" + std::to_string(i), std::string(200, 'v'));
}

// The whole file is read into a string before the write starts, so reading and rewriting the same
// path is fine.
void keepFirstBytes(const fs::path& file, std::size_t n) { writeFile(file, readFile(file).substr(0, n)); }

// Our table, our id, then `extraSql` to spoil it.
void writeOurShapeThen(const fs::path& file, const std::string& extraSql) {
    RawDb db(file);
    // The table, id and version are set as a store expects them, so that `extraSql` is the only
    // thing left to object to.
    db.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID;"
            "PRAGMA application_id = 1115312242; PRAGMA user_version = 1;" + extraSql);
}

// One way to spoil the file. `make` gets a path where nothing exists yet and must leave no
// connection open, since the test reads the file's bytes right after it.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    // False when open has to accept the file where it is, with no copy kept; `problem` isn't
    // checked then.
    bool damaged;
    const char* problem; // a fragment of the logged problem
};

const DamageCase damageCases[] = {
    {"RandomBytes", [](const fs::path& f) { writeFile(f, randomBytes(8192)); }, true, "not a SQLite database"},
    {"TruncatedDatabase",
     [](const fs::path& f) {
         writeRealStore(f);
         keepFirstBytes(f, fs::file_size(f) / 2);
     },
     true, "is damaged"},
    {"TruncatedHeader",
     [](const fs::path& f) {
         writeRealStore(f);
         // SQLite's header is 100 bytes long and opens with a 16-byte signature, so this cut keeps
         // the signature but loses half the header.
         keepFirstBytes(f, 50);
     },
     true, "is damaged"},
    {"OverwrittenPage",
     [](const fs::path& f) {
         writeRealStore(f);
         std::string bytes = readFile(f);
         const std::string junk = randomBytes(4096);
         // Dividing before multiplying rounds the middle down to a page start: for 61,440 bytes,
         // 30,720 / 4096 gives 7, so the junk goes to offset 28,672. It replaces exactly as many
         // bytes as it removes, so the file keeps its length and only the content of one page is
         // wrong.
         bytes.replace(bytes.size() / 2 / 4096 * 4096, 4096, junk);
         writeFile(f, bytes);
     },
     true, "is damaged"},
    {"ZeroLength", [](const fs::path& f) { writeFile(f, ""); }, false, ""},
    {"WrongColumns",
     [](const fs::path& f) {
         RawDb db(f);
         // The id and version match those in writeOurShapeThen, which leaves the columns as the
         // fault to be found.
         db.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER, extra TEXT);"
                 "PRAGMA application_id = 1115312242; PRAGMA user_version = 1;");
     },
     true, "wrong columns"},
    {"OtherProgramsDatabase", [](const fs::path& f) { RawDb(f).exec("CREATE TABLE scores (n INTEGER)"); }, true,
     "another program"},
    {"ExtraTrigger",
     [](const fs::path& f) {
         // This trigger empties the table after each insert, so a store that accepted the file
         // would lose every value it was given.
         writeOurShapeThen(f, "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;");
     },
     true, "not the preferences table alone"},
    {"Directory", [](const fs::path& f) { fs::create_directory(f); }, true, "not a regular file"},
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedStore : public ::testing::TestWithParam<DamageCase> {
protected:
    TempDir dir;
    // Built from `dir`, so it must stay declared after it.
    fs::path file = dir / "prefs.sqlite";
};

// Kept store files, without the -wal/-shm that went along with them.
std::vector<fs::path> keptCopies(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // The companions are named after the copy with a suffix added, so they contain ".damaged-"
        // too and only their endings tell them apart.
        const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.find(".damaged-") != std::string::npos && !companion) out.push_back(e.path());
    }
    return out;
}

TEST_P(DamagedStore, IsKeptAsideAndReplacedByAFreshStore) {
    const auto& c = GetParam();
    // Some cases draw their junk from this generator, so it is seeded before `make` to spoil the
    // file the same way on each run.
    eng::Random::seed(7);
    c.make(file);
    // A directory has no bytes to compare; for that case the test checks instead that the kept
    // copy is still a directory.
    const bool wasDir = fs::is_directory(file);
    const std::string before = wasDir ? "" : readFile(file);

    // Capturing starts after `make`, so lines logged while the file was being prepared don't
    // count.
    eng::Log::Capture log;
    auto r = SqlitePrefsStore::open(file);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.store->entries().empty());

    if (!c.damaged) {
        EXPECT_FALSE(r.damagedCopy.has_value());
        EXPECT_TRUE(keptCopies(dir.path()).empty());
        EXPECT_EQ(log.count("damaged"), 0u);
    } else {
        ASSERT_TRUE(r.damagedCopy.has_value());
        EXPECT_EQ(r.damagedCopy->parent_path(), dir.path());
        // Exactly one copy may exist, and it must be the one reported to the caller.
        EXPECT_EQ(keptCopies(dir.path()), std::vector<fs::path>{*r.damagedCopy});
        if (wasDir) EXPECT_TRUE(fs::is_directory(*r.damagedCopy));
        else EXPECT_EQ(readFile(*r.damagedCopy), before) << "the kept copy must be the file as it was";
        EXPECT_TRUE(log.contains(file.string() + "\" is damaged"));
        EXPECT_TRUE(log.contains(c.problem)) << "logged: " << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_TRUE(log.contains(r.damagedCopy->string()));
    }

    r.store->setInt("Coin", 3);
    // Closes the store before the second open, which must then find the value in the file and
    // nothing to set aside. This shows that the replacement is a lasting store.
    r.store.reset();
    auto again = SqlitePrefsStore::open(file);
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_FALSE(again.damagedCopy.has_value());
    EXPECT_EQ(again.store->getInt("Coin"), 3);
}

// The name becomes part of the test's name, so each must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedStore, ::testing::ValuesIn(damageCases),
                         [](const auto& c) { return std::string(c.param.name); });

class DamagedStoreFolder : public ::testing::Test {
protected:
    TempDir dir;
    fs::path file = dir / "prefs.sqlite";
};

TEST_F(DamagedStoreFolder, ItsLogGoesAsideWithItUntouched) {
    // A file SQLite refuses outright, and one it reads but finds broken while a
    // real log with committed frames sits beside it (which must not be folded in).
    const std::function<void()> setups[] = {
        [&] {
            writeFile(file, "not a database at all, just some text that is long enough to be a header........");
            writeFile(dir / "prefs.sqlite-wal", "old log");
            writeFile(dir / "prefs.sqlite-shm", "old index");
        },
        [&] {
            writeRealStore(file);
            {
                RawDb db(file);
                // With automatic checkpoints off, the committed update stays in the -wal file,
                // where it can be copied while this connection is open.
                db.exec("PRAGMA wal_autocheckpoint = 0; UPDATE prefs SET value = 'changed' WHERE key = 'key0'");
                fs::copy_file(dir / "prefs.sqlite-wal", dir / "log-copy");
            } // closing folds the log in and deletes it: put it back beside a broken file
            std::string bytes = readFile(file);
            bytes.replace(4096, 4096, randomBytes(4096)); // the table's root page
            writeFile(file, bytes);
            fs::rename(dir / "log-copy", dir / "prefs.sqlite-wal");
        },
    };
    for (std::size_t i = 0; i < std::size(setups); ++i) {
        SCOPED_TRACE("setup " + std::to_string(i));
        // The setups share one folder, so the previous round's store and kept copy are cleared
        // first. That round's `r` has already gone, and its connection with it.
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        setups[i]();
        // Has to be read before open, which moves the log away.
        const std::string log = readFile(dir / "prefs.sqlite-wal");
        auto r = SqlitePrefsStore::open(file);
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_TRUE(r.damagedCopy.has_value());
        // Equal bytes show that the log was neither folded in nor reset on its way to the copy's
        // name.
        EXPECT_EQ(readFile(r.damagedCopy->string() + "-wal"), log);
        // Only the first setup writes a -shm file of its own.
        if (i == 0) {
            EXPECT_EQ(readFile(r.damagedCopy->string() + "-shm"), "old index");
        }
        EXPECT_TRUE(r.store->entries().empty()) << "the old log must not pair up with the fresh store";
    }
}

TEST_F(DamagedStoreFolder, AnEarlierKeptCopyIsNeverReplaced) {
    // Passing one time to all three moves takes away any difference the clock could make to the
    // names, so a name already in use has to be noticed and avoided.
    const auto sameSecond = std::chrono::system_clock::now();
    std::vector<fs::path> kept;
    for (const char* content : {"first", "second", "third"}) {
        writeFile(file, content);
        // Each round has its own log text, so the check on the third log would catch one left from
        // an earlier round.
        writeFile(dir / "prefs.sqlite-wal", std::string(content) + " log");
        std::string error;
        auto copy = eng::moveDamagedAside(file, error, sameSecond);
        ASSERT_TRUE(copy.has_value()) << error;
        kept.push_back(*copy);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(fs::exists(dir / "prefs.sqlite-wal"));
    }
    EXPECT_EQ(readFile(kept[0]), "first");
    EXPECT_EQ(readFile(kept[1]), "second");
    EXPECT_EQ(readFile(kept[2]), "third");
    EXPECT_EQ(readFile(kept[2].string() + "-wal"), "third log");
    EXPECT_NE(kept[0], kept[1]);
    EXPECT_NE(kept[1], kept[2]);
}

// A good store that can't be used for now. The test runs `sql`, notes the file's bytes, applies
// `restrict` and only then opens the store.
struct UnusableCase {
    const char* name;
    const char* sql; // run on the good store first (may be empty)
    // Then takes the store away; what it returns lives while the store is opened.
    std::function<std::shared_ptr<void>(const fs::path&)> restrict;
    const char* problem; // a fragment of the reported problem
    bool needsNonRoot;   // root reads and writes whatever the permissions
};

// For cases where the SQL alone makes the store unusable; the empty pointer holds nothing.
std::shared_ptr<void> nothing(const fs::path&) { return {}; }
// Returns a function that sets permissions `p` on the store file, or on its parent folder when
// `folder` is true. The arguments are captured by copy because the function runs long after this
// call has ended. No holder is needed, as permissions last until the fixture's restore() resets
// them.
std::function<std::shared_ptr<void>(const fs::path&)> chmod(fs::perms p, bool folder = false) {
    return [=](const fs::path& f) {
        fs::permissions(folder ? f.parent_path() : f, p);
        return std::shared_ptr<void>();
    };
}

const UnusableCase unusableCases[] = {
    {"NewerFormat", "PRAGMA user_version = 2", nothing, "newer version", false},
    {"LockedByAnotherProcess", "",
     [](const fs::path& f) {
         auto other = std::make_shared<RawDb>(f);
         // In exclusive locking mode SQLite keeps its locks after COMMIT, so the file stays locked
         // until this connection closes.
         other->exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");
         // The shared_ptr<void> still destroys a RawDb properly, so dropping the holder closes the
         // connection and frees the lock.
         return std::static_pointer_cast<void>(other);
     },
     "locked", false},
    {"Unreadable", "", chmod(fs::perms::none), "can't be read", true},
    {"ReadOnlyFile", "", chmod(fs::perms::owner_read), "read-only", true},
    {"ReadOnlyFolder", "", chmod(fs::perms::owner_read | fs::perms::owner_exec, true), "", true},
};

void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }

class UnusableStore : public ::testing::TestWithParam<UnusableCase> {
protected:
    // Runs after a failed assertion too, and before `dir` is destroyed, so the folder can be
    // emptied again by then.
    void TearDown() override { restore(); }
    void restore() {
        // Errors are ignored because a skipped test never made the file.
        std::error_code ec;
        fs::permissions(dir.path(), fs::perms::owner_all, ec);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, ec);
    }
    TempDir dir;
    fs::path file = dir / "prefs.sqlite";
};

TEST_P(UnusableStore, StaysInPlaceAndTheGameRunsInMemory) {
    const auto& c = GetParam();
    // Root passes permission checks, so the open would succeed and the case would prove nothing.
    if (c.needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root reads and writes whatever the permissions";
    writeRealStore(file);
    // The temporary connection closes at the end of this statement, so the change is in the main
    // file, and no lock is left, before the bytes are read below.
    if (*c.sql != '\0') RawDb(file).exec(c.sql);
    // Read before `restrict`, which may make the file unreadable.
    const std::string before = readFile(file);
    // Must stay a named variable: the lock lasts only as long as this holder does.
    const auto holder = c.restrict(file);

    eng::Log::Capture log;
    auto r = SqlitePrefsStore::open(file);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.damagedCopy.has_value());
    EXPECT_NE(r.error.find(file.string()), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.problem), std::string::npos) << r.error;
    EXPECT_EQ(log.count("damaged"), 0u);

    // The same failing open, now through the call that falls back to memory instead of returning
    // an error.
    auto store = SqlitePrefsStore::openOrMemory(file);
    // The cast tells the in-memory store from one that is still backed by the file.
    ASSERT_NE(dynamic_cast<eng::MemoryPrefsStore*>(store.get()), nullptr);
    EXPECT_EQ(store->status(), eng::PrefsStatus::MemoryOnly);
    EXPECT_TRUE(log.contains("keeping preferences in memory"));
    store->setInt("Coin", 4);
    EXPECT_EQ(store->getInt("Coin"), 4);

    // The checks below list the folder and read the file, so access must be back first.
    restore();
    EXPECT_TRUE(keptCopies(dir.path()).empty());
    EXPECT_EQ(readFile(file), before) << "the file must be left as it was";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableStore, ::testing::ValuesIn(unusableCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(DamagedStoreFolder, AReadOnlyFolderFailsAndLeavesTheFileAlone) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into a folder whatever its permissions";
    writeFile(file, "garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage");
    // Moving a file aside needs write permission on its folder, so this damaged file can be
    // neither renamed nor replaced.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    auto r = SqlitePrefsStore::open(file);
    // Given back straight after the open, so that the folder can be cleaned up whatever the checks
    // find.
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(file.string()), std::string::npos) << r.error;
    EXPECT_EQ(readFile(file).substr(0, 7), "garbage");
}

TEST_F(DamagedStoreFolder, WithNowhereToWriteTheGameRunsOnMemory) {
    writeFile(dir / "a-file", "x");
    const fs::path impossible = dir / "a-file" / "prefs.sqlite"; // its folder is a file
    auto r = SqlitePrefsStore::open(impossible);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(impossible.string()), std::string::npos) << r.error;

    eng::Log::Capture log;
    // Both stores are made before the first pass, one for a path that can't exist and one for no
    // data folder at all, and each logs its own fallback line; hence the count of 2 below.
    for (auto store : {SqlitePrefsStore::openOrMemory(impossible), SqlitePrefsStore::openInDataDir(std::nullopt)}) {
        ASSERT_NE(dynamic_cast<eng::MemoryPrefsStore*>(store.get()), nullptr);
        EXPECT_EQ(store->status(), eng::PrefsStatus::MemoryOnly);
        store->setInt("Coin", 4);
        EXPECT_EQ(store->getInt("Coin"), 4);
    }
    EXPECT_EQ(log.count("keeping preferences in memory"), 2u);
    EXPECT_TRUE(log.contains(impossible.string()));
}

} // namespace
