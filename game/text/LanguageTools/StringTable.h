#pragma once
// The word tables: the languages with their word lists and the tags known to
// the table, loaded once from the data asset "LanguageSystem/StringTable".
//
// Asset shape (every field required):
//   { "WordEntity": [ { "WordTag": "Play", "Category": "UI" }, ... ],
//     "MyLanguage": [ { "Name": "English", "AbbreviationName": "en", "Type": "English",
//                       "Database": { "Words": [ { "WordTag": "Play", "Category": "UI",
//                                                  "Translation": "Play" }, ... ] } }, ... ] }
// Type is "English" or "Persian"; Category is "UI", "Dialogues" or "Names". A
// word's tag must be one of WordEntity and appear once per language. Persian
// translations are authored in logical order.
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/text/LanguageTools/LanguageClass.h"
#include "game/text/LanguageTools/WordEntity.h"

namespace LanguageTools {

class StringTable final {
public:
    static constexpr const char* kResourcePath = "LanguageSystem/StringTable";

    // Loaded from kResourcePath on first use and kept. An asset that fails to
    // load leaves an empty table (its errors are in the log).
    [[nodiscard]] static StringTable& Instance();

    [[nodiscard]] static eng::AssetResult<StringTable> Load(const std::string& resourcePath = kResourcePath);
    // Records every problem in the reader's errors, naming the field.
    [[nodiscard]] static StringTable Parse(const eng::JsonReader& reader);

    void AddWordEntity(LanguageTools::WordEntity w) { WordEntity.push_back(std::move(w)); }

    std::vector<LanguageClass> MyLanguage;
    std::vector<LanguageTools::WordEntity> WordEntity;
};

} // namespace LanguageTools
