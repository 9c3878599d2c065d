/*
 * Pins down MathHelper's number, time, angle, easing, range and line-breaking helpers with fixed
 * expected results. The comma and clock formats run as parameterized suites over IntText rows; the
 * other tests keep their values inside. Signed numbers are also sent through PersianChar, so a
 * change in how the shaper orders numbers can fail a test here. Text for Persian lines is expected
 * in display order, so its logical end comes first in the string.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "game/text/MathHelper.h"
#include "game/text/PersianChar.h"
#include "game/text/Utf8.h"

namespace {

// ---- text formats -------------------------------------------------------------

struct IntText {
    // An amount in the two comma suites, a count of seconds in TimeString.
    int value;
    std::string text;
};

class StringWithComma : public ::testing::TestWithParam<IntText> {};

TEST_P(StringWithComma, GroupsByThrees) { EXPECT_EQ(MathHelper::GetStringWithComma(GetParam().value), GetParam().text); }

// The magnitude of INT_MIN does not fit an int, so a formatter that simply negates its input
// overflows on the last row.
INSTANTIATE_TEST_SUITE_P(Cases, StringWithComma,
                         ::testing::Values(IntText{0, "0"}, IntText{5, "5"}, IntText{-5, "-5"}, IntText{100, "100"},
                                           IntText{999, "999"}, IntText{1000, "1,000"}, IntText{-1000, "-1,000"},
                                           IntText{12345, "12,345"}, IntText{100000, "100,000"},
                                           IntText{1000000, "1,000,000"}, IntText{-1234567, "-1,234,567"},
                                           IntText{INT_MAX, "2,147,483,647"}, IntText{INT_MIN, "-2,147,483,648"}));

class SignedStringWithComma : public ::testing::TestWithParam<IntText> {};

// A change shows its sign, and the sign stays before the digits once the
// number stands in a Persian line (shaped into display order).
TEST_P(SignedStringWithComma, ShowsTheSignBeforeTheDigitsInAPersianLine) {
    const std::string signedText = MathHelper::GetSignedStringWithComma(GetParam().value);
    EXPECT_EQ(signedText, GetParam().text);
    PersianChar shaper;
    // The star marks where the number goes, so the sign is tried at both ends of a line, after a
    // colon and between words.
    for (const char* frame : {"سکه *", "* سکه", "سهم فرید: *", "امروز * سکه گرفتی"}) {
        std::string line = frame;
        line.replace(line.find('*'), 1, signedText);
        const std::string shown = utf::toUtf8(shaper.DisplayPersianText(utf::toUtf16(line)));
        // The number must survive as one unbroken piece, wherever it lands. A line that shows 6-
        // for -6 does not contain -6 and fails.
        EXPECT_NE(shown.find(signedText), std::string::npos) << frame << " -> " << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SignedStringWithComma,
                         ::testing::Values(IntText{0, "0"}, IntText{6, "+6"}, IntText{-6, "-6"}, IntText{1250, "+1,250"},
                                           IntText{-1250, "-1,250"}, IntText{INT_MAX, "+2,147,483,647"},
                                           IntText{INT_MIN, "-2,147,483,648"}));

class TimeString : public ::testing::TestWithParam<IntText> {};

TEST_P(TimeString, ShowsMinutesAndSeconds) { EXPECT_EQ(MathHelper::GetTimeString(GetParam().value), GetParam().text); }

// Only the seconds are padded: 3725 is 1 hour, 2 minutes and 5 seconds, shown as 1:2':05". Hours
// appear from 3601 on, so 3600 is still 60 minutes, and they do not roll over into days: 90061
// gives 25 hours.
INSTANTIATE_TEST_SUITE_P(Cases, TimeString,
                         ::testing::Values(IntText{0, "0':00\""}, IntText{59, "0':59\""}, IntText{60, "1':00\""},
                                           IntText{125, "2':05\""}, IntText{3600, "60':00\""},
                                           IntText{3601, "1:0':01\""}, IntText{3725, "1:2':05\""},
                                           IntText{90061, "25:1':01\""},
                                           // A countdown that overshot shows zero.
                                           IntText{-5, "0':00\""}));

// The unit words as stored, by code point.
const std::string kDay = utf::toUtf8(u"\u0632\u0648\u0631 ");
// Presentation forms from the last letter of the word to the first; the trailing space parts the
// word from the number after it.
const std::string kHour = utf::toUtf8(u"\uFE96\uFECB\uFE8E\uFEB3 ");
const std::string kMinute = utf::toUtf8(u"\uFEEA\uFED8\uFEF4\uFED7\uFEA9 ");
const std::string kSecond = utf::toUtf8(u"\uFEEA\uFEF4\uFEE7\uFE8E\uFE9B ");
const std::string kAnd = utf::toUtf8(u" \u0648 ");

TEST(LongTimeString, ListsTheUnitsRightToLeft) {
    struct Case {
        int seconds;
        std::string text;
    };
    // Units that are zero are left out: 86401 has no hours or minutes. The largest unit stands
    // last in the string because the line is read from the right. Zero and negative times give an
    // empty string here, while GetTimeString shows 0':00".
    const Case cases[] = {
        {0, ""},
        {-10, ""},
        {1, kSecond + "1"},
        {60, kMinute + "1"},
        {61, kSecond + "1" + kAnd + kMinute + "1"},
        // Exactly an hour is 60 minutes, exactly a day 24 hours.
        {3600, kMinute + "60"},
        {3601, kSecond + "1" + kAnd + kHour + "1"},
        {86400, kHour + "24"},
        {86401, kSecond + "1" + kAnd + kDay + "1"},
        {2 * 86400 + 3 * 3600 + 4 * 60 + 5, kSecond + "5" + kAnd + kMinute + "4" + kAnd + kHour + "3" + kAnd + kDay + "2"},
    };
    for (const Case& c : cases) EXPECT_EQ(MathHelper::GetLongTimeString(c.seconds), c.text) << c.seconds << " seconds";
}

// ---- numbers and angles ---------------------------------------------------------

TEST(MathHelperAngles, ConvertWithTheFixedFactors) {
    EXPECT_FLOAT_EQ(MathHelper::ToRadians(180.0f), 180.0f * 0.017453292f);
    EXPECT_FLOAT_EQ(MathHelper::ToDegrees(1.0f), 57.295776f);
}

TEST(MathHelperAngles, GetDegreesIsTheDirectionFromTheSecondPoint) {
    // The z of 5 changes nothing; only x and y count. The second row is the offset (-1, 0), hence
    // 180, and the third shows that results can be negative.
    EXPECT_NEAR(MathHelper::GetDegrees({1, 1, 0}, {0, 0, 5}), 45.0f, 1e-4f);
    EXPECT_NEAR(MathHelper::GetDegrees({0, 0, 0}, {1, 0, 0}), 180.0f, 1e-4f);
    EXPECT_NEAR(MathHelper::GetDegrees({0, -2, 0}, {0, 0, 0}), -90.0f, 1e-4f);
}

TEST(MathHelperAngles, DegreeStraightIsInZeroTo360) {
    // -725 plus three full turns is 355. Adding 360 to -1e-7f rounds to exactly 360 in float,
    // which the strict upper bound below rejects, so that row must wrap to 0.
    const float cases[][2] = {{0, 0}, {45, 45}, {360, 0}, {370, 10}, {-10, 350}, {-360, 0}, {-725, 355}, {-1e-7f, 0}};
    for (const auto& c : cases) {
        const float got = MathHelper::GetDegreeStraight(c[0]);
        EXPECT_NEAR(got, c[1], 1e-3f) << c[0];
        EXPECT_GE(got, 0.0f);
        EXPECT_LT(got, 360.0f);
    }
}

TEST(MathHelperAngles, NearestDifferenceIsTheShortestSignedTurn) {
    // From 350 to 10 the plain difference is -340, and one added turn makes it 20. A half turn is
    // equally short both ways; the last two rows fix its sign as that of the start minus the
    // target.
    const float cases[][3] = {
        {350, 10, 20}, {10, 350, -20}, {10, 40, 30}, {40, 10, -30}, {0, 0, 0}, {720, 0, 0},
        {-10, 10, 20}, {90, 270, -180}, {270, 90, 180},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(MathHelper::GetNearestDegreeDiffrence(c[0], c[1]), c[2], 1e-3f) << c[0] << " -> " << c[1];
    }
}

TEST(MathHelperEase, CurvesByMode) {
    using M = MathHelper::EaseMode;
    EXPECT_FLOAT_EQ(MathHelper::GetEaseFlow(0.3f, M::Linear), 0.3f);
    EXPECT_FLOAT_EQ(MathHelper::GetEaseFlow(0.5f, M::CubicIn), 0.125f);
    EXPECT_FLOAT_EQ(MathHelper::GetEaseFlow(0.5f, M::CubicOut), 0.875f);
    // The two halves mirror each other: 4 * 0.25^3 is 0.0625, and at 0.75 the result is 1 -
    // 0.0625.
    EXPECT_FLOAT_EQ(MathHelper::GetEaseFlow(0.25f, M::CubicInOut), 0.0625f);
    EXPECT_FLOAT_EQ(MathHelper::GetEaseFlow(0.75f, M::CubicInOut), 0.9375f);
    for (M m : {M::Linear, M::CubicIn, M::CubicOut, M::CubicInOut}) {
        EXPECT_NEAR(MathHelper::GetEaseFlow(0.0f, m), 0.0f, 1e-6f);
        EXPECT_NEAR(MathHelper::GetEaseFlow(1.0f, m), 1.0f, 1e-6f);
    }
    EXPECT_FLOAT_EQ(MathHelper::GetEaseFlow(0.5f, static_cast<M>(7)), 0.0f);
}

TEST(MathHelperRange, InRangeAndValueInRange) {
    EXPECT_TRUE(MathHelper::IsInRange(1, 1, 2));
    EXPECT_TRUE(MathHelper::IsInRange(2, 1, 2));
    EXPECT_FALSE(MathHelper::IsInRange(2.01f, 1, 2));
    EXPECT_FLOAT_EQ(MathHelper::GetValueInRange(0, 1, 3), 0.0f);
    EXPECT_FLOAT_EQ(MathHelper::GetValueInRange(2, 1, 3), 0.5f);
    EXPECT_FLOAT_EQ(MathHelper::GetValueInRange(4, 1, 3), 1.0f);
    // An empty range would divide zero by zero.
    EXPECT_FLOAT_EQ(MathHelper::GetValueInRange(2, 2, 2), 1.0f);
}

// ---- lines and names ------------------------------------------------------------

TEST(BreakIntoLines, PutsTheRightEndOnTop) {
    // Starts at -1, a value no line count can have, so the check also proves that the call wrote
    // it.
    int count = -1;
    // Display order: "AAAA" is the logical end, "BBB" the start.
    EXPECT_EQ(MathHelper::BreakIntoLines(u"AAAA BBB", 5, count), u"BBB\nAAAA\n");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(MathHelper::BreakIntoLines(u"AB", 5, count), u"AB\n");
    EXPECT_EQ(count, 1);
}

TEST(BreakIntoLines, SplitsAtLineBreaksAndDropsEmptyPieces) {
    int count = -1;
    // Pieces split at a line break keep their order from top to bottom, unlike those cut for
    // width.
    EXPECT_EQ(MathHelper::BreakIntoLines(u"one\n\n two \n", 10, count), u"one\ntwo\n");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(MathHelper::BreakIntoLines(u"", 10, count), u"");
    EXPECT_EQ(count, 0);
}

TEST(BreakIntoLines, KeepsCuttingUntilEveryLineFits) {
    int count = 0;
    EXPECT_EQ(MathHelper::BreakIntoLines(u"aa bb cc dd", 6, count), u"cc dd\naa bb\n");
    // Lines are filled from the right end: "dd ee" takes 5 of 6, then "bb cc", and the short rest
    // "aa" comes last.
    EXPECT_EQ(MathHelper::BreakIntoLines(u"aa bb cc dd ee", 6, count), u"dd ee\nbb cc\naa\n");
    EXPECT_EQ(count, 3);
}

TEST(BreakIntoLines, CutsAWordTooLongInsteadOfLosingIt) {
    int count = 0;
    EXPECT_EQ(MathHelper::BreakIntoLines(u"abcdefgh", 3, count), u"fgh\ncde\nab\n");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(MathHelper::BreakIntoLines(u"abcdefgh xy", 3, count), u"xy\nfgh\ncde\nab\n");
}

TEST(BreakIntoLines, Utf8CountsCharactersNotBytes) {
    // Four Persian letters are eight bytes but fit a line of four.
    const std::string word = utf::toUtf8(u"\uFEE1\uFEFC\uFEB3\uFE8F");
    EXPECT_EQ(MathHelper::BreakIntoLines(word, 4), word + "\n");
}

TEST(ConvertUnicodeNameToAsciiName, MapsEachCharacterToACapital) {
    EXPECT_EQ(MathHelper::ConvertUnicodeNameToAsciiName(u"AZa"), "NMT"); // 65%26=13, 90%26=12, 97%26=19
    const std::string persian = MathHelper::ConvertUnicodeNameToAsciiName(std::string("\xd8\xac\xd9\x88\xd8\xa7\xd8\xaf"));
    // Eight UTF-8 bytes give four capitals, so the input is decoded before it is mapped. The first
    // letter is 1580, and 1580 % 26 is 20, a U.
    ASSERT_EQ(persian.size(), 4u);
    EXPECT_EQ(persian[0], static_cast<char>('A' + 0x062C % 26));
    for (char c : persian) EXPECT_TRUE(c >= 'A' && c <= 'Z');
    EXPECT_EQ(MathHelper::ConvertUnicodeNameToAsciiName(std::string()), "");
}

} // namespace
