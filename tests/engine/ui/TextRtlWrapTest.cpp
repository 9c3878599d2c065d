#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/ui/TextLayout.h"

using eng::TextLayout;

// The null renderer measures every code point as half the pixel size: at size
// 10 a line of width 30 holds six characters, one of width 25 five.
TEST(TextLayoutRtl, FirstLineTakesTheWordsReadFirst) {
    struct Case {
        const char* text;
        bool rtl;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Display order "ccc bb aaa": read right to left, "aaa" comes first.
        {"ccc bb aaa", true, {"bb aaa", "ccc"}},
        {"ccc bb aaa", false, {"ccc bb", "aaa"}},
        {"aaaaaaaaaaa", true, {"aaaaaa", "aaaaa"}},
        {"   aaa   ", true, {"aaa"}},
        {"", true, {""}},
    };
    eng::NullRenderer r;
    for (const auto& c : cases) {
        TextLayout l;
        l.build(r, c.text, 10.0f, 30.0f, true, c.rtl);
        EXPECT_EQ(l.lines(), c.lines) << c.text;
    }
}

TEST(TextLayoutRtl, MultiByteCharactersAreNeverSplit) {
    eng::NullRenderer r;
    TextLayout l;
    // Six two-byte letters in one word, width for five.
    l.build(r, "\xd8\xa7\xd8\xa8\xd8\xaa\xd8\xab\xd8\xac\xd8\xad", 10.0f, 25.0f, true, true);
    ASSERT_EQ(l.lines().size(), 2u);
    EXPECT_EQ(l.lines()[0], "\xd8\xa8\xd8\xaa\xd8\xab\xd8\xac\xd8\xad");
    EXPECT_EQ(l.lines()[1], "\xd8\xa7");
}
