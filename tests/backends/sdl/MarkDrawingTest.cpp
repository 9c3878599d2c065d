// Marks drawn on their own letters: words shaped by the Persian shaper are drawn
// through the game's font on the off-screen renderer, and each mark's ink (what
// the mark adds to the word drawn without it) must stand over the ink of its
// base letter (what the letter adds to the part of the word drawn before it).
#include <map>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "game/text/PersianChar.h"
#include "game/text/Utf8.h"

namespace {

constexpr int kW = 420;
constexpr int kH = 160;
constexpr float kSize = 44.0f;

struct Box {
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
    [[nodiscard]] bool empty() const { return x1 < x0; }
    void add(int x, int y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.x0 << ".." << b.x1 << " x " << b.y0 << ".." << b.y1 << "]";
}

bool isMark(char16_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

class MarkDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_renderer = sdl::SdlRenderer::createOffscreen(kW, kH, GAME_FONT_FILE);
        ASSERT_NE(m_renderer, nullptr);
        ASSERT_EQ(m_renderer->fontFile(), std::filesystem::path(GAME_FONT_FILE)) << "the game font did not open";
    }

    // Which pixels the display string inks, drawn at the left of the surface.
    // A word's bare form and its prefixes come back for each of its marks: each
    // string is drawn once.
    const std::vector<bool>& ink(const std::u16string& display) {
        if (auto it = m_inked.find(display); it != m_inked.end()) return it->second;
        m_renderer->beginFrame(sdltest::kBackground);
        eng::TextStyle style;
        style.size = kSize;
        style.color = eng::Color::white();
        style.align = -1;
        style.valign = 0;
        m_renderer->drawText(utf::toUtf8(display), {10, 0, kW - 20, kH}, style);
        m_renderer->endFrame();
        SDL_Surface* s = m_renderer->surface();
        std::vector<bool> out(static_cast<std::size_t>(kW * kH));
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) out[static_cast<std::size_t>(y * kW + x)] = !sdltest::isBackground(sdltest::pixel(s, x, y));
        }
        return m_inked.emplace(display, std::move(out)).first->second;
    }

    // Pixels inked in `with` but not in `without`.
    static Box added(const std::vector<bool>& with, const std::vector<bool>& without) {
        Box b;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const auto k = static_cast<std::size_t>(y * kW + x);
                if (with[k] && !without[k]) b.add(x, y);
            }
        }
        return b;
    }

    struct Check {
        bool onBase = false;
        Box mark, base;
    };

    // Draws the logical word with its one mark at `markAt`, and checks the mark against its base.
    // `baseShown` is the base's place in display order when the word is not
    // simply reversed (a Latin run in it).
    Check checkMark(const std::u16string& word, std::size_t markAt, std::size_t baseShown = std::u16string::npos) {
        std::u16string bare;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (!isMark(word[i])) bare.push_back(word[i]);
        }
        std::u16string one = bare;
        std::size_t baseLogical = 0; // index in `bare` of the letter the mark follows
        for (std::size_t i = 0, b = 0; i < word.size(); ++i) {
            if (i == markAt) {
                baseLogical = b - 1;
                one.insert(b, 1, word[i]);
                break;
            }
            if (!isMark(word[i])) ++b;
        }
        const std::u16string shownBare = m_shaper.DisplayPersianText(bare);
        const std::u16string shownOne = m_shaper.DisplayPersianText(one);
        // The base's place in display order: the bare word shapes one glyph per
        // letter (the words are free of ligatures), reversed.
        const std::size_t k = baseShown != std::u16string::npos ? baseShown : shownBare.size() - 1 - baseLogical;
        Check c;
        c.mark = added(ink(shownOne), ink(shownBare));
        c.base = added(ink(shownBare.substr(0, k + 1)), ink(shownBare.substr(0, k)));
        if (c.mark.empty() || c.base.empty()) return c;
        const int centre = (c.mark.x0 + c.mark.x1) / 2;
        const bool above = (c.mark.y0 + c.mark.y1) < (c.base.y0 + c.base.y1);
        const bool clear = above ? c.mark.y1 <= c.base.y0 + 2 : c.mark.y0 >= c.base.y1 - 2;
        c.onBase = centre >= c.base.x0 && centre <= c.base.x1 && clear;
        return c;
    }

    std::unique_ptr<sdl::SdlRenderer> m_renderer;
    PersianChar m_shaper;
    std::map<std::u16string, std::vector<bool>> m_inked;
};

// Every joining letter of the shaper's table in every form it takes, under
// each tashkeel and tanween and the superscript alef.
TEST_F(MarkDrawingTest, EveryMarkStandsOverItsOwnLetter) {
    const std::u16string marks = u"\u064B\u064C\u064D\u064E\u064F\u0650\u0651\u0652\u0670";
    constexpr char16_t kBeh = 0x0628;
    std::vector<std::pair<std::u16string, std::size_t>> words; // logical word, index of the letter that takes the mark
    for (const persian_table::Row& row : PersianChar::allchar) {
        const char16_t l = row[0];
        switch (row[1] & 0xF) {
        case PersianChar::RIGHT_LEFT_CHAR:
        case PersianChar::RIGHT_LEFT_CHAR_LAM:
            words.push_back({{l}, 0});
            words.push_back({{kBeh, l}, 1});
            words.push_back({{l, kBeh}, 0});
            words.push_back({{kBeh, l, kBeh}, 1});
            break;
        case PersianChar::RIGHT_NOLEFT_CHAR:
        case PersianChar::RIGHT_NOLEFT_CHAR_ALEF:
            words.push_back({{l}, 0});
            words.push_back({{kBeh, l}, 1});
            break;
        default:
            break;
        }
    }
    std::size_t total = 0;
    std::size_t onBase = 0;
    for (const auto& [letters, at] : words) {
        for (char16_t mark : marks) {
            std::u16string word = letters;
            word.insert(at + 1, 1, mark);
            const Check c = checkMark(word, at + 1);
            ++total;
            if (c.onBase) {
                ++onBase;
            } else if (total - onBase <= 10) {
                ADD_FAILURE() << "mark U+" << std::hex << static_cast<unsigned>(mark) << " on U+" << static_cast<unsigned>(letters[at])
                              << " in a word of " << std::dec << letters.size() << ": mark ink " << c.mark << ", letter ink " << c.base;
            }
        }
    }
    std::cout << "[ marks    ] " << onBase << " of " << total << " marks drawn on their letter\n";
    EXPECT_EQ(onBase, total);
}

// Words as they are written, with several marks, stacked marks and a tanween at the end.
TEST_F(MarkDrawingTest, MarksOfRealWordsStandOverTheirLetters) {
    const std::vector<std::u16string> words = {
        u"\u062F\u0642\u06CC\u0642\u0627\u064B",                         // دقیقاً
        u"\u0645\u064F\u062D\u064E\u0645\u064E\u0651\u062F",             // مُحَمَّد
        u"\u0628\u064E\u0651\u062F",                                     // بَّد
        u"\u0631\u062D\u0645\u0670\u0646",                               // رحمٰن
        u"\u0627\u0650\u0645\u0652\u0631\u0648\u0632",                   // اِمْروز
        u"\u062A\u064E\u0634\u064E\u06A9\u0651\u064F\u0631",             // تَشَکُّر
        u"\u062D\u064E\u062A\u0652\u0645\u0627\u064B",                   // حَتْماً
        u"\u0645\u064F\u0639\u064E\u0644\u0651\u0650\u0645",             // مُعَلِّم
    };
    for (const std::u16string& w : words) {
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (!isMark(w[i]) || (i > 0 && isMark(w[i - 1]))) continue; // the first mark on each letter
            const Check c = checkMark(w, i);
            EXPECT_TRUE(c.onBase) << utf::toUtf8(w) << ", mark " << i << ": mark ink " << c.mark << ", letter ink " << c.base;
        }
    }
}

TEST_F(MarkDrawingTest, KernedLatinBeforeTheMarkDoesNotMoveIt) {
    // دقیقاً AVAVAV WAVAW: drawn as the Latin run, a space, then the word, its
    // tanween after every kerned pair of the run.
    const std::u16string line = u"\u062F\u0642\u06CC\u0642\u0627\u064B AVAVAV WAVAW";
    const std::size_t alef = m_shaper.DisplayPersianText(line).find(u'\uFE8E');
    ASSERT_NE(alef, std::u16string::npos);
    const Check c = checkMark(line, 5, alef);
    EXPECT_TRUE(c.onBase) << "mark ink " << c.mark << ", letter ink " << c.base;
}

TEST_F(MarkDrawingTest, StackedMarksDoNotCoverEachOther) {
    // بَّ alone: shadda and fatha both over the beh, one above the other.
    const std::u16string beh = m_shaper.DisplayPersianText(u"\u0628");
    const Box letter = added(ink(beh), std::vector<bool>(static_cast<std::size_t>(kW * kH)));
    const Box shadda = added(ink(m_shaper.DisplayPersianText(u"\u0628\u0651")), ink(beh));
    const Box both = added(ink(m_shaper.DisplayPersianText(u"\u0628\u0651\u064E")), ink(beh));
    ASSERT_FALSE(shadda.empty());
    EXPECT_LT(both.y0, shadda.y0 - 2) << "the fatha went over the shadda: both " << both << ", shadda " << shadda;
    EXPECT_LE(both.y1, letter.y0) << "marks " << both << " run into the letter " << letter;
}

TEST_F(MarkDrawingTest, ZeroWidthNonJoinerDrawsNothing) {
    // می‌خوای as shaped: the non-joiner between the final yeh and the initial khah.
    const std::u16string with = m_shaper.DisplayPersianText(u"\u0645\u06CC\u200C\u062E\u0648\u0627\u06CC");
    std::u16string without = with;
    without.erase(without.find(u'\u200C'), 1);
    const std::vector<bool> a = ink(with);
    const std::vector<bool> b = ink(without);
    const Box extra = added(a, b);
    EXPECT_TRUE(extra.empty()) << "the non-joiner drew ink at " << extra;
}

} // namespace
