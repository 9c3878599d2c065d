// The shaper against an independent implementation, FriBidi, over the Persian
// word list: a wrong cell of the letter table or a joining mistake shows up here
// even where no hand-written case looks.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "game/text/PersianChar.h"
#include "tests/game/text/FriBidiShaper.h"
#include "tests/game/text/PersianWordList.h"
#include "tests/game/text/TextTestUtil.h"

#ifndef PERSIAN_WORD_LIST
#define PERSIAN_WORD_LIST "/usr/share/hunspell/fa_IR.dic"
#endif

namespace {

// Under the sanitizers every 8th word is enough to exercise every path; the
// normal build compares them all.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kStride = 8;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::size_t kStride = 8;
#else
constexpr std::size_t kStride = 1;
#endif
#else
constexpr std::size_t kStride = 1;
#endif

std::u32string widen(std::u16string_view s) { return {s.begin(), s.end()}; } // all BMP, no surrogates

class PersianWordListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_list = reference::readPersianWords(PERSIAN_WORD_LIST); }
    void SetUp() override {
        if (!s_list.found) GTEST_SKIP() << "Persian word list not found at " PERSIAN_WORD_LIST " (Debian package myspell-fa)";
        ASSERT_GT(s_list.words.size(), 1000u) << "too few comparable words in " PERSIAN_WORD_LIST;
    }
    static inline reference::WordList s_list;
    PersianChar m_shaper;
    reference::FriBidiShaper m_fribidi;
};

TEST_F(PersianWordListTest, EveryWordShapesAsFriBidiShapesIt) {
    std::size_t differences = 0;
    std::size_t compared = 0;
    std::u32string expected;
    for (std::size_t i = 0; i < s_list.words.size(); i += kStride) {
        const std::u16string& w = s_list.words[i];
        ++compared;
        const std::u32string got = widen(m_shaper.DisplayPersianText(w));
        ASSERT_TRUE(m_fribidi.visual(widen(w), expected));
        if (got != expected) {
            if (++differences <= 10) {
                ADD_FAILURE() << "word " << texttest::hex(w) << ": shaper " << texttest::hex(got) << ", FriBidi " << texttest::hex(expected);
            }
        }
    }
    std::cout << "[ compared ] " << compared << " words of " << s_list.linesRead << " lines with FriBidi, "
              << differences << " differences\n";
    EXPECT_EQ(differences, 0u);
}

TEST_F(PersianWordListTest, LinesOfWordsShapeAsFriBidiShapesThem) {
    // Spaces between words are reversed with them in a right-to-left paragraph.
    std::size_t differences = 0;
    std::u32string expected;
    std::u16string line;
    const std::size_t step = 97; // a spread of the list, not just its first letters
    for (std::size_t start = 0; start + 8 * step < s_list.words.size(); start += 8 * step) {
        line.clear();
        for (std::size_t k = 0; k < 8; ++k) {
            if (k > 0) line.push_back(u' ');
            line += s_list.words[start + k * step];
        }
        const std::u32string got = widen(m_shaper.DisplayPersianText(line));
        ASSERT_TRUE(m_fribidi.visual(widen(line), expected));
        if (got != expected && ++differences <= 5) {
            ADD_FAILURE() << "line " << texttest::hex(line) << ": shaper " << texttest::hex(got) << ", FriBidi " << texttest::hex(expected);
        }
    }
    EXPECT_EQ(differences, 0u);
}

TEST_F(PersianWordListTest, ReshapeReverseOfTheDisplayedLettersAgrees) {
    std::size_t differences = 0;
    for (std::size_t i = 0; i < s_list.words.size(); i += kStride) {
        const std::u16string& w = s_list.words[i];
        const std::u16string display = m_shaper.DisplayPersianText(w);
        const std::u16string got = m_shaper.reshape_reverse(texttest::reversed(w));
        if (got != display && ++differences <= 10) {
            ADD_FAILURE() << "word " << texttest::hex(w) << ": reshape_reverse " << texttest::hex(got) << ", display " << texttest::hex(display);
        }
    }
    EXPECT_EQ(differences, 0u);
}

} // namespace
