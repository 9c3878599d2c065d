// What a speech panel does with a line: wrapping, typing in step with the
// voice or the letter time, shaping line by line, touches, the layout by the
// screen's shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/ui/UiKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "game/text/LanguageHandler.h"
#include "game/text/PersianChar.h"
#include "game/text/Utf8.h"
#include "tests/game/dialogue/ConversationFixture.h"

namespace dialogue_test {
namespace {

// ------------------------------------------------------------------ wrapping

struct WrapCase {
    const char* name;
    const char* text;
    // Counted in characters; 0 turns wrapping off. It is not a strict upper limit: in
    // CountRestartsAtTheCut the line "bcdef" has five characters at width 4.
    int width;
    // Expected without the space at which a line was cut, since that space belongs to neither
    // line.
    std::vector<std::string> lines;
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BreaksGreedilyAtSpaces) {
    const WrapCase& c = GetParam();
    // The explicit std::string picks the overload for UTF-8 text. Its width still counts
    // characters: the first word of the Persian case has 4 letters but 8 bytes, so counting bytes
    // would cut it at width 6.
    EXPECT_EQ(ConversationVision::GetLines(std::string(c.text), c.width), c.lines);
}

// Greedy filling shows best in KeepsWholeWordsTogether at width 10: "the cat" has 7 characters and
// adding " sat" would make 11, so the line is cut there; "sat on the" fills exactly 10, and "mat"
// is left for the last line.
INSTANTIATE_TEST_SUITE_P(
    Conversation, Wrap,
    ::testing::Values(WrapCase{"FitsOnOneLine", "one two", 20, {"one two"}},
                      WrapCase{"Empty", "", 10, {""}},
                      WrapCase{"NoWidthNoWrap", "one two three", 0, {"one two three"}},
                      WrapCase{"CutsAtTheLastSpace", "aaa bbb ccc", 4, {"aaa", "bbb", "ccc"}},
                      WrapCase{"KeepsWholeWordsTogether", "the cat sat on the mat", 10, {"the cat", "sat on the", "mat"}},
                      // The count starts again where the cut was decided, so a line may
                      // carry the end of the word that was being read.
                      WrapCase{"CountRestartsAtTheCut", "a bcdef gh", 4, {"a", "bcdef", "gh"}},
                      WrapCase{"ALongWordIsCutAtTheWidth", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
                      WrapCase{"ALongWordThenWords", "abcdefgh ij kl", 4, {"abcd", "efgh", "ij", "kl"}},
                      WrapCase{"WordsThenALongWord", "ab abcdefghij", 4, {"ab", "abcd", "efgh", "ij"}},
                      WrapCase{"ALongWordAfterACutIsCutAtTheWidthFromItsStart", "a bcdefgh ij", 4, {"a", "bcde", "fgh", "ij"}},
                      WrapCase{"PersianCountsCharactersNotBytes", "سلام دوست من", 6, {"سلام", "دوست", "من"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Checks a rule that holds for any input: wrapping may drop spaces but must keep the other
// characters, in their order.
TEST(WrapText, NothingIsLostWhateverTheWidth) {
    // A fixed seed gives the same texts and widths on each run, so a failure can be repeated.
    eng::Random::seed(99);
    const std::u16string alphabet = u"abc سلامdefکیگ";
    for (int round = 0; round < 200; ++round) {
        std::u16string text;
        // The upper bound of Range is exclusive, so lengths run from 0 to 119 and the empty text
        // is among the possible inputs.
        const int n = eng::Random::Range(0, 120);
        for (int i = 0; i < n; ++i) {
            // One draw in five gives a space directly, and the 14-character alphabet holds one
            // more, so about a quarter of the characters (0.2 + 0.8 / 14) are spaces. Short words
            // and runs of several spaces both turn up.
            text += eng::Random::Range(0, 5) == 0 ? u' ' : alphabet[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(alphabet.size())))];
        }
        // Widths run from 1 to 29. Zero is left out because it means no wrapping.
        const int width = eng::Random::Range(1, 30);
        auto lines = ConversationVision::GetLines(std::u16string_view(text), width);
        std::u16string joined;
        for (const auto& l : lines) joined += l;
        // Takes its argument by value because std::erase changes the string in place.
        auto letters = [](std::u16string s) {
            std::erase(s, u' ');
            return s;
        };
        ASSERT_EQ(letters(joined), letters(text)) << "width " << width << ": " << utf::toUtf8(text);
    }
}

TEST(WrapText, LinesAreJoinedWithLineBreaksAndNoneAfterTheLast) {
    EXPECT_EQ(ConversationVision::GetLiensAsString(std::vector<std::string>{"a", "b", "c"}), "a\nb\nc");
    EXPECT_EQ(ConversationVision::GetLiensAsString(std::vector<std::string>{"a"}), "a");
    EXPECT_EQ(ConversationVision::GetLiensAsString(std::vector<std::string>{}), "");
}

// ------------------------------------------------------------------ typing

std::string chars(int n) {
    std::string s;
    // Every sixth character is a space. All are one byte long, so size() on the shown text counts
    // letters; chars(30) ends with a space and still counts 30.
    for (int i = 0; i < n; ++i) s += (i % 6 == 5) ? ' ' : 'a';
    return s;
}

class Typing : public ConversationTest {
protected:
    // Plays one line (already started typing on return).
    void playLine(const std::string& text, eng::AudioClipPtr voice) {
        auto l = line(0, VisionAlign::Right, text);
        // A null pointer leaves the line without a voice, and the typing then falls back to the
        // letter time.
        l.AudioClip = std::move(voice);
        system->PlayConversation(conversation({l}));
        // Typing starts after the panel's show animation, so waiting for it here lets the tests
        // measure their seconds from the first letter.
        ASSERT_TRUE(world.stepUntil([&] { return right().isTyping; }, 120));
    }
};

TEST_F(Typing, AVoicedLineTypesForTheLengthOfItsClip) {
    playLine(chars(30), std::make_shared<const eng::AudioClip>("audio/click.wav", 3.0));
    EXPECT_TRUE(right().AudioPlayer->isPlaying());
    // The two steps close in on the clip's 3.0 s from both sides: still typing at 2.9 s, finished
    // at 3.1 s.
    world.stepSeconds(2.9f);
    EXPECT_TRUE(right().isTyping);
    world.stepSeconds(0.2f);
    EXPECT_FALSE(right().isTyping);
    EXPECT_TRUE(right().messageShowEnd);
}

TEST_F(Typing, ALineWithoutAVoiceTypesAtTheLetterTime) {
    // 40 letters at 0.05 s each take 2.0 s. At 1.9 s about 38 of them are out, which lies between
    // the bounds of 20 and 40 below, and by 2.1 s the line is complete.
    right().EachLetterTypeTime = 0.05f;
    playLine(chars(40), nullptr);
    world.stepSeconds(1.9f);
    EXPECT_TRUE(right().isTyping);
    const std::string midway = right().MyText->text();
    EXPECT_GT(midway.size(), 20u);
    EXPECT_LT(midway.size(), 40u);
    world.stepSeconds(0.2f);
    EXPECT_FALSE(right().isTyping);
}

TEST_F(Typing, ATouchCompletesTheLineTheVoiceGoesOnAndTheNextTouchStopsItAndAdvances) {
    playLine(chars(30), std::make_shared<const eng::AudioClip>("audio/click.wav", 3.0));
    world.stepSeconds(0.5f);
    // Pressed without a release, to show that the press alone completes the line. The pointer has
    // to go up again before touch() can count as a new press.
    world.pointerDown({100, 100});
    world.step();
    EXPECT_FALSE(right().isTyping);
    EXPECT_TRUE(right().messageShowEnd);
    EXPECT_EQ(right().MyText->text().size(), 30u) << "the whole line at once";
    EXPECT_TRUE(right().AudioPlayer->isPlaying()) << "the voice keeps playing";
    world.pointerUp({100, 100});
    world.step();
    touch();
    EXPECT_FALSE(right().AudioPlayer->isPlaying());
    // The conversation has a single line, so index 1 means the player has moved past the last one.
    EXPECT_EQ(system->CurrentLine(), 1);
}

TEST_F(Typing, TouchesWhileThePanelShowsOrHidesAreIgnored) {
    system->PlayConversation(conversation({line(0, VisionAlign::Right), line(1, VisionAlign::Left)}));
    touch(); // the show animation is still running
    EXPECT_EQ(system->CurrentLine(), 0);
    advance();
    ASSERT_TRUE(right().BaseAnimator->isInState("Hiding"));
    touch();
    // The index already moves to 1 when the first panel begins to hide. A touch accepted during
    // the hide would have made it 2.
    EXPECT_EQ(system->CurrentLine(), 1);
    EXPECT_TRUE(playThrough());
}

TEST_F(Typing, APersianLineOnTwoLinesIsShapedLineByLineFirstLineOnTop) {
    const std::string first = "امروز روز اول کار توست";
    const std::string second = "خوش اومدی";
    // The first part has 22 characters, so the width is 23: the space after it still fits, but the
    // next word would need 26. The cut falls exactly between the two parts. The length is taken in
    // UTF-16 because the UTF-8 byte count would be much larger.
    system->PersianTextLineSize = static_cast<int>(utf::toUtf16(first).size()) + 1;
    system->PlayConversation(conversation({line(0, VisionAlign::Right, first + " " + second)}));
    ASSERT_TRUE(waitForLine());
    eng::Text& t = *right().MyText;
    // Each line is shaped on its own. Shaping the whole sentence into display order first and
    // breaking it afterwards could put its last words on the top line.
    EXPECT_EQ(t.text(), content::ui::fa(first) + "\n" + content::ui::fa(second));
    EXPECT_EQ(t.align(), eng::Text::Align::Right);
    EXPECT_EQ(t.valign(), eng::Text::VAlign::Top);
    EXPECT_FALSE(t.wrap()) << "right-aligned lines are wrapped by the panel, not the text";
    EXPECT_FLOAT_EQ(t.lineSpacing(), 1.2f);
}

// ------------------------------------------------------------------ layout

struct LayoutCase {
    const char* name;
    int width, height;
    bool persian;
    bool withAvatar;
    float fontSize;
    int lineLength; // the width the panel was handed for this case
};

class Layout : public ConversationTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layout, FollowsTheScreensShape) {
    const LayoutCase& c = GetParam();
    eng::Screen::setSize(c.width, c.height);
    LanguageHandler::TranslatedText tt{"hello there", c.persian, c.persian};
    ConversationAvatar* ca = nullptr;
    if (c.withAvatar) ca = &member("A")->Instantiate(*system->CastRoot);
    // Four different line lengths, so LineLength tells which one the panel picked: 11 for wide
    // with an avatar, 12 for wide without, 13 for narrow with and 14 for narrow without.
    right().Active(ca, nullptr, tt, "talk", eng::Color::white(), 11, 12, 13, 14);
    EXPECT_FLOAT_EQ(right().MyText->fontSize(), c.fontSize);
    EXPECT_EQ(right().LineLength, c.lineLength);
    EXPECT_FLOAT_EQ(right().MyText->lineSpacing(), c.persian ? 1.2f : 0.9f);
    EXPECT_EQ(right().MyText->align(), c.persian ? eng::Text::Align::Right : eng::Text::Align::Left);
    // The screen size is static, so it is put back for the tests that run later.
    eng::Screen::setSize(1280, 720);
}

// 1690 by 1000 (1.69) still counts as wide and 1689 by 1000 (1.689) as narrow, which pins the
// limit between them. The font follows shape and script, with Latin 3 points below Persian in both
// shapes, while the avatar changes the line length alone.
INSTANTIATE_TEST_SUITE_P(Conversation, Layout,
                         ::testing::Values(LayoutCase{"Wide16x9Persian", 1280, 720, true, true, 26, 11},
                                           LayoutCase{"Wide16x9Latin", 1920, 1080, false, true, 23, 11},
                                           LayoutCase{"WideWithoutAvatar", 1280, 720, true, false, 26, 12},
                                           LayoutCase{"JustWide", 1690, 1000, true, true, 26, 11},
                                           LayoutCase{"JustNarrow", 1689, 1000, true, true, 21, 13},
                                           LayoutCase{"Narrow4x3Persian", 1024, 768, true, true, 21, 13},
                                           LayoutCase{"Narrow4x3Latin", 1024, 768, false, true, 18, 13},
                                           LayoutCase{"NarrowWithoutAvatar", 1024, 768, true, false, 21, 14}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ConversationTest, ALongLineInAThirdLanguageGetsASmallerTighterFont) {
    auto& handler = world.create("Language").addComponent<LanguageHandler>();
    world.step();
    handler.CurrentLanguage = LanguageHandler::Language::French;
    LanguageHandler::TranslatedText tt{"un deux trois quatre cinq six sept huit neuf dix onze douze", false, false};
    // The same length four times, so neither the screen's shape nor the missing avatar can affect
    // the result. The text has 59 characters.
    right().Active(nullptr, nullptr, tt, "", eng::Color::white(), 12, 12, 12, 12);
    EXPECT_FLOAT_EQ(right().MyText->fontSize(), 21.0f);
    EXPECT_FLOAT_EQ(right().MyText->lineSpacing(), 0.7f);
    tt.Text = "un deux";
    // Only the text differs from the call above. At 7 characters it gets 23, the usual Latin size
    // on a wide screen, so it is the length that shrinks the font.
    right().Active(nullptr, nullptr, tt, "", eng::Color::white(), 12, 12, 12, 12);
    EXPECT_FLOAT_EQ(right().MyText->fontSize(), 23.0f);
    // Instance is static and would outlast this test's world, so it is cleared for the tests after
    // it.
    LanguageHandler::Instance = nullptr;
}

// The speaker's name on its tab: shaped for display, and no empty tab for a
// speaker without a name or a line without its avatar.
TEST_F(ConversationTest, TheSpeakersNameIsOnThePanelAndNoTabWithoutOne) {
    ConversationData d;
    d.Source = "named conversation";
    // A copy of the template, so the display name is set on an object of this test's own.
    auto named = std::make_shared<ConversationAvatarTemplate>(*member("Seller"));
    named->DisplayName = "حمید";
    // No display name is set for the second speaker; the tab must not fall back on CharacterName.
    d.Avatars = {named, member("Nameless")};
    // One line for each outcome: a speaker with a display name, one without, and the named speaker
    // again on a line without its avatar. The third returns to the right panel, whose tab was
    // filled by the first, so a tab left as it was would be caught.
    d.Dialogues = {line(0, VisionAlign::Right), line(1, VisionAlign::Left), line(0, VisionAlign::Right, "سلام", true)};
    system->PlayConversation(std::make_shared<const ConversationData>(std::move(d)));
    ASSERT_TRUE(waitForLine());
    ASSERT_TRUE(right().NameTab);
    EXPECT_TRUE(right().NameTab->activeSelf());
    EXPECT_EQ(right().NameText->text(), utf::toUtf8(PersianChar().DisplayPersianText(u"حمید")));
    touch();
    ASSERT_TRUE(waitForLine());
    EXPECT_FALSE(left().NameTab->activeSelf());
    touch();
    ASSERT_TRUE(waitForLine());
    EXPECT_FALSE(right().NameTab->activeSelf()) << "a line without its avatar names nobody";
}

} // namespace
} // namespace dialogue_test
