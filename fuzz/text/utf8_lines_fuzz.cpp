// UTF-8 decoding and the line breaker over any bytes: no crash; decoding is
// stable after one round trip; every broken line fits and no visible character
// is lost.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/text/MathHelper.h"
#include "game/text/Utf8.h"

namespace {

// Aborts instead of using assert, so a broken rule stops the run even when NDEBUG is defined.
void check(bool ok) {
    if (!ok) std::abort();
}

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x00A0 || c == u'\n'; }

// Blanks are not counted, so the breaker may drop or replace them at a break without failing the
// comparison.
std::size_t visible(std::u16string_view s) {
    std::size_t n = 0;
    for (char16_t c : s) n += isBlank(c) ? 0 : 1;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte only picks the length, from 1 to 24: 23 gives 24, while 24 wraps round to 1.
    const int lineLength = 1 + data[0] % 24;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::u16string text = utf::toUtf16(bytes);
    check(text.size() <= bytes.size());
    const std::string again = utf::toUtf8(text);
    check(utf::toUtf16(again) == text);

    // Starts at -1 so that a count the breaker never sets fails the next check.
    int count = -1;
    const std::u16string lines = MathHelper::BreakIntoLines(text, lineLength, count);
    check(count >= 0);
    check(visible(lines) == visible(text));
    int seen = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != u'\n') continue;
        check(i - start <= static_cast<std::size_t>(lineLength));
        start = i + 1;
        ++seen;
    }
    // Holds only if the output is empty or ends in a newline, so no unterminated tail escapes the
    // length check.
    check(start == lines.size() && seen == count);

    (void)MathHelper::ConvertUnicodeNameToAsciiName(bytes);
    return 0;
}
