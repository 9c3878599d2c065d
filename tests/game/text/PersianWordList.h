#pragma once
// Words of the Persian spell-checking word list (hunspell .dic: one word a
// line, optional "/flags", a count on the first line), kept when they are pure
// letters that the shaper's table joins, and the zero-width non-joiner. U+0621
// and U+0649 are left out: FriBidi shapes them differently by design.
#include <fstream>
#include <string>
#include <vector>

#include "game/text/PersianChar.h"
#include "game/text/Utf8.h"

namespace reference {

[[nodiscard]] inline bool isComparableLetter(char16_t c) {
    if (c == 0x200C) return true;
    if (c == 0x0621 || c == 0x0649) return false;
    switch (PersianChar::getCase(c) & 0xF) {
    case PersianChar::RIGHT_LEFT_CHAR:
    case PersianChar::RIGHT_LEFT_CHAR_LAM:
    case PersianChar::RIGHT_NOLEFT_CHAR:
    case PersianChar::RIGHT_NOLEFT_CHAR_ALEF:
        return true;
    default:
        return false;
    }
}

struct WordList final {
    bool found = false;
    std::size_t linesRead = 0;
    std::vector<std::u16string> words;
};

[[nodiscard]] inline WordList readPersianWords(const std::string& path) {
    WordList list;
    std::ifstream in(path);
    if (!in) return list;
    list.found = true;
    std::string line;
    while (std::getline(in, line)) {
        ++list.linesRead;
        if (const auto slash = line.find('/'); slash != std::string::npos) line.resize(slash);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (line.empty()) continue;
        std::u16string w = utf::toUtf16(line);
        bool keep = true;
        for (char16_t c : w) keep = keep && isComparableLetter(c);
        if (keep) list.words.push_back(std::move(w));
    }
    return list;
}

} // namespace reference
