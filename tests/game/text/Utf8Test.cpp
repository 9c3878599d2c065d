/*
 * Checks the UTF-8 and UTF-16 conversions in both directions. Well-formed text has to survive a
 * round trip, while ill-formed input turns into replacement characters and conversion goes on with
 * what follows.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/text/Utf8.h"
#include "tests/game/text/TextTestUtil.h"

namespace {

struct DecodeCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, GivesTheCodeUnits) {
    const DecodeCase& c = GetParam();
    const std::u16string got = utf::toUtf16(c.utf8);
    EXPECT_EQ(got, c.utf16) << texttest::hex(got);
}

constexpr char16_t R = utf::kReplacement;

// The number of replacements matters. E2 80 is a valid start cut short by 'z', so it gives one; in
// E0 80 AF the 80 may not follow E0, so the three bytes give one each.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    ::testing::Values(
        DecodeCase{"ascii", "abc", u"abc"},
        DecodeCase{"persian_with_zwnj", "\xd9\x85\xdb\x8c\xe2\x80\x8c\xd8\xb4", u"\u0645\u06CC\u200C\u0634"},
        DecodeCase{"astral_becomes_surrogate_pair", "\xf0\x9f\x98\x80", u"\U0001F600"},
        DecodeCase{"stray_continuation_byte", "a\x80z", std::u16string{u'a', R, u'z'}},
        DecodeCase{"truncated_at_end", "a\xd9", std::u16string{u'a', R}},
        DecodeCase{"truncated_three_byte_before_ascii", "\xe2\x80z", std::u16string{R, u'z'}},
        DecodeCase{"overlong_two_byte", "\xc0\xaf", std::u16string{R, R}},
        DecodeCase{"overlong_three_byte", "\xe0\x80\xaf", std::u16string{R, R, R}},
        DecodeCase{"encoded_surrogate", "\xed\xa0\x80", std::u16string{R, R, R}},
        DecodeCase{"past_u10ffff", "\xf4\x90\x80\x80", std::u16string{R, R, R, R}},
        DecodeCase{"invalid_lead_bytes", "\xff\xfe", std::u16string{R, R}},
        DecodeCase{"embedded_nul_is_kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)}), texttest::ParamName{});

TEST(Utf8Encode, RoundTripsWellFormedText) {
    const std::string text = "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 abc \xf0\x9f\x98\x80 \xef\xbb\xbb";
    EXPECT_EQ(utf::toUtf8(utf::toUtf16(text)), text);
}

TEST(Utf8Encode, LoneSurrogatesBecomeReplacement) {
    const std::u16string s = {u'a', 0xD800, u'b', 0xDC00};
    // The literal is split because a hex escape takes in as many hex digits as follow, and "\xbdb"
    // would be read as one escape.
    EXPECT_EQ(utf::toUtf8(s), "a\xef\xbf\xbd" "b\xef\xbf\xbd");
}

} // namespace
