/*
 * Looks a tag up by scanning the list from the front, so a miss compares against every word before
 * it is logged.
 */
#include "game/text/LanguageTools/Language.h"

#include "engine/core/Log.h"

namespace LanguageTools {

std::optional<std::string> Language::GetTranslation(const std::string& tag) const {
    for (const Word& w : Words) {
        if (w.WordTag == tag) return w.Translation;
    }
    eng::Log::error("In languege not find word - " + tag);
    return std::nullopt;
}

} // namespace LanguageTools
