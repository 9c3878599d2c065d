/*
 * Turns single JSON fields into colours and audio clips, and tests the spelling of record keys and
 * names. Problems are reported through the reader on the value concerned, and the caller still
 * gets something usable: the fallback colour or a null clip. color() passes strings to parseHex()
 * and checks number arrays itself, while clip() runs checkFields() on its own record before
 * reading it.
 */
#include "game/dialogue/ConversationJson.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

namespace game::Conversation::json {

// A value that is not an object passes without a report, so the caller has to check the type
// itself, as clip() does.
void checkFields(const eng::JsonReader& record, std::initializer_list<const char*> allowed) {
    if (!record.isObject()) return;
    for (const std::string& k : record.keys()) {
        if (k == "comment") continue;
        const bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; });
        if (!known) record.failField(k, "is not a field of this record");
    }
}

bool isName(const std::string& n) {
    // The cast matters: the <cctype> functions are undefined for negative char values, which UTF-8
    // bytes become where char is signed.
    if (n.empty() || std::isalpha(static_cast<unsigned char>(n[0])) == 0) return false;
    for (char ch : n) {
        if (std::isalnum(static_cast<unsigned char>(ch)) == 0 && ch != '_') return false;
    }
    return true;
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parseHex(std::string_view s, eng::Color& out) {
    // Seven characters are '#' plus three pairs, nine add the alpha pair. The loop below relies on
    // this, since it reads s[i + 2] unchecked.
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    float parts[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = hexDigit(s[i + 1]);
        const int lo = hexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        // For "#FF8000", i = 2 reads '8' and '0', giving 128 / 255, about 0.502, in parts[1];
        // alpha keeps its preset 1.
        parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = eng::Color(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

} // namespace

eng::Color color(const eng::JsonReader& record, const std::string& key, eng::Color fallback) {
    const eng::JsonReader c = record.optionalChild(key);
    if (!c.exists()) return fallback;
    const eng::Json& j = *c.raw();
    if (j.is_string()) {
        eng::Color out;
        if (parseHex(j.get<std::string>(), out)) return out;
        c.fail("must be \"#RRGGBB\" or \"#RRGGBBAA\", not \"" + j.get<std::string>() + "\"");
        return fallback;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float parts[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                c.fail("part " + std::to_string(i) + " is not a number");
                return fallback;
            }
            const float v = j[i].get<float>();
            // Written as a negated range test so that NaN, which fails both comparisons, is
            // refused too.
            if (!(v >= 0.0f && v <= 1.0f)) {
                c.fail("part " + std::to_string(i) + " must lie in 0..1");
                return fallback;
            }
            parts[i] = v;
        }
        return {parts[0], parts[1], parts[2], parts[3]};
    }
    c.fail("must be a colour: \"#RRGGBB\" or [r, g, b(, a)] in 0..1");
    return fallback;
}

eng::AudioClipPtr clip(const eng::JsonReader& record, const std::string& key) {
    const eng::JsonReader c = record.optionalChild(key);
    if (!c.exists()) return nullptr;
    if (!c.isObject()) {
        c.fail("must be a clip: { \"file\": ..., \"length\": seconds }");
        return nullptr;
    }
    checkFields(c, {"file", "length"});
    const std::string file = c.str("file");
    // -1 stands for a length the record does not give. A bad length does not return here, so
    // problems with the file are still reported as well.
    double length = -1.0;
    if (c.has("length")) {
        length = c.f32("length", -1.0f);
        if (!(length >= 0.0)) c.failField("length", "must be 0 or more seconds");
    }
    if (file.empty()) {
        if (c.has("file")) c.failField("file", "is empty");
        return nullptr;
    }
    const std::filesystem::path p(file);
    if (p.is_absolute() || file.find("..") != std::string::npos) {
        c.failField("file", "must be a path below the content folder");
        return nullptr;
    }
    // With the error_code overload a file system error counts as a missing file instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::exists(eng::Resources::root() / p, ec)) {
        c.failField("file", "'" + file + "' does not exist under the content folder");
        return nullptr;
    }
    if (!c.ok()) return nullptr;
    return eng::AudioClip::Create(file, length);
}

} // namespace game::Conversation::json
