#pragma once
// The game's language: which one it talks in, remembered in the preferences
// store, and how a looked-up text is laid out (right-aligned and shaped for
// Persian, left-aligned otherwise). A text's key is the text itself.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class LanguageHandler final : public eng::Component {
public:
    enum class Language : int32_t { Persian = 0, English = 1, French = 2, German = 3, Spanish = 4 };

    struct TranslatedText final {
        std::string Text;
        bool IsAlignRight = false;
        bool RTLRequired = false;
    };

    struct TempText final {
        std::string ID;
        std::string Text;
    };

    // Global key, not per player; absent means no choice was saved yet.
    static constexpr const char* kSavedLanguageKey = "Languege";

    static inline eng::Ref<LanguageHandler> Instance;

    void awake() override;
    void start() override;

    [[nodiscard]] TranslatedText GetTranslatedText(const std::string& textID) const;

    // The saved choice, or CurrentLanguage when there is none (which also sets
    // FirstTimeInitLanguage). A stored value that is no language is reported and
    // treated as no choice.
    [[nodiscard]] Language SavedLanguage();
    void SavedLanguage(Language l);

    void ChangeLangauge(Language l);
    void Save();

    Language CurrentLanguage = Language::Persian;
    bool CanSelectLanguage = false;
    bool FirstTimeInitLanguage = false;
    std::vector<TempText> TempList;
    eng::Event<Language> OnChangeLanguage;
};
