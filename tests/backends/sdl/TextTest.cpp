// Text through SDL_ttf on the off-screen renderer: drawing, alignment, lines,
// measuring, the font fallback and the line cache; and the line breaker.
#include "SdlTestSupport.h"
#include "backends/sdl/LruCache.h"
#include "backends/sdl/SdlTextLayout.h"
#include "engine/core/Log.h"

namespace {

using sdltest::OffscreenTest;
using eng::Color;
using eng::Rect;
using eng::TextStyle;

using TextTest = OffscreenTest;

// Judges text by its ink, the number or bounds of pixels that differ from the background, since
// exact glyph shapes depend on the font. style() supplies white text of size 24, with -1, 0 and 1
// standing for left, centre and right, or for top, middle and bottom. Drawing tests go from
// drawText() through finish() to a probe, and begin a new frame whenever they compare several
// drawings. The last two tests need no renderer: the line breaker gets a made-up width function,
// and the cache holds plain integers.
TextStyle style(int align, int valign = 0, bool wrap = false) {
    TextStyle s;
    s.size = 24.0f;
    s.color = Color::white();
    s.align = align;
    s.valign = valign;
    s.wrap = wrap;
    return s;
}

TEST_F(TextTest, DrawsInsideItsBox) {
    renderer->drawText("Hello", {20, 20, 160, 60}, style(0));
    SDL_Surface* s = finish();
    // The minimum of 50 pixels only proves that visible text was drawn. The empty area starts 20
    // px below the box.
    EXPECT_GT(sdltest::inkIn(s, 20, 20, 180, 80), 50);
    EXPECT_EQ(sdltest::inkIn(s, 0, 100, 200, 200), 0);
}

TEST_F(TextTest, PersianPresentationFormsDraw) {
    // "بازارچه" as the shaper hands it over: presentation forms in display order.
    const std::string shaped = "\xEF\xBB\xAA\xEF\xAD\xBD\xEF\xBA\xAE\xEF\xBA\x8E\xEF\xBA\xAF\xEF\xBA\x8E\xEF\xBA\x91";
    renderer->drawText(shaped, {0, 50, 200, 100}, style(0));
    EXPECT_GT(sdltest::inkIn(finish(), 0, 50, 200, 150), 50);
    // The whole word must measure wider than one text size, so a width of zero or of a single
    // narrow glyph fails.
    EXPECT_GT(renderer->measureText(shaped, 24).x, 24.0f);
}

TEST_F(TextTest, AlignsWithinTheBox) {
    struct Case {
        int align;
        int valign;
        bool (*check)(const sdltest::InkBox&);
    };
    // The box runs from 10 to 190 both ways, so ink that starts before 20 touches the left or top
    // side and ink past 180 the right. The right-aligned row also wants x0 above 100, which rules
    // out text stretched across the box.
    const std::vector<Case> cases = {
        {-1, -1, [](const sdltest::InkBox& b) { return b.x0 < 20 && b.y0 < 50; }},
        {1, -1, [](const sdltest::InkBox& b) { return b.x1 > 180 && b.x0 > 100 && b.y0 < 50; }},
        {0, 0, [](const sdltest::InkBox& b) { return b.x0 > 40 && b.x1 < 160 && b.y0 > 70 && b.y1 < 130; }},
        {-1, 1, [](const sdltest::InkBox& b) { return b.x0 < 20 && b.y1 > 150; }},
    };
    for (const auto& c : cases) {
        renderer->beginFrame(sdltest::kBackground);
        renderer->drawText("Hi", {10, 10, 180, 180}, style(c.align, c.valign));
        const sdltest::InkBox b = sdltest::inkBox(finish());
        EXPECT_TRUE(c.check(b)) << "align " << c.align << " valign " << c.valign << ": ink " << b.x0 << "," << b.y0
                                << " .. " << b.x1 << "," << b.y1;
    }
}

TEST_F(TextTest, LinesBreakAtNewlinesAndWrapAtSpaces) {
    // Returns the distance from the first to the last row with ink, so an empty drawing would give
    // 0. The box is only 90 wide, too narrow for three words of HHH in one line.
    auto inkHeight = [&](const std::string& text, bool wrap, float lineSpacing) {
        renderer->beginFrame(sdltest::kBackground);
        TextStyle s = style(-1, -1, wrap);
        s.lineSpacing = lineSpacing;
        renderer->drawText(text, {0, 0, 90, 200}, s);
        const sdltest::InkBox b = sdltest::inkBox(finish());
        return b.y1 - b.y0;
    };
    const int one = inkHeight("HHH", false, 1.0f);
    const int two = inkHeight("HHH\nHHH", false, 1.0f);
    // The margin of 15 is less than a line of size 24 but far more than rounding could cause.
    EXPECT_GT(two, one + 15);
    EXPECT_GT(inkHeight("HHH HHH HHH", true, 1.0f), one + 15);
    // Without wrapping, the text stays on one line even though it is wider than the box.
    EXPECT_LT(inkHeight("HHH HHH HHH", false, 1.0f), one + 3);
    EXPECT_GT(inkHeight("HHH\nHHH", false, 2.0f), two + 15);
}

TEST_F(TextTest, MeasuresWidthAndLines) {
    const eng::Vec2 a = renderer->measureText("a", 24);
    const eng::Vec2 aaaa = renderer->measureText("aaaa", 24);
    const eng::Vec2 two = renderer->measureText("aaaa\na", 24);
    EXPECT_GT(a.x, 0.0f);
    EXPECT_NEAR(aaaa.x, 4 * a.x, 2.0f);
    EXPECT_FLOAT_EQ(aaaa.y, a.y);
    // Height grows by whole lines, while the width is that of the widest line, here "aaaa".
    EXPECT_FLOAT_EQ(two.y, 2 * a.y);
    EXPECT_FLOAT_EQ(two.x, aaaa.x);
    EXPECT_GT(renderer->measureText("a", 48).y, a.y * 1.5f);
}

TEST_F(TextTest, ColourAndAlphaReuseTheSameLine) {
    // Alpha runs from 0.05 to 1 and is never 0, so no draw can be skipped as invisible.
    for (int i = 0; i < 20; ++i) {
        TextStyle s = style(0);
        s.color = Color(1.0f, static_cast<float>(i) / 20.0f, 0.0f, static_cast<float>(i + 1) / 20.0f);
        renderer->drawText("fading", {0, 0, 200, 200}, s);
    }
    // Twenty colours share one entry, so colour and alpha are not part of the cache key. Text and
    // size are: the two draws below raise the count to 3.
    EXPECT_EQ(renderer->cachedTextLines(), 1u);
    renderer->drawText("other", {0, 0, 200, 200}, style(0));
    TextStyle bigger = style(0);
    bigger.size = 30;
    renderer->drawText("fading", {0, 0, 200, 200}, bigger);
    EXPECT_EQ(renderer->cachedTextLines(), 3u);
}

TEST(TextFallback, AMissingFontFallsBackWithAClearMessage) {
    eng::Log::Capture log;
    // The log capture has to exist before this call, as the font is opened during creation. The
    // test makes its own renderer because the fixture would load the game font.
    auto r = sdl::SdlRenderer::createOffscreen(120, 60, "/nonexistent/fonts/Missing.ttf");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(log.contains("cannot open the font /nonexistent/fonts/Missing.ttf"));
    EXPECT_TRUE(log.contains(std::string("falling back to ") + sdl::kFallbackFont));
    EXPECT_EQ(r->fontFile(), std::filesystem::path(sdl::kFallbackFont));
    // The fallback must be able to draw as well as be reported.
    r->beginFrame(sdltest::kBackground);
    r->drawText("ok", {0, 0, 120, 60}, style(0));
    r->endFrame();
    EXPECT_GT(sdltest::inkIn(r->surface(), 0, 0, 120, 60), 10);
}

TEST(TextLines, BreakAtNewlinesAndSpaces) {
    // Ten units per byte make the widths easy to work out: "one two" is 7 bytes and fits 70
    // exactly, while adding " three" would need 130.
    const sdl::MeasureWidth tenPerByte = [](const std::string& s) { return 10.0f * static_cast<float>(s.size()); };
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    // An empty line between newlines is kept, and the "\r" of a "\r\n" is dropped. A word wider
    // than the limit, such as "tremendously" at 120 against 50, gets its own line and is not
    // split. Empty text still gives one empty line.
    const std::vector<Case> cases = {
        {"one two three", 50, false, {"one two three"}},
        {"one two three", 70, true, {"one two", "three"}},
        {"one two three", 1000, true, {"one two three"}},
        {"a\nb\n\nc", 1000, false, {"a", "b", "", "c"}},
        {"a\r\nb", 1000, false, {"a", "b"}},
        {"tremendously long", 50, true, {"tremendously", "long"}},
        {"ab cd\nef gh", 30, true, {"ab", "cd", "ef", "gh"}},
        {"", 100, true, {""}},
        {"x y", 0, true, {"x y"}}, // no width: nothing to wrap at
    };
    for (const auto& c : cases) EXPECT_EQ(sdl::breakLines(c.text, c.width, c.wrap, tenPerByte), c.lines) << c.text;
}

TEST(LruCache, EvictsLeastRecentlyUsedByCountAndCost) {
    sdl::LruCache<int, int> byCount(2, 1000);
    byCount.put(1, 10);
    byCount.put(2, 20);
    // Reading an entry renews it, so the next put() evicts 2 although 1 is older.
    ASSERT_NE(byCount.get(1), nullptr); // 1 is now the most recent
    byCount.put(3, 30);
    EXPECT_TRUE(byCount.contains(1));
    EXPECT_FALSE(byCount.contains(2));
    EXPECT_TRUE(byCount.contains(3));

    // The limits are 100 entries and a total cost of 10. Three entries of cost 4 make 12, so the
    // oldest is dropped and 8 remain.
    sdl::LruCache<int, int> byCost(100, 10);
    byCost.put(1, 1, 4);
    byCost.put(2, 2, 4);
    byCost.put(3, 3, 4);
    EXPECT_FALSE(byCost.contains(1));
    EXPECT_EQ(byCost.cost(), 8u);
    byCost.put(4, 4, 50); // too big for the budget on its own, but kept as the newest
    // Entries 2 and 3 are both evicted, even though that cannot bring a cost of 50 under the
    // limit.
    EXPECT_EQ(byCost.size(), 1u);
    EXPECT_TRUE(byCost.contains(4));
    byCost.put(4, 5, 2); // replacing an entry replaces its cost
    // The old cost of 50 is taken off before 2 is added; otherwise the total would be 52.
    EXPECT_EQ(byCost.cost(), 2u);
    EXPECT_EQ(*byCost.get(4), 5);
}

} // namespace
