/*
 * Converts text between UTF-8 and UTF-16 in both directions by way of single code points. Decoding
 * takes one lead byte at a time, checks the bytes after it against a permitted range, and hands
 * the finished value to the UTF-16 writer. Encoding joins surrogate pairs first, then writes one
 * to four bytes. Both directions keep no state between calls and put a replacement character where
 * input is ill-formed, so neither reports an error.
 */
#include "game/text/Utf8.h"

#include <cstdint>

namespace utf {

namespace {

void appendCodePoint(std::u16string& out, uint32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    // The 20 bits left are split in half: U+1F600 leaves 0xF600, whose top part 0x3D gives 0xD83D
    // and low ten bits 0x200 give 0xDE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: no sequence yields more code units than it has bytes, four bytes
    // giving two.
    out.reserve(utf8.size());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const auto b0 = static_cast<uint8_t>(utf8[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        // The allowed range of the second byte depends on the lead byte: that is
        // what rules out overlong forms, surrogates and values past U+10FFFF.
        std::size_t len = 0;
        uint32_t cp = 0;
        uint8_t lo = 0x80;
        uint8_t hi = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            len = 2;
            cp = b0 & 0x1Fu;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            len = 3;
            cp = b0 & 0x0Fu;
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            len = 4;
            cp = b0 & 0x07u;
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t j = 1;
        for (; j < len && i + j < n; ++j) {
            const auto b = static_cast<uint8_t>(utf8[i + j]);
            if (b < lo || b > hi) break;
            // Only the second byte has a narrowed range; later ones take any continuation byte.
            lo = 0x80;
            hi = 0xBF;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        // The byte that broke the sequence is not consumed but read again as a lead, so E2 82 41
        // gives one U+FFFD and then "A". As j is at least 1, the loop still advances.
        if (j < len) {
            out.push_back(kReplacement);
            i += j;
            continue;
        }
        appendCodePoint(out, cp);
        i += len;
    }
    return out;
}

std::string toUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size() * 2);
    const std::size_t n = utf16.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = utf16[i];
        if (isHighSurrogate(c) && i + 1 < n && isLowSurrogate(utf16[i + 1])) {
            const uint32_t cp = 0x10000 + ((static_cast<uint32_t>(c) - 0xD800) << 10) + (static_cast<uint32_t>(utf16[i + 1]) - 0xDC00);
            appendUtf8(out, cp);
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            // Only this unit is replaced; the one after it is examined by itself in the next
            // round.
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

} // namespace utf
