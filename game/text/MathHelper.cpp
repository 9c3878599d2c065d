#include "game/text/MathHelper.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/text/Utf8.h"

namespace {

// Stored shaped and in display order, each followed by one space.
constexpr const char* kDayWord = "زور ";       // U+0632 U+0648 U+0631
constexpr const char* kHourWord = "ﺖﻋﺎﺳ ";      // U+FE96 U+FECB U+FE8E U+FEB3
constexpr const char* kMinuteWord = "ﻪﻘﻴﻗﺩ ";   // U+FEEA U+FED8 U+FEF4 U+FED7 U+FEA9
constexpr const char* kSecondWord = "ﻪﻴﻧﺎﺛ ";   // U+FEEA U+FEF4 U+FEE7 U+FE8E U+FE9B
constexpr const char* kAnd = " و ";

[[nodiscard]] bool isTrimmed(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x00A0;
}

[[nodiscard]] std::u16string_view trim(std::u16string_view s) {
    while (!s.empty() && isTrimmed(s.front())) s.remove_prefix(1);
    while (!s.empty() && isTrimmed(s.back())) s.remove_suffix(1);
    return s;
}

} // namespace

std::string MathHelper::GetStringWithComma(int n) {
    // Through 64 bits, so that the most negative int has a magnitude too.
    const int64_t m = n < 0 ? -static_cast<int64_t>(n) : static_cast<int64_t>(n);
    const std::string digits = std::to_string(m);
    std::string s;
    s.reserve(digits.size() + digits.size() / 3 + 1);
    const std::size_t len = digits.size();
    for (std::size_t i = 0; i < len; ++i) {
        if (i > 0 && (len - i) % 3 == 0) s.push_back(',');
        s.push_back(digits[i]);
    }
    return n < 0 ? "-" + s : s;
}

std::string MathHelper::GetSignedStringWithComma(int n) {
    return n > 0 ? "+" + GetStringWithComma(n) : GetStringWithComma(n);
}

std::string MathHelper::GetTimeString(int totalSeconds) {
    // A countdown that overshoots shows zero rather than a minus inside the seconds.
    int t = totalSeconds < 0 ? 0 : totalSeconds;
    std::string s;
    if (t > 3600) {
        s = std::to_string(t / 3600) + ":";
        t %= 3600;
    }
    char seconds[8];
    std::snprintf(seconds, sizeof seconds, "%02d", t % 60);
    return s + std::to_string(t / 60) + "':" + seconds + "\"";
}

std::string MathHelper::GetLongTimeString(int totalSeconds) {
    std::string s;
    int t = totalSeconds;
    if (t >= 86401) {
        s = kDayWord + std::to_string(t / 86400) + s;
        t %= 86400;
    }
    if (t > 3600) {
        if (!s.empty()) s = kAnd + s;
        s = kHourWord + std::to_string(t / 3600) + s;
        t %= 3600;
    }
    if (t >= 60) {
        if (!s.empty()) s = kAnd + s;
        s = kMinuteWord + std::to_string(t / 60) + s;
        t %= 60;
    }
    if (t >= 1) {
        if (!s.empty()) s = kAnd + s;
        s = kSecondWord + std::to_string(t) + s;
    }
    return s;
}

float MathHelper::GetEaseFlow(float flow, EaseMode mode) {
    switch (mode) {
    case EaseMode::Linear: return flow;
    case EaseMode::CubicIn: return flow * flow * flow;
    case EaseMode::CubicOut: {
        const float f = flow - 1.0f;
        return 1.0f + f * f * f;
    }
    case EaseMode::CubicInOut: {
        if (2.0f * flow < 1.0f) return 4.0f * flow * flow * flow;
        const float f = flow - 1.0f;
        return 0.5f + 0.5f * (1.0f + 8.0f * f * f * f);
    }
    }
    return 0.0f;
}

float MathHelper::GetDegrees(eng::Vec3 p1, eng::Vec3 p2) {
    const eng::Vec3 d = p1 - p2;
    return std::atan2(d.y, d.x) * 57.295776f;
}

float MathHelper::GetDegreeStraight(float angle) {
    float r = std::fmod(angle, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative angle rounds up to 360 in float; that is the same direction as 0.
    if (r >= 360.0f) r = 0.0f;
    return r;
}

float MathHelper::GetNearestDegreeDiffrence(float angle1, float angle2) {
    const float a1 = GetDegreeStraight(angle1);
    const float a2 = GetDegreeStraight(angle2);
    if (a1 == a2) return 0.0f;
    const bool firstIsHi = a1 > a2;
    const float hi = firstIsHi ? a1 : a2;
    const float lo = firstIsHi ? a2 : a1;
    const float direct = hi - lo;
    const float around = lo + (360.0f - hi);
    const float m = direct < around ? direct : around;
    if (direct < around) return firstIsHi ? -m : m;
    return firstIsHi ? m : -m;
}

float MathHelper::GetValueInRange(float value, float min, float max) {
    if (value < min) return 0.0f;
    if (value > max) return 1.0f;
    // An empty range is reached as soon as the value stands on it (and 0/0 would be NaN).
    if (!(max > min)) return 1.0f;
    return (value - min) / (max - min);
}

std::u16string MathHelper::BreakIntoLines(std::u16string_view text, int lineLength) {
    int ignored = 0;
    return BreakIntoLines(text, lineLength, ignored);
}

std::u16string MathHelper::BreakIntoLines(std::u16string_view text, int lineLength, int& linesCount) {
    linesCount = 0;
    std::u16string out;
    // Text in display order: a line's logical start is at its right end, so the
    // first line is cut off the right of the piece, at the first space that
    // leaves at most `lineLength` characters; what is left goes on below. A piece
    // without such a space is cut at `lineLength` rather than lost.
    const std::size_t limit = lineLength < 1 ? std::u16string_view::npos : static_cast<std::size_t>(lineLength);
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find(u'\n', pos);
        if (end == std::u16string_view::npos) end = text.size();
        std::u16string_view rest = text.substr(pos, end - pos);
        pos = end + 1;
        if (rest.empty()) continue;

        std::vector<std::u16string_view> lines;
        while (rest.size() > limit) {
            const std::size_t from = rest.size() - limit;
            const std::size_t space = rest.find(u' ', from);
            const std::size_t cut = space == std::u16string_view::npos ? from : space;
            lines.push_back(trim(rest.substr(cut)));
            rest = trim(rest.substr(0, cut));
        }
        if (lines.empty() || !rest.empty()) lines.push_back(trim(rest));
        for (const auto& line : lines) {
            out.append(line);
            out.push_back(u'\n');
            ++linesCount;
        }
    }
    return out;
}

std::string MathHelper::BreakIntoLines(std::string_view utf8Text, int lineLength) {
    int ignored = 0;
    return BreakIntoLines(utf8Text, lineLength, ignored);
}

std::string MathHelper::BreakIntoLines(std::string_view utf8Text, int lineLength, int& linesCount) {
    return utf::toUtf8(BreakIntoLines(std::u16string_view(utf::toUtf16(utf8Text)), lineLength, linesCount));
}

std::string MathHelper::ConvertUnicodeNameToAsciiName(std::u16string_view unicodeName) {
    std::string out;
    out.reserve(unicodeName.size());
    for (const char16_t c : unicodeName) out.push_back(static_cast<char>('A' + c % 26));
    return out;
}

std::string MathHelper::ConvertUnicodeNameToAsciiName(std::string_view utf8Name) {
    return ConvertUnicodeNameToAsciiName(std::u16string_view(utf::toUtf16(utf8Name)));
}
