/*
 * Reports characters of the game's Persian text that its font lacks. CheckGlyphs opens the font
 * from the content folder and walks each document for which PersianTextFields names keys. Strings
 * under those keys are shaped, split into code points and looked up in the font. A font that does
 * not open gives a single problem and ends the check.
 */
#include <set>

#include <SDL_ttf.h>

#include "app/validate/Checks.h"
#include "backends/sdl/SdlHandles.h"
#include "game/text/GameFont.h"
#include "game/text/PersianLang.h"
#include "game/text/Utf8.h"

namespace validate {

namespace {

bool startsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

} // namespace

// Shared with CheckHalfSpaces. An empty set tells both checks to skip the file, so a new kind of
// text file has to be named here to be looked at.
std::set<std::string> PersianTextFields(const std::string& file) {
    if (startsWith(file, "conversations/") || file.find("/conversations/") != std::string::npos) return {"DialogueID"};
    if (startsWith(file, "dialogue/questions/")) return {"QuestionTitleCode"};
    if (file == "story/Story_City.json") return {"InGameTask"};
    if (startsWith(file, "story/") && file.size() > 12 && file.compare(file.size() - 12, 12, "/Street.json") == 0) {
        return {"Title", "StartText", "EndText", "Words"};
    }
    if (startsWith(file, "story/") && file.size() >= 15 && file.compare(file.size() - 15, 15, "Companions.json") == 0) return {"Title", "Tag"};
    if (startsWith(file, "story/") && file.size() >= 12 && file.compare(file.size() - 12, 12, "Scenery.json") == 0) return {"Words"};
    if (file == "market/Layout.json") return {"text"};
    if (startsWith(file, "dialogue/avatars/")) return {"DisplayName"};
    if (file == "LanguageSystem/StringTable.json") return {"Translation"};
    return {};
}

namespace {

std::u32string codePoints(const std::string& utf8) {
    const std::u16string u = utf::toUtf16(utf8);
    std::u32string out;
    for (std::size_t i = 0; i < u.size(); ++i) {
        if (utf::isHighSurrogate(u[i]) && i + 1 < u.size() && utf::isLowSurrogate(u[i + 1])) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A
            // surrogate without its partner passes through as it is.
            out.push_back(0x10000 + ((static_cast<char32_t>(u[i]) - 0xD800) << 10) + (static_cast<char32_t>(u[i + 1]) - 0xDC00));
            ++i;
        } else {
            out.push_back(u[i]);
        }
    }
    return out;
}

std::string hex(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

class FontCheck final {
public:
    FontCheck(TTF_Font* font, PersianLang& shaper, Problems& out) : m_font(font), m_shaper(shaper), m_out(out) {}

    void walk(const nlohmann::json& node, const std::string& field, const std::string& key, const std::set<std::string>& keys,
              const std::string& file) {
        if (node.is_string()) {
            if (keys.count(key) != 0) text(node.get<std::string>(), file, field);
        } else if (node.is_object()) {
            for (auto it = node.begin(); it != node.end(); ++it) {
                walk(it.value(), field.empty() ? it.key() : field + "." + it.key(), it.key(), keys, file);
            }
        } else if (node.is_array()) {
            // Elements keep the key of their array, so both strings of "Words": ["a", "b"] are
            // checked, as Words[0] and Words[1].
            for (std::size_t i = 0; i < node.size(); ++i) walk(node[i], field + "[" + std::to_string(i) + "]", key, keys, file);
        }
    }

private:
    void text(std::string t, const std::string& file, const std::string& field) {
        for (char& c : t) {
            if (c == '$') c = '\n'; // a line break in titles
        }
        std::set<char32_t> missing;
        // The lookup is made on what the shaper returns, not on the string as typed.
        for (char32_t c : codePoints(m_shaper.GetText(t))) {
            // Control characters, the line breaks made from '$' among them, need no glyph.
            if (c < 0x20 || missing.count(c) != 0) continue;
            if (TTF_GlyphIsProvided32(m_font, static_cast<Uint32>(c)) == 0) missing.insert(c);
        }
        for (char32_t c : missing) {
            // A character above U+FFFF does not fit one UTF-16 unit; its quotes stay empty and the
            // hex code names it.
            m_out.add(file, field,
                      hex(c) + " '" + utf::toUtf8(c <= 0xFFFF ? std::u16string(1, static_cast<char16_t>(c)) : std::u16string()) +
                          "' is not in the game's font " + GameFont::kPath);
        }
    }

    TTF_Font* m_font;
    PersianLang& m_shaper;
    Problems& m_out;
};

} // namespace

void CheckGlyphs(const ContentModel& model, Problems& out) {
    // Declared before the font so that it is destroyed after it: the font must be closed while the
    // library is still up.
    sdl::TtfLibrary ttf;
    const std::filesystem::path fontFile = model.root / GameFont::kPath;
    // Only the presence of glyphs is asked, so the point size does not affect the result.
    sdl::Ptr<TTF_Font> font(ttf.ok() ? TTF_OpenFont(fontFile.c_str(), 16) : nullptr);
    if (!font) {
        out.add(GameFont::kPath, "(root)", std::string("the game's font does not open: ") + TTF_GetError());
        return;
    }
    PersianLang shaper;
    FontCheck check(font.get(), shaper, out);
    for (const auto& [file, doc] : model.documents) {
        const std::set<std::string> keys = PersianTextFields(file);
        if (!keys.empty()) check.walk(doc, "", "", keys, file);
    }
}

} // namespace validate
