// Persian writes some prefixes and suffixes apart from their word but on it,
// with a zero-width non-joiner (U+200C): «می‌خوای», «نمی‌دونم», «کتاب‌ها»,
// «خانه‌ای». Written joined («میخوای») the letters connect and the word reads
// wrong; written with a plain space («می خوای») a line may break between them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/validate/Checks.h"
#include "game/text/Utf8.h"

namespace validate {

namespace {

constexpr char16_t kZwnj = 0x200C;

// Words that begin with the letters of «می» or «نمی» and are no verb.
constexpr std::array<std::u16string_view, 34> kNotAPrefix = {
    u"میز",    u"میزها",  u"میوه",   u"میوه‌ها", u"میدان",  u"میدون",  u"میان",  u"میانه",  u"میراث",
    u"میل",    u"میلیون", u"میهمان", u"میهن",    u"میمون",  u"میخ",    u"میش",   u"میگو",   u"مینا",
    u"میترا",  u"میلاد",  u"میزان",  u"میکروب",  u"میرزا",  u"میر",    u"میره",  u"میرم",   u"میری",
    u"میریم",  u"میرید",  u"میرن",   u"میهنی",   u"میزبان", u"میوه‌ای", u"میکده"};

bool isLetter(char16_t c) {
    return (c >= 0x0620 && c <= 0x064A) || c == 0x067E || c == 0x0686 || c == 0x0698 || c == 0x06A9 || c == 0x06AF ||
           c == 0x06CC || c == 0x0622;
}

bool startsWith(std::u16string_view s, std::u16string_view p) { return s.substr(0, p.size()) == p; }

struct Word {
    std::u16string text;
    bool spaceAfter = false; // a plain space, then another word
};

// Words of Persian letters (with the non-joiner inside them), and whether a plain space follows each.
std::vector<Word> words(const std::u16string& t) {
    std::vector<Word> out;
    std::size_t i = 0;
    while (i < t.size()) {
        if (!isLetter(t[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < t.size() && (isLetter(t[j]) || t[j] == kZwnj)) ++j;
        Word w{t.substr(i, j - i), false};
        w.spaceAfter = j + 1 < t.size() && t[j] == u' ' && isLetter(t[j + 1]);
        out.push_back(std::move(w));
        i = j;
    }
    return out;
}

std::string quoted(const std::u16string& s) { return "«" + utf::toUtf8(s) + "»"; }

void text(const std::string& utf8, const std::string& file, const std::string& field, Problems& out) {
    const std::vector<Word> ws = words(utf::toUtf16(utf8));
    for (std::size_t k = 0; k < ws.size(); ++k) {
        const Word& w = ws[k];
        const Word* next = k + 1 < ws.size() ? &ws[k + 1] : nullptr;
        // «می خوای»: the prefix alone, a plain space after it.
        if ((w.text == u"می" || w.text == u"نمی") && w.spaceAfter && next != nullptr) {
            out.add(file, field, quoted(w.text) + " before " + quoted(next->text) + " is written with a plain space; use a zero-width non-joiner (U+200C)");
            continue;
        }
        // «کتاب ها», «خانه ای»: the suffix alone, a plain space before it.
        if (k > 0 && ws[k - 1].spaceAfter) {
            const std::u16string& before = ws[k - 1].text;
            const bool plural = w.text == u"ها" || w.text == u"های" || w.text == u"هایی";
            const bool indefinite = w.text == u"ای" && !before.empty() && before.back() == u'ه';
            if (plural || indefinite) {
                out.add(file, field, quoted(w.text) + " after " + quoted(before) + " is written with a plain space; use a zero-width non-joiner (U+200C)");
                continue;
            }
        }
        // «میخوای»: the prefix joined to its verb.
        for (std::u16string_view prefix : {std::u16string_view(u"نمی"), std::u16string_view(u"می")}) {
            if (!startsWith(w.text, prefix) || w.text.size() < prefix.size() + 2 || w.text[prefix.size()] == kZwnj) continue;
            // «میاد», «میارم»: the colloquial «می» + «آ», written as one word.
            bool known = prefix == u"می" && startsWith(w.text, u"میا");
            // A compound is judged by its first part: «میوه‌فروشی» begins with «میوه», no verb.
            const std::u16string_view first = std::u16string_view(w.text).substr(0, w.text.find(kZwnj));
            for (std::u16string_view n : kNotAPrefix) known = known || first == n;
            if (!known) out.add(file, field, quoted(w.text) + " has " + quoted(std::u16string(prefix)) + " joined to its word; put a zero-width non-joiner (U+200C) after it");
            break;
        }
    }
}

void walk(const nlohmann::json& node, const std::string& field, const std::string& key, const std::set<std::string>& keys,
          const std::string& file, Problems& out) {
    if (node.is_string()) {
        if (keys.count(key) != 0) text(node.get<std::string>(), file, field, out);
    } else if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it)
            walk(it.value(), field.empty() ? it.key() : field + "." + it.key(), it.key(), keys, file, out);
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) walk(node[i], field + "[" + std::to_string(i) + "]", key, keys, file, out);
    }
}

} // namespace

void CheckHalfSpaces(const ContentModel& model, Problems& warnings) {
    for (const auto& [file, doc] : model.documents) {
        const std::set<std::string> keys = PersianTextFields(file);
        if (!keys.empty()) walk(doc, "", "", keys, file, warnings);
    }
}

} // namespace validate
