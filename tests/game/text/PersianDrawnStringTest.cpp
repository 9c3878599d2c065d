// What DisplayPersianText hands the renderer for the texts that used to come out
// broken: marks inside words, numbers with the Arabic separators or next to
// each other, and Latin runs with punctuation inside. Where FriBidi shapes and
// orders the text the same way (it keeps marks after their base, as the renderer
// expects) the case says so, and the test holds it to that as well.
#include <gtest/gtest.h>

#include <string>

#include "game/text/PersianChar.h"
#include "tests/game/text/FriBidiShaper.h"
#include "tests/game/text/TextTestUtil.h"

namespace {

using texttest::hex;

struct DrawnCase {
    const char* name;
    std::u16string logical;
    std::u16string drawn; // display order, left to right
    bool asFriBidi;
};

void PrintTo(const DrawnCase& c, std::ostream* os) { *os << c.name; }

class DrawnString : public ::testing::TestWithParam<DrawnCase> {};

TEST_P(DrawnString, IsWhatTheReaderExpects) {
    const DrawnCase& c = GetParam();
    const std::u16string got = PersianChar{}.DisplayPersianText(c.logical);
    EXPECT_EQ(got, c.drawn) << "got " << hex(got) << ", expected " << hex(c.drawn);
    if (c.asFriBidi) {
        std::u32string fribidi;
        ASSERT_TRUE(reference::FriBidiShaper{}.visual({c.logical.begin(), c.logical.end()}, fribidi));
        EXPECT_EQ(std::u32string(got.begin(), got.end()), fribidi) << "FriBidi " << hex(fribidi);
    }
}

// Every mark is transparent to joining, however many stand together.
INSTANTIATE_TEST_SUITE_P(
    MarksInsideWords, DrawnString,
    ::testing::Values(
        // بَّد: the beh still joins the dal.
        DrawnCase{"shadda_and_fatha", u"\u0628\u064E\u0651\u062F", u"\uFEAA\uFE91\u064E\u0651", true},
        // مُحَمَّد: medial meem before the shadda and fatha, final dal.
        DrawnCase{"muhammad", u"\u0645\u064F\u062D\u064E\u0645\u064E\u0651\u062F",
                  u"\uFEAA\uFEE4\u064E\u0651\uFEA4\u064E\uFEE3\u064F", true},
        // رحمٰن: the superscript alef sits on a medial meem.
        DrawnCase{"superscript_alef_mid_word", u"\u0631\u062D\u0645\u0670\u0646", u"\uFEE6\uFEE4\u0670\uFEA3\uFEAD", true},
        DrawnCase{"tanween_between_letters", u"\u0628\u064B\u0628", u"\uFE90\uFE91\u064B", true},
        DrawnCase{"three_marks_in_a_row", u"\u0628\u064E\u0651\u0652\u0628", u"\uFE90\uFE91\u064E\u0651\u0652", true},
        DrawnCase{"hamza_above_inside_a_word", u"\u0628\u0654\u0628", u"\uFE90\uFE91\u0654", true},
        // دقیقاً: the tanween stays with the final alef.
        DrawnCase{"tanween_on_final_alef", u"\u062F\u0642\u06CC\u0642\u0627\u064B", u"\uFE8E\u064B\uFED8\uFBFF\uFED7\uFEA9",
                  true}),
    texttest::ParamName{});

// A number stays whole with the Persian separators; two numbers are read in the
// sentence's order.
INSTANTIATE_TEST_SUITE_P(
    Numbers, DrawnString,
    ::testing::Values(
        // عدد ۳٫۱۴
        DrawnCase{"decimal_separator", u"\u0639\u062F\u062F \u06F3\u066B\u06F1\u06F4",
                  u"\u06F3\u066B\u06F1\u06F4 \uFEA9\uFEAA\uFECB", true},
        DrawnCase{"thousands_separator", u"\u06F1\u066C\u06F2\u06F5\u06F0", u"\u06F1\u066C\u06F2\u06F5\u06F0", true},
        DrawnCase{"both_separators_with_arabic_indic_digits", u"\u0661\u066C\u0662\u0663\u0664\u066B\u0665",
                  u"\u0661\u066C\u0662\u0663\u0664\u066B\u0665", true},
        DrawnCase{"two_persian_numbers_with_a_space", u"\u06F1\u06F2 \u06F3\u06F4", u"\u06F3\u06F4 \u06F1\u06F2", true},
        DrawnCase{"two_ascii_numbers_with_a_space", u"12 34", u"34 12", true},
        DrawnCase{"number_then_latin_word", u"12.50 ab", u"ab 12.50", true},
        DrawnCase{"latin_word_then_number", u"Windows 10", u"Windows 10", true}),
    texttest::ParamName{});

// A Latin run goes through the punctuation between its letters and digits.
INSTANTIATE_TEST_SUITE_P(
    LatinRuns, DrawnString,
    ::testing::Values(
        DrawnCase{"email_address", u"ali@test.com", u"ali@test.com", true},
        DrawnCase{"apostrophe", u"don't", u"don't", true},
        DrawnCase{"underscore_and_dot", u"my_file.txt", u"my_file.txt", true},
        DrawnCase{"address_with_slashes_and_dashes", u"https://a-b.ir/x_y", u"https://a-b.ir/x_y", true},
        DrawnCase{"spaced_dash_and_number", u"ab - 12", u"ab - 12", true},
        // ایمیل ali@test.com است
        DrawnCase{"email_inside_persian", u"\u0627\u06CC\u0645\u06CC\u0644 ali@test.com \u0627\u0633\u062A",
                  u"\uFE96\uFEB3\uFE8D ali@test.com \uFEDE\uFBFF\uFEE4\uFBFE\uFE8D", true},
        DrawnCase{"punctuation_at_the_end_stays_outside", u"\u0628 don't! \u0628", u"\uFE8F !don't \uFE8F", true}),
    texttest::ParamName{});

} // namespace
