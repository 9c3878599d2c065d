/*
 * Checks PersianChar in three steps: choosing the joined letter forms in logical order, turning
 * the shaped text into display order, and shaping text that is already in display order. Most
 * cases are ShapeCase rows fed to the Reshape and Display fixtures. The Reshape table serves
 * twice: once as written, and once with input and expected result both reversed for
 * reshape_reverse. A row added there must therefore hold in both directions, unless the filter in
 * the reverse test leaves it out.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/text/PersianChar.h"
#include "tests/game/text/TextTestUtil.h"

namespace {

using texttest::hex;

struct ShapeCase {
    // Also what gtest prints for the row, so it should tell the cases apart.
    const char* name;
    std::u16string input;
    std::u16string expected;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ShapeCase.
// Without it a failing row is described by its raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// ---- reshape: forms in logical order ------------------------------------------

class Reshape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Reshape, GivesTheForms) {
    const ShapeCase& c = GetParam();
    const std::u16string got = PersianChar{}.reshape(c.input);
    EXPECT_EQ(got, c.expected) << "got " << hex(got) << ", expected " << hex(c.expected);
}

// A form depends on the neighbours on both sides. In beh, dal, beh the dal joins only the letter
// before it, so the first beh is initial, the dal final and the second beh isolated. Lam and alef
// merge into one character, so the output can be shorter than the input, but a mark between them
// prevents that and both stay as separate joined letters.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reshape,
    ::testing::Values(
        ShapeCase{"single_letter_is_isolated", u"\u0628", u"\uFE8F"},
        ShapeCase{"word_takes_initial_medial_final", u"\u0628\u0628\u0628", u"\uFE91\uFE92\uFE90"},
        ShapeCase{"right_joining_letter_breaks_the_word", u"\u0628\u062F\u0628", u"\uFE91\uFEAA\uFE8F"},
        ShapeCase{"lam_alef_at_word_start", u"\u0644\u0627", u"\uFEFB"},
        ShapeCase{"lam_alef_after_joining_letter", u"\u0628\u0644\u0627", u"\uFE91\uFEFC"},
        ShapeCase{"lam_alef_hamza_above_alone", u"\u0644\u0623", u"\uFEF7"},
        ShapeCase{"lam_alef_hamza_above_joined", u"\u0628\u0644\u0623", u"\uFE91\uFEF8"},
        ShapeCase{"lam_alef_madda_and_hamza_below", u"\u0644\u0622 \u0644\u0625", u"\uFEF5 \uFEF9"},
        ShapeCase{"lam_before_other_letter_is_dual_joining", u"\u0644\u0628", u"\uFEDF\uFE90"},
        ShapeCase{"letter_after_ligature_does_not_join_it", u"\u0644\u0627\u0628", u"\uFEFB\uFE8F"},
        ShapeCase{"one_tashkeel_is_looked_past_initial", u"\u0628\u064E\u0628", u"\uFE91\u064E\uFE90"},
        ShapeCase{"one_tashkeel_is_looked_past_medial", u"\u0628\u0628\u064E\u0628", u"\uFE91\uFE92\u064E\uFE90"},
        ShapeCase{"lam_tashkeel_alef_makes_no_ligature", u"\u0644\u064E\u0627", u"\uFEDF\u064E\uFE8E"},
        ShapeCase{"zwnj_splits_joining_and_is_kept", u"\u0645\u06CC\u200C\u0634\u0648\u062F",
                  u"\uFEE3\uFBFD\u200C\uFEB7\uFEEE\uFEA9"},
        ShapeCase{"tatweel_joins_both_sides", u"\u0628\u0640\u0628", u"\uFE91\u0640\uFE90"},
        ShapeCase{"hamza_is_non_joining", u"\u0628\u0621\u0628", u"\uFE8F\uFE80\uFE8F"},
        ShapeCase{"arabic_indic_digits_are_themselves", u"\u0660\u0665\u0669", u"\u0660\u0665\u0669"},
        ShapeCase{"mapped_letters", u"\u066E\u066F", u"\u065E\u065F"},
        ShapeCase{"not_used_code_point_passes_and_breaks_joining", u"\u0628\u063B\u0628", u"\uFE8F\u063B\uFE8F"},
        ShapeCase{"latin_and_arabic_comma_pass_through", u"ab\u060C1", u"ab\u060C1"}), texttest::ParamName{});

// The plain reshape leaves U+060C as it is, as the last row of the table above shows; only the
// comma differs here, and the letters around it are shaped as usual.
TEST(ReshapeBrowser, WritesTheArabicCommaAsAscii) {
    EXPECT_EQ(PersianChar{}.reshape_browser(u"\u0628\u060C \u0628"), u"\uFE8F, \uFE8F");
}

// ---- DisplayPersianText: forms in display order ---------------------------------

class Display : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Display, GivesDisplayOrder) {
    const ShapeCase& c = GetParam();
    const std::u16string got = PersianChar{}.DisplayPersianText(c.input);
    EXPECT_EQ(got, c.expected) << "got " << hex(got) << ", expected " << hex(c.expected);
}

// سلام, shaped and reversed.
#define SALAM u"\uFEE1\uFEFC\uFEB3"

// The line is reversed as a whole while a number inside it keeps its own order: the word followed
// by 12.50 becomes 12.50 followed by the reversed word. The Arabic comma between 1 and 2 does not
// tie them into one number, so they change places. SALAM is a plain literal and merges with the
// literals beside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Display,
    ::testing::Values(
        ShapeCase{"empty", u"", u""},
        ShapeCase{"persian_word_is_reversed", u"\u0633\u0644\u0627\u0645", SALAM},
        ShapeCase{"zwnj_is_kept_in_place", u"\u0645\u06CC\u200C\u0634\u0648\u062F", u"\uFEA9\uFEEE\uFEB7\u200C\uFBFD\uFEE3"},
        ShapeCase{"ascii_number_run_keeps_its_order", u"\u0633\u0644\u0627\u0645 12.50", u"12.50 " SALAM},
        ShapeCase{"number_characters_stay_with_the_number", u"-5% \u0628 $4/2", u"$4/2 \uFE8F -5%"},
        ShapeCase{"arabic_comma_is_not_a_number_character", u"1\u060C2", u"2\u060C1"},
        ShapeCase{"arabic_indic_digits_come_out_as_themselves", u"\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669",
                  u"\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669"},
        ShapeCase{"two_numbers_keep_the_right_to_left_order_between_them", u"12 \u0648 34", u"34 \uFEED 12"}), texttest::ParamName{});

// Persian and Arabic-Indic digits are read left to right like the ASCII ones.
INSTANTIATE_TEST_SUITE_P(
    NativeDigits, Display,
    ::testing::Values(
        ShapeCase{"persian_digits_alone", u"\u06F1\u06F2\u06F5", u"\u06F1\u06F2\u06F5"},
        ShapeCase{"persian_digits_in_a_sentence", u"\u0642\u06CC\u0645\u062A \u06F1\u06F2\u06F5",
                  u"\u06F1\u06F2\u06F5 \uFE96\uFEE4\uFBFF\uFED7"},
        ShapeCase{"persian_decimal_number", u"\u06F1\u06F2.\u06F5", u"\u06F1\u06F2.\u06F5"},
        ShapeCase{"arabic_indic_digits_in_a_sentence", u"\u0628 \u0661\u0662", u"\u0661\u0662 \uFE8F"},
        ShapeCase{"persian_numbers_keep_the_right_to_left_order_between_them", u"\u06F1\u06F2 \u0648 \u06F3\u06F4",
                  u"\u06F3\u06F4 \uFEED \u06F1\u06F2"}), texttest::ParamName{});

// A Latin word or name stays readable; the run takes its place in the line.
INSTANTIATE_TEST_SUITE_P(
    LatinRuns, Display,
    ::testing::Values(
        ShapeCase{"latin_word_alone", u"Hello", u"Hello"},
        ShapeCase{"name_with_space_inside_persian", u"\u0628\u0647 John Smith \u0633\u0644\u0627\u0645",
                  SALAM u" John Smith \uFEEA\uFE91"},
        ShapeCase{"version_and_code_names", u"R2D2 v1.2.3", u"R2D2 v1.2.3"},
        ShapeCase{"thousands_and_time_separators", u"1,000 \u0633\u06A9\u0647 12:30", u"12:30 \uFEEA\uFB91\uFEB3 1,000"},
        ShapeCase{"punctuation_after_the_run_is_not_in_it", u"Hi! \u0633\u0644\u0627\u0645", SALAM u" !Hi"},
        ShapeCase{"space_at_run_edge_stays_outside", u"\u0628 ab \u0628", u"\uFE8F ab \uFE8F"},
        ShapeCase{"accented_latin", u"Caf\u00E9 ok", u"Caf\u00E9 ok"}), texttest::ParamName{});

// A mark follows its base letter in display order: the renderer places each mark
// over the glyph before it (the SDL text tests draw them through the game's font).
INSTANTIATE_TEST_SUITE_P(
    Diacritics, Display,
    ::testing::Values(
        ShapeCase{"fatha_after_its_letter", u"\u0628\u064E", u"\uFE8F\u064E"},
        ShapeCase{"diacritic_inside_a_word", u"\u0628\u064E\u062F", u"\uFEAA\uFE91\u064E"},
        ShapeCase{"two_marks_keep_their_order", u"\u0628\u0651\u064E", u"\uFE8F\u0651\u064E"},
        ShapeCase{"tanween_after_its_letter", u"\u0628\u064B \u062F", u"\uFEA9 \uFE8F\u064B"},
        ShapeCase{"hamza_above_after_heh", u"\u062E\u0627\u0646\u0647\u0654", u"\uFEEA\u0654\uFEE7\uFE8E\uFEA7"},
        ShapeCase{"mark_with_no_letter_before_it", u"\u064E\u0628", u"\uFE8F\u064E"}), texttest::ParamName{});

// Brackets and quotes that are reversed would face the wrong way; they are mirrored.
INSTANTIATE_TEST_SUITE_P(
    Mirroring, Display,
    ::testing::Values(
        ShapeCase{"parentheses", u"(\u0633\u0644\u0627\u0645)", u"(" SALAM u")"},
        ShapeCase{"guillemets", u"\u00AB\u0633\u0644\u0627\u0645\u00BB", u"\u00AB" SALAM u"\u00BB"},
        ShapeCase{"latin_in_parentheses", u"\u0628 (ab)", u"(ab) \uFE8F"}), texttest::ParamName{});

// A sign keeps its side of the digits in every way a number is written:
// a minus sign on the right would read as "6-".
INSTANTIATE_TEST_SUITE_P(
    SignedNumbers, Display,
    ::testing::Values(
        ShapeCase{"hyphen_minus_after_a_word", u"\u0628 -6", u"-6 \uFE8F"},
        ShapeCase{"hyphen_minus_before_a_word", u"-6 \u0628", u"\uFE8F -6"},
        ShapeCase{"minus_sign", u"\u0628 \u22126", u"\u22126 \uFE8F"},
        ShapeCase{"minus_sign_with_persian_digits_and_separator", u"\u0628 \u2212\u06F1\u066C\u06F2\u06F5\u06F0 \u0628",
                  u"\uFE8F \u2212\u06F1\u066C\u06F2\u06F5\u06F0 \uFE8F"},
        ShapeCase{"plus_with_thousands", u"\u0628: +1,250", u"+1,250 :\uFE8F"},
        ShapeCase{"plus_minus", u"\u0628 \u00B12", u"\u00B12 \uFE8F"},
        ShapeCase{"arabic_percent_after_persian_digits", u"\u06F5\u066A \u0628", u"\uFE8F \u06F5\u066A"},
        ShapeCase{"signed_arabic_percent", u"\u0628 -\u06F5\u066A", u"-\u06F5\u066A \uFE8F"},
        ShapeCase{"per_mille", u"\u0628 3\u2030", u"3\u2030 \uFE8F"},
        ShapeCase{"signed_number_in_parentheses", u"\u0628 (-6)", u"(-6) \uFE8F"},
        ShapeCase{"two_signed_numbers", u"-6 \u0648 +4", u"+4 \uFEED -6"}), texttest::ParamName{});

TEST(Display, SurrogatePairStaysInOrder) {
    const std::u16string emoji = u"\U0001F600";
    // The character must take two code units, or the test proves nothing: reversing the line unit
    // by unit would put the low surrogate first and destroy the pair.
    ASSERT_EQ(emoji.size(), 2u);
    const std::u16string got = PersianChar{}.DisplayPersianText(u"\u0633\u0644\u0627\u0645 " + emoji);
    EXPECT_EQ(got, emoji + u" " SALAM) << hex(got);
}

TEST(Display, LoneSurrogatesDoNotBreakAnything) {
    // Low before high is no pair, so each half moves by itself like any other character and none
    // is dropped. The units are listed as numbers because a string literal cannot name a surrogate
    // with an escape.
    const std::u16string in = {0xDC00, 0x0628, 0xD800};
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(PersianChar{}.DisplayPersianText(in), (std::u16string{0xD800, 0xFE8F, 0xDC00}));
}

// ---- reshape_reverse: shaping text stored in display order ---------------------

TEST_P(Reshape, ReverseShapesTheMirroredInputAlike) {
    // For text without diacritics or left-to-right runs, shaping the reversed
    // letters gives what shaping and then reversing gives.
    const ShapeCase& c = GetParam();
    // One such character ends the whole row, which then counts as passed. The limit of 0x0600 also
    // drops rows with a space, while the zero-width non-joiner at U+200C lies above it and is
    // tested.
    for (char16_t ch : c.input) {
        // The kind of joining sits in the low four bits, so the rest must be masked off before
        // comparing.
        const int kind = PersianChar::getCase(ch) & 0xF;
        if (kind == PersianChar::TASHKEEL || kind == PersianChar::TANWEEN || ch < 0x0600) return;
    }
    const PersianChar pc;
    const std::u16string got = pc.reshape_reverse(texttest::reversed(c.input));
    // For three behs the expected initial, medial, final turns into final, medial, initial.
    EXPECT_EQ(got, texttest::reversed(c.expected)) << hex(got);
}

// Covers what the mirrored table skips. The input reads the same both ways, so only the forms show
// the direction: the left beh is the last of the word and gets the final form, the right one the
// initial form.
TEST(ReshapeReverse, LooksPastOneDiacriticOnEachSide) {
    // Display order of بَب: the second beh, the fatha, the first beh.
    EXPECT_EQ(PersianChar{}.reshape_reverse(u"\u0628\u064E\u0628"), u"\uFE90\u064E\uFE91");
}

TEST(ReshapeReverse, LigatureNeedsTheLamRightBesideTheAlef) {
    const PersianChar pc;
    EXPECT_EQ(pc.reshape_reverse(u"\u0627\u0644"), u"\uFEFB");
    // The beh on the right comes before the lam in reading order, so the ligature takes its joined
    // form, U+FEFC instead of U+FEFB.
    EXPECT_EQ(pc.reshape_reverse(u"\u0627\u0644\u0628"), u"\uFEFC\uFE91");
    // Alef, fatha, lam: the lam joins the alef but they make no ligature, and nothing is lost.
    EXPECT_EQ(pc.reshape_reverse(u"\u0627\u064E\u0644"), u"\uFE8E\u064E\uFEDF");
}

// ---- isNumber -----------------------------------------------------------------

TEST(IsNumber, IsExactlyTheNumberCharacters) {
    // The comma is missing from this set although Display keeps 1,000 whole, so isNumber alone
    // does not decide what stays together as a number.
    const std::u16string yes = u"#$%*+-./0123456789";
    // The sweep starts at 0, which must be refused too: the string's terminator is not part of
    // what find searches.
    for (char16_t c = 0; c < 0x0700; ++c) {
        EXPECT_EQ(PersianChar::isNumber(c), yes.find(c) != std::u16string::npos) << std::hex << static_cast<unsigned>(c);
    }
    // Persian digits keep their order in Display, yet they do not count as number characters here.
    EXPECT_FALSE(PersianChar::isNumber(0x06F1));
}

} // namespace
