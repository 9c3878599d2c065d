#include "game/text/PersianLang.h"

#include "game/text/Utf8.h"

void PersianLang::awake() { Instance = this; }

void PersianLang::start() {
    if (!convertor) convertor.emplace();
}

PersianChar& PersianLang::shaper() {
    // The shaper holds no state beyond its constant table, so a caller that
    // comes before start() gets the same result instead of a missing shaper.
    if (!convertor) convertor.emplace();
    return *convertor;
}

std::string PersianLang::GetText(const std::string& text) {
    return utf::toUtf8(shaper().DisplayPersianText(utf::toUtf16(text)));
}

std::u16string PersianLang::GetText(std::u16string_view text) { return shaper().DisplayPersianText(text); }
