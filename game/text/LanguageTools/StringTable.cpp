/*
 * Turns the JSON word tables into a StringTable and keeps one shared copy. Instance() calls Load()
 * on first use, which hands Parse() to the resource loader; Parse() collects the known tags first
 * and then checks each language's words against them. Problems are recorded on the reader while
 * parsing goes on, so one pass can report several.
 */
#include "game/text/LanguageTools/StringTable.h"

#include <optional>
#include <set>

namespace LanguageTools {

namespace {

std::optional<CategoryType> categoryNamed(const std::string& s) {
    if (s == "UI") return CategoryType::UI;
    if (s == "Dialogues") return CategoryType::Dialogues;
    if (s == "Names") return CategoryType::Names;
    return std::nullopt;
}

std::optional<LanguageType> languageNamed(const std::string& s) {
    if (s == "English") return LanguageType::English;
    if (s == "Persian") return LanguageType::Persian;
    return std::nullopt;
}

CategoryType readCategory(const eng::JsonReader& r) {
    const std::string name = r.str("Category");
    // Without this test, a missing or non-string category would get a second error about its name.
    // UI only fills the slot here.
    if (!r.has("Category") || !r.raw()->at("Category").is_string()) return CategoryType::UI; // already reported
    if (auto c = categoryNamed(name)) return *c;
    r.failField("Category", "'" + name + "' is not one of UI, Dialogues, Names");
    return CategoryType::UI;
}

std::string readTag(const eng::JsonReader& r) {
    std::string tag = r.str("WordTag");
    if (r.has("WordTag") && tag.empty()) r.failField("WordTag", "must not be empty");
    return tag;
}

} // namespace

StringTable StringTable::Parse(const eng::JsonReader& reader) {
    StringTable table;
    if (!reader.isObject()) {
        reader.fail("expected an object with 'WordEntity' and 'MyLanguage'");
        return table;
    }

    std::set<std::string> knownTags;
    for (const eng::JsonReader& e : reader.array("WordEntity")) {
        LanguageTools::WordEntity w(readTag(e), readCategory(e));
        // insert() gives false in .second when the tag is already in the set. Empty tags are kept
        // out, so they are not reported as duplicates of each other.
        if (!w.WordTag.empty() && !knownTags.insert(w.WordTag).second) e.failField("WordTag", "'" + w.WordTag + "' is listed twice");
        table.WordEntity.push_back(std::move(w));
    }

    for (const eng::JsonReader& l : reader.array("MyLanguage")) {
        LanguageClass lang;
        lang.Name = l.str("Name");
        lang.AbbreviationName = l.str("AbbreviationName");
        const std::string type = l.str("Type");
        // A missing or unknown type leaves lang.Type at its default, English.
        if (auto t = languageNamed(type)) {
            lang.Type = *t;
        } else if (l.has("Type") && l.raw()->at("Type").is_string()) {
            l.failField("Type", "'" + type + "' is not one of English, Persian");
        }
        const eng::JsonReader db = l.child("Database");
        std::set<std::string> seen;
        for (const eng::JsonReader& w : db.array("Words")) {
            Language::Word word(readTag(w), readCategory(w), w.str("Translation"));
            if (!word.WordTag.empty()) {
                // The repeat test comes first, so a tag that is unknown and listed twice is
                // reported once as unknown and once as a repeat.
                if (!seen.insert(word.WordTag).second) {
                    w.failField("WordTag", "'" + word.WordTag + "' appears twice in this language");
                } else if (knownTags.count(word.WordTag) == 0) {
                    w.failField("WordTag", "'" + word.WordTag + "' is not in WordEntity");
                }
            }
            lang.Database.Words.push_back(std::move(word));
        }
        table.MyLanguage.push_back(std::move(lang));
    }
    return table;
}

eng::AssetResult<StringTable> StringTable::Load(const std::string& resourcePath) {
    return eng::Resources::load<StringTable>(resourcePath, &StringTable::Parse);
}

StringTable& StringTable::Instance() {
    // A function-local static is initialised once, even when several threads arrive together, so a
    // failed load is not tried again by later calls.
    static StringTable table = [] {
        eng::AssetResult<StringTable> loaded = Load();
        return loaded.value ? std::move(*loaded.value) : StringTable{};
    }();
    return table;
}

} // namespace LanguageTools
