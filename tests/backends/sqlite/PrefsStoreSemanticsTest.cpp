// One suite over every IPrefsStore: the in-memory one the tests use elsewhere
// must behave exactly like the one the game ships with.
#include "tests/support/TempDir.h"
#include "backends/sqlite/SqlitePrefsStore.h"
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using eng::PrefValue;
using testsupport::TempDir;

// A kind of store for the typed suite below: `name` labels its test runs, and `make()` hands back
// a fresh, empty store behind the common interface, so no test body knows which one it is using.
struct MemoryStore {
    static constexpr const char* name = "Memory";
    std::unique_ptr<eng::IPrefsStore> make() { return std::make_unique<eng::MemoryPrefsStore>(); }
};

// Owns its temporary directory, so each test works on a new database file and no keys carry over
// from one test to the next.
struct SqliteStore {
    static constexpr const char* name = "Sqlite";
    TempDir dir;
    std::unique_ptr<eng::IPrefsStore> make() {
        auto r = eng::SqlitePrefsStore::open(dir / "prefs.sqlite");
        if (!r.ok()) ADD_FAILURE() << r.error;
        // `r.store` is a member, which a return statement doesn't move by itself; the explicit
        // move passes ownership on while converting to the interface pointer.
        return std::move(r.store);
    }
};

template <class Kind>
class PrefsStoreSemantics : public ::testing::Test {
protected:
    // Member order matters: `storePtr` is built from `kind`, and members are destroyed in reverse,
    // so the store closes its file before the temporary directory holding it goes away.
    Kind kind;
    std::unique_ptr<eng::IPrefsStore> storePtr = kind.make();
    // Test bodies reach this as `this->store`, because the fixture is a template base class whose
    // members aren't found by plain name.
    eng::IPrefsStore& store = *storePtr;
};

struct KindName {
    // The index GoogleTest passes is ignored; the kind's own name makes a failure read as Memory
    // or Sqlite instead of 0 or 1.
    template <class T>
    static std::string GetName(int) { return T::name; }
};

using Kinds = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(PrefsStoreSemantics, Kinds, KindName);

// Same value, bit for bit (so -0.0 differs from 0.0); any NaN equals any NaN.
bool sameValue(const PrefValue& a, const PrefValue& b) {
    // An int 1 and a float 1.0f are different values here. Matching types also mean
    // `std::get<float>(b)` below can't throw.
    if (a.index() != b.index()) return false;
    if (const auto* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        // NaN is settled before the bit comparison because two NaNs may carry different bits.
        if (std::isnan(*fa) || std::isnan(fb)) return std::isnan(*fa) && std::isnan(fb);
        // Plain `==` would call -0.0f and 0.0f equal; their sign bits differ, so this tells them
        // apart.
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(fb);
    }
    return a == b;
}

// Calls the setter that matches the type held in the variant, letting one table of mixed values
// drive a test.
void set(eng::IPrefsStore& s, const std::string& key, const PrefValue& v) {
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, int32_t>) s.setInt(key, x);
            else if constexpr (std::is_same_v<T, float>) s.setFloat(key, x);
            else s.setString(key, x);
        },
        v);
}

// `like` only selects the getter; its value isn't used. None of the defaults appears among the
// values tested, so a key that was lost can't pass as a correct read.
PrefValue getAs(eng::IPrefsStore& s, const std::string& key, const PrefValue& like) {
    switch (like.index()) {
    case 0: return s.getInt(key, -77);
    case 1: return s.getFloat(key, -77.5f);
    default: return s.getString(key, "-77");
    }
}

// Strings are quoted so that an empty or blank one is still visible in a failure message.
std::string show(const PrefValue& v) {
    return std::visit([](const auto& x) {
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>) return "\"" + x + "\"";
        else return std::to_string(x);
    }, v);
}

TYPED_TEST(PrefsStoreSemantics, AUnitSetsAndDeletesEveryKeyAndItsLastChangeWins) {
    auto& s = this->store;
    s.setInt("Coin", 1000);
    s.setInt("Old", 1);
    eng::PrefsUnit u;
    u.setInt("Coin", 700).setInt("Bread-Paid", 1).deleteKey("Old").setString("Name", "a").setString("Name", "b");
    // The added unit's Coin replaces the 700 already queued instead of joining it, leaving five
    // changes: Coin, Bread-Paid, Old, Name and Vol.
    u.add(eng::PrefsUnit().setFloat("Vol", 0.5f).setInt("Coin", 650));
    EXPECT_EQ(u.changes().size(), 5u) << "one change a key";
    s.commit(u);
    EXPECT_EQ(s.getInt("Coin"), 650);
    EXPECT_EQ(s.getInt("Bread-Paid"), 1);
    EXPECT_FALSE(s.hasKey("Old"));
    EXPECT_EQ(s.getString("Name"), "b");
    EXPECT_EQ(s.getFloat("Vol"), 0.5f);
    // Committing an empty unit changes nothing: Coin, Bread-Paid, Name and Vol remain, Old having
    // been deleted.
    s.commit(eng::PrefsUnit());
    EXPECT_EQ(s.entries().size(), 4u);
}

TYPED_TEST(PrefsStoreSemantics, MissingKeysReadAsTheGivenDefault) {
    auto& s = this->store;
    EXPECT_EQ(s.getInt("missing"), 0);
    EXPECT_EQ(s.getInt("missing", 7), 7);
    EXPECT_EQ(s.getFloat("missing"), 0.0f);
    EXPECT_EQ(s.getFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(s.getString("missing"), "");
    EXPECT_EQ(s.getString("missing", "fallback"), "fallback");
    EXPECT_FALSE(s.hasKey("missing"));
    // Asking for a missing key must not create it, with or without a default.
    EXPECT_TRUE(s.entries().empty());
}

TYPED_TEST(PrefsStoreSemantics, ValuesComeBackExactly) {
    // Limits of each type, floats with no short decimal form, signed zero, infinities and NaN,
    // then text with quotes, control characters, multi-byte UTF-8 and great length.
    const std::vector<PrefValue> values = {
        int32_t{0}, int32_t{-1}, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
        0.1f, -0.0f, 1.0f, FLT_MAX, -FLT_MAX, FLT_MIN, std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        std::string(), std::string("he said \"hi\" and 'bye'; --"), std::string("سلام دنیا"),
        std::string("line\nbreak\ttab \xF0\x9F\x8E\xB2"), std::string(100'000, 'x'),
    };
    auto& s = this->store;
    // Everything is stored before anything is read, so a value that disturbed another key would
    // show.
    for (std::size_t i = 0; i < values.size(); ++i) set(s, "k" + std::to_string(i), values[i]);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string key = "k" + std::to_string(i);
        EXPECT_TRUE(sameValue(getAs(s, key, values[i]), values[i])) << key << " = " << show(values[i]);
        EXPECT_TRUE(s.hasKey(key)) << key;
    }
    for (const auto& e : s.entries()) {
        // Entries come in key order, where "k10" precedes "k2", so the index is taken from the key
        // and not from the position.
        const auto i = std::stoul(e.key.substr(1));
        EXPECT_TRUE(sameValue(e.value, values.at(i))) << e.key;
    }
}

TYPED_TEST(PrefsStoreSemantics, ReadingAsAnotherTypeGivesTheDefault) {
    // 2.0f and "12" are the values a converting store would hand back as ints.
    const std::vector<PrefValue> stored = {int32_t{5}, 2.0f, std::string("12")};
    auto& s = this->store;
    for (const auto& v : stored) {
        s.deleteAll();
        set(s, "key", v);
        // Each default differs from the stored value and from its conversion: 2.0f would convert
        // to 2, "12" to 12, and neither is 9.
        if (v.index() != 0) {
            EXPECT_EQ(s.getInt("key", 9), 9) << show(v);
        }
        if (v.index() != 1) {
            EXPECT_EQ(s.getFloat("key", 1.5f), 1.5f) << show(v);
        }
        if (v.index() != 2) {
            EXPECT_EQ(s.getString("key", "d"), "d") << show(v);
        }
        // A default from a getter doesn't prove absence: the key exists, under another type.
        EXPECT_TRUE(s.hasKey("key"));
    }
}

TYPED_TEST(PrefsStoreSemantics, SettingAnotherTypeReplacesTheValue) {
    auto& s = this->store;
    s.setInt("k", 1);
    s.setString("k", "x");
    EXPECT_EQ(s.getInt("k", -1), -1);
    EXPECT_EQ(s.getString("k"), "x");
    s.setFloat("k", 0.5f);
    EXPECT_EQ(s.getString("k", "gone"), "gone");
    EXPECT_EQ(s.getFloat("k"), 0.5f);
    // The type isn't part of the key, so three sets of different types leave one entry. The
    // assertion also guards the `[0]` below.
    ASSERT_EQ(s.entries().size(), 1u);
    EXPECT_TRUE(sameValue(s.entries()[0].value, 0.5f));
}

TYPED_TEST(PrefsStoreSemantics, DeleteRemovesOnlyWhatItNames) {
    auto& s = this->store;
    s.setInt("a", 1);
    // "ab" begins with "a", so a delete that matched by prefix would take it too.
    s.setInt("ab", 2);
    s.setString("b", "x");
    s.deleteKey("a");
    // Deleting a key that was never set is harmless.
    s.deleteKey("never-set");
    EXPECT_FALSE(s.hasKey("a"));
    EXPECT_EQ(s.getInt("a", -1), -1);
    EXPECT_EQ(s.getInt("ab"), 2);
    EXPECT_EQ(s.getString("b"), "x");
    s.deleteAll();
    EXPECT_TRUE(s.entries().empty());
    EXPECT_FALSE(s.hasKey("ab"));
    s.setInt("a", 3);
    EXPECT_EQ(s.getInt("a"), 3);
}

TYPED_TEST(PrefsStoreSemantics, EntriesAreSortedByKeyBytes) {
    std::vector<std::string> keys = {"b", "a", "B", "ab", "a b", "", "\xC4\x81", "\xD8\xB9", "z", "10", "9", "%", "_"};
    auto& s = this->store;
    for (std::size_t i = 0; i < keys.size(); ++i) s.setInt(keys[i], static_cast<int32_t>(i));
    std::vector<std::string> sorted = keys;
    // `std::string` compares bytes as unsigned, giving "", "%", "10", "9", "B", "_", "a", "a b",
    // "ab", "b", "z", then the two non-ASCII keys. A locale or case-blind order would differ.
    std::sort(sorted.begin(), sorted.end());
    const auto entries = s.entries();
    ASSERT_EQ(entries.size(), keys.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(entries[i].key, sorted[i]) << "at " << i;
        // Each value is its key's position in the unsorted list, so "B" must carry 2; this catches
        // keys sorted apart from their values.
        const auto at = std::find(keys.begin(), keys.end(), sorted[i]) - keys.begin();
        EXPECT_TRUE(sameValue(entries[i].value, static_cast<int32_t>(at))) << sorted[i];
    }
}

TYPED_TEST(PrefsStoreSemantics, OddKeysAreDistinctKeys) {
    // Wildcards, case, quoting and statement text must all stay plain bytes of a key.
    const std::vector<std::string> keys = {
        "", " ", "'", "\"", "'; DROP TABLE prefs; --", "a%", "a_", "a", "A", "?1", ":key", "key\nnext",
        "کلید بازی", "\xF0\x9F\x8E\xB2", std::string(2000, 'k'),
    };
    auto& s = this->store;
    for (std::size_t i = 0; i < keys.size(); ++i) s.setInt(keys[i], static_cast<int32_t>(i) + 100);
    EXPECT_EQ(s.entries().size(), keys.size());
    // Read only after all the writes: if "a" and "A" were one key, "a" would give 108 instead of
    // its own 107.
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(s.getInt(keys[i], -1), static_cast<int32_t>(i) + 100) << i;
    // Taken as a pattern, "a%" would also match "a_" and "a"; only the exact key may go.
    s.deleteKey("a%");
    EXPECT_FALSE(s.hasKey("a%"));
    EXPECT_TRUE(s.hasKey("a_"));
    EXPECT_TRUE(s.hasKey("a"));
    EXPECT_EQ(s.entries().size(), keys.size() - 1);
}

TYPED_TEST(PrefsStoreSemantics, DumpIsValidJsonWithQuotesAndPersianText) {
    auto& s = this->store;
    // The quotes, backslash and newline all need escaping in JSON, while the Persian text must
    // come through unchanged.
    const std::string quote = "he said \"بازارچه\" \\ 'done'\n";
    s.setString("greeting", quote);
    s.setString("نام", "شیرینی‌فروشی");
    s.setInt("Coin", 1000);
    s.setFloat("Vol", 0.5f);
    // `parse` throws on malformed text, which fails the test before any value is compared.
    const nlohmann::json json = nlohmann::json::parse(eng::prefsToJson(s.entries()));
    EXPECT_EQ(json.at("greeting").get<std::string>(), quote);
    EXPECT_EQ(json.at("نام").get<std::string>(), "شیرینی‌فروشی");
    EXPECT_EQ(json.at("Coin").get<int>(), 1000);
    EXPECT_EQ(json.at("Vol").get<float>(), 0.5f);
    EXPECT_EQ(json.size(), 4u);
}

} // namespace
