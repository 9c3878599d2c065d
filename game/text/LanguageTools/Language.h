#pragma once
// One language's word list.
#include <optional>
#include <string>
#include <vector>

#include "game/text/LanguageTools/WordEntity.h"

namespace LanguageTools {

class Language final {
public:
    struct Word final : WordEntity {
        Word() = default;
        Word(std::string wordTag, CategoryType category, std::string translation)
            : WordEntity(std::move(wordTag), category), Translation(std::move(translation)) {}
        std::string Translation;
    };

    // The translation of the first word tagged exactly `tag`; none (and an error
    // line in the log) when the list has no such word.
    [[nodiscard]] std::optional<std::string> GetTranslation(const std::string& tag) const;

    std::vector<Word> Words;
};

} // namespace LanguageTools
