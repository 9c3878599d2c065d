/*
 * Checks client strings for well-formed UTF-8 and turns them into plain ASCII for the log. One
 * scanner, isCleanText, serves both gates: checkText reports its verdict as a message,
 * requireCleanText throws it. Counting characters relies on that scan having passed, so checkText
 * scans first. The log escaping takes bytes as they come and needs no earlier check.
 */
#include "server/Text.h"

#include "server/Storage.h"

namespace server {

bool isCleanText(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b == 0) return false;
        if (b < 0x80) {
            ++i;
            continue;
        }
        // The lead byte sets the length, the first bits and the smallest code point that length
        // may carry. E2 82 AC gives 0x2, then 0x82, then 0x20AC, which is above 0x800.
        std::size_t len = 0;
        char32_t c = 0;
        char32_t least = 0;
        if ((b & 0xE0) == 0xC0) {
            len = 2, c = b & 0x1F, least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3, c = b & 0x0F, least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4, c = b & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // Must come before the loop, which reads up to p[i + len - 1].
        if (i + len > n) return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            c = (c << 6) | (p[i + k] & 0x3F);
        }
        // C0 AF decodes to 0x2F, below the least 0x80, so it is refused as overlong.
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::size_t charCount(std::string_view s) {
    std::size_t n = 0;
    // Continuation bytes (10xxxxxx) are skipped, so each character counts once, at its lead byte.
    for (const char ch : s)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    return n;
}

std::string checkText(std::string_view field, std::string_view value, std::size_t minChars, std::size_t maxChars) {
    const std::string range = std::to_string(minChars) + " to " + std::to_string(maxChars);
    if (!isCleanText(value)) return std::string(field) + ": not UTF-8 text, or it holds a NUL";
    const std::size_t n = charCount(value);
    if (n < minChars || n > maxChars) return std::string(field) + ": a text of " + range + " characters is needed";
    return {};
}

std::string escapeForLog(std::string_view s, std::size_t maxBytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The limit counts input bytes; one escaped byte takes four characters of output.
    const std::size_t n = s.size() < maxBytes ? s.size() : maxBytes;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b > 0x20 && b < 0x7F && b != '"' && b != '\\') {
            out += static_cast<char>(b);
        } else {
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    if (n < s.size()) out += "...";
    return out;
}

void requireCleanText(const std::string& s, const char* what) {
    if (!isCleanText(s)) throw std::invalid_argument(std::string(what) + ": not UTF-8 text, or it holds a NUL");
}

} // namespace server
