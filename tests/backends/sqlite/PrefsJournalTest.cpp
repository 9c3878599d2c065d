// The journal of changes the store could not write: every value survives the
// trip exactly, a cut or altered file is refused with where and what, and the
// store moves a bad journal aside instead of applying part of it.
#include "RawDb.h"
#include "tests/support/TempDir.h"
#include "backends/sqlite/PrefsJournal.h"
#include "backends/sqlite/SqlitePrefsStore.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

namespace fs = std::filesystem;
using eng::PendingWrites;
using testsupport::TempDir;
constexpr auto readFile = &TempDir::readFile;
constexpr auto writeFile = &TempDir::writeFile;

// Bit for bit for floats, so NaN and -0 count.
bool same(const PendingWrites& a, const PendingWrites& b) {
    // The size check comes first because the loop below tests only `ia` against its end; with
    // fewer changes in `b`, `ib` would run past its own.
    if (a.clearsFirst() != b.clearsFirst() || a.ops().size() != b.ops().size()) return false;
    for (auto ia = a.ops().begin(), ib = b.ops().begin(); ia != a.ops().end(); ++ia, ++ib) {
        // A change without a value is an erase, so a set and an erase of the same key differ. Once
        // both are known to be empty, the next line skips them, since dereferencing an empty
        // optional is undefined.
        if (ia->first != ib->first || ia->second.has_value() != ib->second.has_value()) return false;
        if (!ia->second) continue;
        const auto *fa = std::get_if<float>(&*ia->second), *fb = std::get_if<float>(&*ib->second);
        if (fa != nullptr && fb != nullptr) {
            // With `==`, a NaN would differ from itself and -0.0f would equal 0.0f; the bits
            // settle both, as 0x80000000 is not 0. When just one side is a float, the variant
            // comparison below reports the difference.
            if (std::bit_cast<uint32_t>(*fa) != std::bit_cast<uint32_t>(*fb)) return false;
        } else if (*ia->second != *ib->second) {
            return false;
        }
    }
    return true;
}

// Eight changes plus the clear, which the count in the last line leaves out. The altered-count
// case searches for "end 8", so adding or removing a change here means updating it there.
PendingWrites awkward() {
    PendingWrites w;
    w.clearAll();
    w.set("-Coin", int32_t{-2147483647 - 1});
    w.set("nan", std::numeric_limits<float>::quiet_NaN());
    w.set("minus zero", -0.0f);
    w.set("tiny", std::numeric_limits<float>::denorm_min());
    // The explicit length keeps the embedded NUL, where a plain C string would stop. 31 is the 30
    // written characters plus the literal's own terminator, so the value also ends in a NUL.
    w.set("text", std::string("two\nlines, a NUL \0 and \xff bytes", 31));
    w.set("", std::string()); // empty key, empty value
    // Key and value imitate the journal's own syntax, down to a closing line, so a parser that
    // looks for markers instead of trusting the lengths would stop early.
    w.set("کلید 12:3 end 4", std::string("end 1 0000000000000000\n"));
    w.erase("Gone");
    return w;
}

TEST(PrefsJournal, EveryChangeSurvivesTheTripExactly) {
    // The default-constructed one covers a journal with no clear and no changes, which must parse
    // back rather than count as damaged.
    for (const PendingWrites& w : {PendingWrites{}, awkward()}) {
        std::string error;
        const auto back = eng::parseJournal(eng::encodeJournal(w), error);
        ASSERT_TRUE(back.has_value()) << error;
        EXPECT_TRUE(same(*back, w));
    }
}

TEST(PrefsJournal, ACutOrAlteredJournalIsRefusedSayingWhere) {
    const std::string good = eng::encodeJournal(awkward());
    // Index of the minus sign in the smallest int from `awkward()`; ten digits follow, so offset
    // 10 is the final 8.
    const std::size_t valueAt = good.find("-2147483648");
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    std::string flipped = good;
    flipped[valueAt + 10] = '7'; // -2147483647: still a number, no longer the one written
    std::string recounted = good;
    // `rfind` is needed because a key and a value in `awkward()` contain "end " too; the last
    // match is the real closing line.
    recounted.replace(recounted.rfind("end 8"), 5, "end 7");
    const Case cases[] = {
        {"empty", "", "expected \"bazarcheh prefs journal 1\\n\""},
        {"other file", "hello\n", "at byte 0"},
        {"cut in the middle", good.substr(0, good.size() / 2), "at byte"},
        {"last line missing", good.substr(0, good.rfind("end ")), "expected \"end \""},
        {"a value altered", flipped, "checksum"},
        {"count altered", recounted, "counts 7 changes"},
        {"bytes after the end", good + "x", "after the last line"},
        {"a length past the end", "bazarcheh prefs journal 1\nclear 0\ns 99999:abc", "runs past the end"},
        {"unknown change", "bazarcheh prefs journal 1\nclear 0\nx 1:a\n", "expected a change"},
        {"a key twice", "bazarcheh prefs journal 1\nclear 0\ni 1:a 1\nd 1:a\n", "comes twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(eng::parseJournal(c.bytes, error).has_value());
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

TEST(PrefsJournal, TheStoreMovesABadJournalAsideAndKeepsTheFile) {
    TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    // The temporary result closes the store at the end of this statement, so the journal is
    // planted while no store is open.
    eng::SqlitePrefsStore::open(file).store->setInt("Coin", 1500);
    const fs::path journal = eng::journalPathFor(file);
    PendingWrites w;
    w.set("Coin", int32_t{9});
    // The first line takes 26 bytes, so 30 keep it whole plus "clea": recognisable as a journal,
    // yet cut before any change.
    const std::string cut = eng::encodeJournal(w).substr(0, 30);
    writeFile(journal, cut);
    writeFile(journal.string() + ".tmp", "a journal whose writing was cut short");

    eng::Log::Capture log;
    auto r = eng::SqlitePrefsStore::open(file);
    ASSERT_TRUE(r.ok()) << r.error;
    // 1500 comes from the database; 9 would mean that something from the cut journal was applied.
    EXPECT_EQ(r.store->getInt("Coin"), 1500);
    EXPECT_TRUE(log.contains("can't be used"));
    EXPECT_TRUE(log.contains(journal.string()));
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_FALSE(fs::exists(journal.string() + ".tmp"));
    // The end of the new name isn't fixed here, so the directory is searched by prefix. Exactly
    // one copy must exist, with the bytes unchanged; the half-written .tmp is removed and not kept
    // as a second one.
    int kept = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        if (e.path().filename().string().starts_with("prefs.sqlite.pending.damaged-")) {
            ++kept;
            EXPECT_EQ(readFile(e.path()), cut);
        }
    }
    EXPECT_EQ(kept, 1);
}

} // namespace
