#pragma once
// What the back-end accepts as text from a client, and how such text is put
// into a log line.
#include <cstddef>
#include <string>
#include <string_view>

namespace server {

// Well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF) with no NUL: one store would cut the text at a NUL, another would
// refuse the bytes, and neither may decide what an id means.
[[nodiscard]] bool isCleanText(std::string_view s);
// Code points of a text that passed isCleanText.
[[nodiscard]] std::size_t charCount(std::string_view s);
// Empty when `value` is clean text of minChars..maxChars characters; otherwise
// the reason, naming `field`.
[[nodiscard]] std::string checkText(std::string_view field, std::string_view value, std::size_t minChars, std::size_t maxChars);
// Printable ASCII is kept; a blank, a quote, a backslash, a control byte and
// every byte past ASCII become \xHH, so a client's text cannot end a log line
// or pass for another field.
[[nodiscard]] std::string escapeForLog(std::string_view s, std::size_t maxBytes = 512);

} // namespace server
