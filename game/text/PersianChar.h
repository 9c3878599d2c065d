#pragma once
// The Persian shaper. Text components draw the characters they are given, left
// to right, without Arabic-script joining; this class turns logical Persian text
// into the contextual presentation forms of each letter (and the lam–alef
// ligatures) and then into display order: right to left, with numbers, Latin
// words and the marks on a letter kept readable (the rules are in the source).
// It works on 16-bit code units; see Utf8.h for the way in from UTF-8.
#include <array>
#include <string>
#include <string_view>

#include "game/text/PersianCharTable.h"

class PersianChar final {
public:
    // Kinds, in the low four bits of a class value.
    static constexpr int NOTARABIC_CHAR = 0;
    static constexpr int RIGHT_LEFT_CHAR = 1;
    static constexpr int RIGHT_LEFT_CHAR_LAM = 3;
    static constexpr int RIGHT_NOLEFT_CHAR = 4;
    static constexpr int RIGHT_NOLEFT_CHAR_ALEF = 6;
    static constexpr int NORIGHT_NOLEFT_CHAR = 7;
    static constexpr int TATWEEL_CHAR = 8;
    static constexpr int TASHKEEL = 10;
    static constexpr int TANWEEN = 12;
    static constexpr int NOTUSED_CHAR = 15;
    // Joining bits: connects to the letter after it (on its left) / before it (on its right).
    static constexpr int LEFT_CHAR_MASK = 0x80;
    static constexpr int RIGHT_NOLEFT_CHAR_MASK = 0x800;
    static constexpr int RIGHT_LEFT_CHAR_MASK = 0x880;

    static constexpr const std::array<persian_table::Row, persian_table::kRows>& allchar = persian_table::kAllChar;

    // Shaped text in display order. Empty input gives the empty string.
    [[nodiscard]] std::u16string DisplayPersianText(std::u16string_view str) const;
    // Shaped text, still in logical order.
    [[nodiscard]] std::u16string reshape(std::u16string_view Str) const;
    // As reshape, with the Arabic comma written as ",".
    [[nodiscard]] std::u16string reshape_browser(std::u16string_view Str) const;
    // Shapes text that is already stored in display order.
    [[nodiscard]] std::u16string reshape_reverse(std::u16string_view Str) const;

    // The class value of `ch`; 0 outside the table.
    [[nodiscard]] static int getCase(char16_t ch);
    // Form 0 isolated, 1 final, 2 initial, 3 medial. Only meant for the table's range.
    [[nodiscard]] static char16_t getShape(char16_t ch, int which_shape);
    // The characters that keep their left-to-right order with the digits.
    [[nodiscard]] static bool isNumber(char16_t ch);
};
