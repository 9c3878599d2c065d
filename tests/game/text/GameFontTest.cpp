// Every character the shaper can put on screen must have a glyph in the game's
// font; a missing one is drawn as an empty box and nobody notices until a
// player does.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/resources/Resources.h"
#include "game/text/GameFont.h"
#include "game/text/PersianChar.h"
#include "game/text/Utf8.h"

namespace {

// Holds the game's font open for one test, so the tests need only build a map of wanted code
// points and expect missing() to return an empty string. Library and face are made afresh for each
// test.
class GameFontTest : public ::testing::Test {
protected:
    // A failed ASSERT returns from here at once, and GoogleTest then skips the test body but still
    // runs TearDown. The members may therefore be null or half set up by then.
    void SetUp() override {
        ASSERT_EQ(FT_Init_FreeType(&m_library), 0);
        const std::string path = GameFont::file().string();
        ASSERT_TRUE(std::filesystem::exists(path)) << "game font missing: " << path;
        ASSERT_EQ(FT_New_Face(m_library, path.c_str(), 0, &m_face), 0) << "FreeType cannot open " << path;
        ASSERT_EQ(FT_Select_Charmap(m_face, FT_ENCODING_UNICODE), 0) << path << " has no Unicode character map";
    }
    // The face belongs to the library, and FT_Done_FreeType destroys the faces still open in it.
    // The face has to go first, or FT_Done_Face would work on freed memory.
    void TearDown() override {
        if (m_face != nullptr) FT_Done_Face(m_face);
        if (m_library != nullptr) FT_Done_FreeType(m_library);
    }

    // FreeType returns glyph index 0 when the selected character map has no entry, which is why
    // SetUp must select the Unicode map first.
    [[nodiscard]] bool hasGlyph(char32_t c) const { return FT_Get_Char_Index(m_face, c) != 0; }

    // Code points without a glyph, each with where it came from.
    [[nodiscard]] std::string missing(const std::map<char32_t, std::string>& wanted) const {
        // The hex flag stays set on the stream, which does no harm because the origin is text. The
        // map is sorted, so the failure message lists code points in ascending order.
        std::ostringstream out;
        for (const auto& [c, from] : wanted) {
            if (!hasGlyph(c)) out << " U+" << std::hex << std::uppercase << static_cast<unsigned>(c) << " (" << from << ")";
        }
        return out.str();
    }

    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

std::string rowName(char16_t c) {
    std::ostringstream s;
    s << "row U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
    return s.str();
}

TEST_F(GameFontTest, CoversEveryCellTheShaperEmits) {
    std::map<char32_t, std::string> wanted;
    for (const persian_table::Row& row : PersianChar::allchar) {
        int cells = 1; // only the isolated cell of the other kinds is ever written
        // The low four bits of the second cell give the joining kind: 0x0804 & 0xF is 4. The bits
        // above them play no part in the choice.
        switch (row[1] & 0xF) {
        case PersianChar::RIGHT_LEFT_CHAR:
        case PersianChar::RIGHT_LEFT_CHAR_LAM:
        case PersianChar::RIGHT_NOLEFT_CHAR_ALEF: cells = 4; break;
        case PersianChar::RIGHT_NOLEFT_CHAR: cells = 2; break;
        default: break;
        }
        // Cells 0 and 1 hold the code point and its kind, so the forms start at index 2. Where two
        // rows share a form, emplace keeps the first row's name.
        for (int k = 0; k < cells; ++k) wanted.emplace(row[2 + static_cast<std::size_t>(k)], rowName(row[0]));
    }
    EXPECT_EQ(missing(wanted), "");
}

TEST_F(GameFontTest, CoversAsciiDigitsAndPersianPunctuation) {
    std::map<char32_t, std::string> wanted;
    // The upper bound is exclusive, so the last character is 0x7E and the control character 0x7F
    // is left out.
    for (char32_t c = 0x20; c < 0x7F; ++c) wanted.emplace(c, "ASCII");
    for (char32_t c = 0x06F0; c <= 0x06F9; ++c) wanted.emplace(c, "Persian digit");
    for (char32_t c = 0x0660; c <= 0x0669; ++c) wanted.emplace(c, "Arabic-Indic digit");
    for (char32_t c : {0x060C, 0x061B, 0x061F, 0x066A, 0x066B, 0x066C, 0x00AB, 0x00BB, 0x200C, 0x2026})
        wanted.emplace(c, "punctuation");
    for (char32_t c = 0x064B; c <= 0x0655; ++c) wanted.emplace(c, "diacritic");
    wanted.emplace(0x0670, "diacritic");
    EXPECT_EQ(missing(wanted), "");
}

// Every string of the content's JSON assets, as the shaper would show it.
void collectStrings(const eng::Json& j, std::vector<std::string>& out) {
    if (j.is_string()) {
        out.push_back(j.get<std::string>());
    } else if (j.is_array() || j.is_object()) {
        // Iterating over a JSON object yields its values, so keys are not collected, while strings
        // nested at any depth are.
        for (const auto& v : j) collectStrings(v, out);
    }
}

TEST_F(GameFontTest, CoversTheContentsTexts) {
    std::map<char32_t, std::string> wanted;
    const PersianChar shaper;
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(eng::Resources::root())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions switched off, a syntax error gives a discarded value instead of ending
        // the whole test.
        const eng::Json doc = eng::Json::parse(in, nullptr, false);
        if (doc.is_discarded()) continue; // the asset's own loader reports a broken file
        ++files;
        std::vector<std::string> texts;
        collectStrings(doc, texts);
        const std::string from = std::filesystem::relative(entry.path(), eng::Resources::root()).string();
        for (const std::string& t : texts) {
            const std::u16string shown = shaper.DisplayPersianText(utf::toUtf16(t));
            for (std::size_t i = 0; i < shown.size(); ++i) {
                char32_t c = shown[i];
                if (utf::isHighSurrogate(shown[i]) && i + 1 < shown.size() && utf::isLowSurrogate(shown[i + 1])) {
                    // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                    // 0x1F600. A half without its partner is looked up as it stands.
                    c = 0x10000 + ((c - 0xD800) << 10) + (shown[i + 1] - 0xDC00u);
                    ++i;
                }
                // Control characters such as line breaks are not drawn, so they need no glyph.
                if (c >= 0x20) wanted.emplace(c, from);
            }
        }
    }
    // Without this check a wrong root folder holding no JSON would leave the map empty and let the
    // test pass.
    EXPECT_GT(files, 0u);
    EXPECT_EQ(missing(wanted), "");
}

} // namespace
