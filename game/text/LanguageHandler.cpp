/*
 * Keeps the current language and its stored copy together: start() reads the saved value and
 * passes it to ChangeLangauge(), which sets CurrentLanguage, writes it to the preferences and
 * tells the subscribers.
 */
#include "game/text/LanguageHandler.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

void LanguageHandler::awake() { Instance = this; }

void LanguageHandler::start() { ChangeLangauge(SavedLanguage()); }

LanguageHandler::TranslatedText LanguageHandler::GetTranslatedText(const std::string& textID) const {
    const bool persian = CurrentLanguage == Language::Persian;
    return TranslatedText{textID, persian, persian};
}

LanguageHandler::Language LanguageHandler::SavedLanguage() {
    const int32_t stored = eng::PlayerPrefs::GetInt(kSavedLanguageKey, -1);
    if (stored == -1) {
        // Holds until the next read: start() goes on to save the returned language through
        // ChangeLangauge(), so a later call finds a stored value and clears the flag.
        FirstTimeInitLanguage = true;
        return CurrentLanguage;
    }
    // The check relies on Persian being the lowest enum value and Spanish the highest, with no
    // gaps between: 4 passes, 5 is refused.
    if (stored < static_cast<int32_t>(Language::Persian) || stored > static_cast<int32_t>(Language::Spanish)) {
        eng::Log::warning(std::string("LanguageHandler: stored key '") + kSavedLanguageKey + "' holds " + std::to_string(stored) +
                          ", which is no language; keeping language " + std::to_string(static_cast<int32_t>(CurrentLanguage)));
        FirstTimeInitLanguage = true;
        return CurrentLanguage;
    }
    FirstTimeInitLanguage = false;
    return static_cast<Language>(stored);
}

void LanguageHandler::SavedLanguage(Language l) { eng::PlayerPrefs::SetInt(kSavedLanguageKey, static_cast<int32_t>(l)); }

void LanguageHandler::ChangeLangauge(Language l) {
    CurrentLanguage = l;
    SavedLanguage(l);
    if (OnChangeLanguage.hasSubscribers()) OnChangeLanguage.invoke(l);
}

void LanguageHandler::Save() { SavedLanguage(CurrentLanguage); }
