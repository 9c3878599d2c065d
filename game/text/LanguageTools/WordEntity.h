#pragma once
// A tag of the word tables and the kind of text it names.
#include <cstdint>
#include <string>

namespace LanguageTools {

enum class LanguageType : int32_t { English = 0, Persian = 1 };
enum class CategoryType : int32_t { UI = 0, Dialogues = 1, Names = 2 };

struct WordEntity {
    WordEntity() = default;
    WordEntity(std::string wordTag, CategoryType category) : WordTag(std::move(wordTag)), Category(category) {}

    std::string WordTag;
    CategoryType Category = CategoryType::UI;
};

} // namespace LanguageTools
