#pragma once
// A language of the string table with its word list.
#include <string>

#include "game/text/LanguageTools/Language.h"
#include "game/text/LanguageTools/WordEntity.h"

namespace LanguageTools {

struct LanguageClass final {
    std::string Name;
    std::string AbbreviationName;
    LanguageType Type = LanguageType::English;
    Language Database;
};

} // namespace LanguageTools
