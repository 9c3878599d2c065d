#pragma once
// UTF-8 <-> UTF-16 for the text layer. The engine's UI texts are UTF-8 while the
// shaper works on 16-bit code units, so every authored string crosses here.
// Nothing here fails: each ill-formed piece of input becomes one U+FFFD.
#include <string>
#include <string_view>

namespace utf {

inline constexpr char16_t kReplacement = 0xFFFD;

// Each maximal ill-formed subsequence (stray continuation byte, truncated or
// overlong sequence, encoded surrogate, value past U+10FFFF) becomes U+FFFD.
[[nodiscard]] std::u16string toUtf16(std::string_view utf8);

// A lone surrogate becomes U+FFFD.
[[nodiscard]] std::string toUtf8(std::u16string_view utf16);

[[nodiscard]] constexpr bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
[[nodiscard]] constexpr bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace utf
