/*
 * Covers the string table from JSON to lookup: Load reads the asset under the content root, Parse
 * collects errors in a list instead of stopping the program, and GetTranslation finds a word in
 * one language. The content root and the table behind Instance are shared by the whole process, so
 * a test that redirects the root has to put it back. Malformed assets are a table of cases run
 * through a single parameterized test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/text/LanguageTools/LanguageSystem.h"
#include "game/text/LanguageTools/StringTable.h"
#include "tests/game/text/TextTestUtil.h"

namespace {

using namespace LanguageTools;

// Gives the first language of that type, or null when there is none. The pointer goes into
// t.MyLanguage, so it holds only while the table lives and that vector is not resized.
const LanguageClass* findLanguage(const StringTable& t, LanguageType type) {
    for (const LanguageClass& l : t.MyLanguage) {
        if (l.Type == type) return &l;
    }
    return nullptr;
}

TEST(StringTable, ShippedAssetLoadsCleanly) {
    const eng::AssetResult<StringTable> r = StringTable::Load();
    // The message is built only when the check fails, and it tests for an empty error list first
    // because front() on an empty vector is undefined.
    ASSERT_TRUE(r.ok()) << (r.errors.empty() ? std::string("no value") : r.errors.front());
    const StringTable& t = *r.value;
    EXPECT_FALSE(t.WordEntity.empty());
    const LanguageClass* fa = findLanguage(t, LanguageType::Persian);
    const LanguageClass* en = findLanguage(t, LanguageType::English);
    ASSERT_NE(fa, nullptr);
    ASSERT_NE(en, nullptr);
    EXPECT_EQ(fa->Database.GetTranslation("Play"), "بازی");
    EXPECT_EQ(en->Database.GetTranslation("Play"), "Play");
}

TEST(StringTable, InstanceIsLoadedOnceAndKept) {
    StringTable& a = StringTable::Instance();
    StringTable& b = StringTable::Instance();
    EXPECT_EQ(&a, &b);
    // Load is called again for a second result, so the count compares the kept table with one read
    // afresh.
    EXPECT_EQ(a.MyLanguage.size(), StringTable::Load().value->MyLanguage.size());
}

TEST(StringTable, AddWordEntityAppends) {
    StringTable t;
    t.AddWordEntity(WordEntity("Shop", CategoryType::UI));
    t.AddWordEntity(WordEntity("Farid", CategoryType::Names));
    ASSERT_EQ(t.WordEntity.size(), 2u);
    EXPECT_EQ(t.WordEntity[1].WordTag, "Farid");
    EXPECT_EQ(t.WordEntity[1].Category, CategoryType::Names);
}

TEST(LanguageGetTranslation, FirstExactMatchOrErrorAndNone) {
    Language lang;
    // Filling Words by hand bypasses Parse, which reports a repeated word, so the lookup order for
    // duplicates can be seen: the first "Play" wins.
    lang.Words = {{"Play", CategoryType::UI, "first"}, {"Play", CategoryType::UI, "second"}, {"Exit", CategoryType::UI, "exit"}};
    EXPECT_EQ(lang.GetTranslation("Play"), "first");
    eng::Log::Capture log;
    // The lookup is case-sensitive: "play" does not match "Play", so it yields nullopt and one
    // logged error that names the word.
    EXPECT_EQ(lang.GetTranslation("play"), std::nullopt);
    EXPECT_TRUE(log.contains("In languege not find word - play"));
    EXPECT_EQ(log.lines().back().level, eng::LogLevel::Error);
}

// ---- malformed assets -----------------------------------------------------------

struct BadAsset {
    const char* name;
    const char* json;
    const char* error; // a fragment the error names
};

void PrintTo(const BadAsset& c, std::ostream* os) { *os << c.name; }

class StringTableParse : public ::testing::TestWithParam<BadAsset> {};

TEST_P(StringTableParse, NamesTheFieldAndTheProblem) {
    const BadAsset& c = GetParam();
    const eng::AssetResult<eng::Json> doc = eng::Resources::parseJson(c.json, "StringTable.json");
    // A case with broken syntax would fail in parseJson and never reach the field checks this test
    // is about.
    ASSERT_TRUE(doc.value.has_value()) << "the case itself must be valid JSON";
    auto errors = std::make_shared<std::vector<std::string>>();
    // The reader is given a pointer into doc and a shared error list, so doc has to outlive the
    // Parse call.
    const eng::JsonReader reader("StringTable.json", &*doc.value, "", errors);
    (void)StringTable::Parse(reader);
    ASSERT_FALSE(errors->empty()) << "no error for " << c.json;
    bool named = false;
    // One message must hold both the fragment and the file name. Its place in the list is free,
    // since a single mistake may lead to several errors.
    for (const std::string& e : *errors) named = named || (e.find(c.error) != std::string::npos && e.find("StringTable.json") != std::string::npos);
    EXPECT_TRUE(named) << "first error: " << errors->front();
}

#define WORDS R"("WordEntity": [{"WordTag": "Play", "Category": "UI"}])"
// Adjacent literals are joined, so the words land inside the "Words" array, and LANG("") gives a
// language with an empty list.
#define LANG(words) R"("MyLanguage": [{"Name": "English", "AbbreviationName": "en", "Type": "English", "Database": {"Words": [)" words "]}}]"

// The cases that join WORDS and LANG declare only "Play", which is why a translation of "Exit" is
// reported as not in WordEntity.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringTableParse,
    ::testing::Values(
        BadAsset{"not_an_object", "[]", "expected an object"},
        BadAsset{"missing_word_entity", "{" LANG("") "}", "WordEntity"},
        BadAsset{"missing_languages", "{" WORDS "}", "MyLanguage"},
        BadAsset{"unknown_category", R"({"WordEntity": [{"WordTag": "Play", "Category": "Menu"}], "MyLanguage": []})", "'Menu'"},
        BadAsset{"empty_tag", R"({"WordEntity": [{"WordTag": "", "Category": "UI"}], "MyLanguage": []})", "WordEntity[0].WordTag"},
        BadAsset{"tag_listed_twice", R"({"WordEntity": [{"WordTag": "A", "Category": "UI"}, {"WordTag": "A", "Category": "UI"}], "MyLanguage": []})", "listed twice"},
        BadAsset{"unknown_language_type",
                 "{" WORDS R"(, "MyLanguage": [{"Name": "x", "AbbreviationName": "x", "Type": "Klingon", "Database": {"Words": []}}]})",
                 "'Klingon'"},
        BadAsset{"missing_database", "{" WORDS R"(, "MyLanguage": [{"Name": "x", "AbbreviationName": "x", "Type": "English"}]})", "Database"},
        BadAsset{"translation_not_a_string", "{" WORDS ", " LANG(R"({"WordTag": "Play", "Category": "UI", "Translation": 3})") "}",
                 "MyLanguage[0].Database.Words[0].Translation"},
        BadAsset{"word_not_in_word_entity", "{" WORDS ", " LANG(R"({"WordTag": "Exit", "Category": "UI", "Translation": "x"})") "}",
                 "not in WordEntity"},
        BadAsset{"word_twice_in_a_language",
                 "{" WORDS ", " LANG(R"({"WordTag": "Play", "Category": "UI", "Translation": "a"}, {"WordTag": "Play", "Category": "UI", "Translation": "b"})") "}",
                 "appears twice"}), texttest::ParamName{});

TEST(StringTableLoad, BrokenFileUnderTheContentRootIsReportedNotFatal) {
    const std::filesystem::path root = std::filesystem::path(TEST_TMP_DIR) / "string-table-content";
    std::filesystem::create_directories(root / "LanguageSystem");
    // The stream is a temporary, destroyed at the end of this statement, so the unfinished JSON is
    // flushed and closed before Load opens it.
    std::ofstream(root / "LanguageSystem" / "StringTable.json") << "{ \"WordEntity\": [ ";
    const std::filesystem::path saved = eng::Resources::root();
    eng::Resources::setRoot(root);
    eng::Log::Capture log;
    const eng::AssetResult<StringTable> r = StringTable::Load();
    // Restored before the checks, because a failing ASSERT leaves the test at once and later tests
    // would then load from the temporary folder.
    eng::Resources::setRoot(saved);
    EXPECT_FALSE(r.ok());
    ASSERT_FALSE(r.errors.empty());
    EXPECT_NE(r.errors.front().find("StringTable"), std::string::npos) << r.errors.front();
    EXPECT_TRUE(log.contains("StringTable")) << "the errors are logged";
}

TEST(LanguageSystem, TakesTheTableWhenItStarts) {
    eng::testing::HeadlessWorld world;
    LanguageSystem& s = world.create("Words").addComponent<LanguageSystem>();
    EXPECT_EQ(s.MyStringTable, nullptr);
    world.step();
    EXPECT_EQ(s.MyStringTable, &StringTable::Instance());
}

} // namespace
