/*
 * Takes the language setting through first start, later start, a bad stored value, a change, an
 * explicit save and a text lookup. The fixture keeps one headless world per test, and its
 * preferences outlast a single handler, so starting a second handler stands for the next run of
 * the game. The tests look both at the handler's public state and at the number it leaves in the
 * preferences. A test that needs an earlier choice has to store it before calling startHandler.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/text/LanguageHandler.h"

namespace {

using Language = LanguageHandler::Language;

class LanguageHandlerTest : public ::testing::Test {
protected:
    // One run of the game: a handler authored with `authored`, started.
    LanguageHandler& startHandler(Language authored) {
        LanguageHandler& h = m_world.create("Language").addComponent<LanguageHandler>();
        // The authored language must be in place before the step that starts the handler, since
        // that is when it is compared with the stored one.
        h.CurrentLanguage = authored;
        m_world.step();
        return h;
    }
    eng::testing::HeadlessWorld m_world;
};

TEST_F(LanguageHandlerTest, FirstRunSavesTheAuthoredLanguage) {
    LanguageHandler& h = startHandler(Language::Persian);
    EXPECT_TRUE(h.FirstTimeInitLanguage);
    EXPECT_EQ(h.CurrentLanguage, Language::Persian);
    // Persian is stored as 0, so the fallback is -1: a missing entry cannot pass for a saved
    // Persian.
    EXPECT_EQ(m_world.prefs().getInt("Languege", -1), 0);
    EXPECT_EQ(LanguageHandler::Instance.get(), &h);

    // The next run, authored differently, keeps the saved choice.
    LanguageHandler& next = startHandler(Language::English);
    EXPECT_FALSE(next.FirstTimeInitLanguage);
    EXPECT_EQ(next.CurrentLanguage, Language::Persian);
}

TEST_F(LanguageHandlerTest, LaterRunRestoresTheSavedLanguage) {
    m_world.prefs().setInt("Languege", static_cast<int>(Language::German));
    LanguageHandler& h = startHandler(Language::Persian);
    EXPECT_FALSE(h.FirstTimeInitLanguage);
    EXPECT_EQ(h.CurrentLanguage, Language::German);
}

TEST_F(LanguageHandlerTest, StoredValueThatIsNoLanguageKeepsTheAuthoredOne) {
    m_world.prefs().setInt("Languege", 42);
    // Capturing begins before the handler starts, because the message is logged during that start.
    eng::Log::Capture log;
    LanguageHandler& h = startHandler(Language::English);
    EXPECT_EQ(h.CurrentLanguage, Language::English);
    // The unusable 42 is replaced by the authored language, English, stored as 1.
    EXPECT_EQ(m_world.prefs().getInt("Languege", -1), 1);
    EXPECT_TRUE(log.contains("Languege")) << "the bad stored value is reported";
}

TEST_F(LanguageHandlerTest, ChangeLanguageSavesAndTellsListeners) {
    LanguageHandler& h = startHandler(Language::Persian);
    std::vector<Language> heard;
    // The callback writes into heard, which is declared first and so outlives the subscription.
    auto sub = h.OnChangeLanguage.subscribe([&](Language l) { heard.push_back(l); });
    h.ChangeLangauge(Language::Spanish);
    EXPECT_EQ(h.CurrentLanguage, Language::Spanish);
    EXPECT_EQ(m_world.prefs().getInt("Languege", -1), 4);
    EXPECT_EQ(heard, std::vector<Language>{Language::Spanish});
}

TEST_F(LanguageHandlerTest, SaveWritesTheCurrentLanguage) {
    LanguageHandler& h = startHandler(Language::Persian);
    // Assigned directly, bypassing ChangeLangauge, so that the stored 2 has to come from Save and
    // not from the start, which left 0.
    h.CurrentLanguage = Language::French;
    h.Save();
    EXPECT_EQ(m_world.prefs().getInt("Languege", -1), 2);
}

TEST_F(LanguageHandlerTest, TranslatedTextCarriesTheLayoutOfTheLanguage) {
    LanguageHandler& h = startHandler(Language::Persian);
    const auto fa = h.GetTranslatedText("سلام");
    EXPECT_EQ(fa.Text, "سلام");
    EXPECT_TRUE(fa.IsAlignRight);
    EXPECT_TRUE(fa.RTLRequired);
    // The same handler is reused to show that the layout flags follow the current language and are
    // not fixed at start.
    h.ChangeLangauge(Language::English);
    const auto en = h.GetTranslatedText("Hello");
    EXPECT_EQ(en.Text, "Hello");
    EXPECT_FALSE(en.IsAlignRight);
    EXPECT_FALSE(en.RTLRequired);
}

} // namespace
