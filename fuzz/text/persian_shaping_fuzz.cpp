// DisplayPersianText and reshape_reverse over any 16-bit text: no crash, no
// read out of bounds, no character lost or made up; the only change in length
// is one per lam–alef ligature.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/text/PersianChar.h"
#include "game/text/Utf8.h"

namespace {

// Characters that exercise every branch: anything not a table letter is drawn from here.
constexpr char16_t kOthers[] = {
    u' ', u' ', u' ', u'a', u'Z', u'0', u'9', u'#', u'$', u'%', u'*', u'+', u'-', u'.', u'/', u',', u':', u'!',
    u'(', u')', u'[', u']', u'{', u'}', u'<', u'>', 0x00AB, 0x00BB, 0x2039, 0x203A, 0x00E9, 0x0301, 0x200C, 0x200C,
    0x060C, 0x061F, 0x06F0, 0x06F5, 0x06F9, 0x0660, 0x0669, 0x0654, 0x0670, 0xFEFB, 0xD83D, 0xDE00, 0xD800, 0xDFFF,
    u'\n', 0x0000, 0xFFFF, 0x0620, 0x06D3,
};

bool isAlef(char16_t c) { return c == 0x0622 || c == 0x0623 || c == 0x0625 || c == 0x0627; }

char16_t unmirrored(char16_t c) {
    switch (c) {
    case u')': return u'(';
    case u']': return u'[';
    case u'}': return u'{';
    case u'>': return u'<';
    case 0x00BB: return 0x00AB;
    case 0x203A: return 0x2039;
    default: return c;
    }
}

std::u16string decode(const uint8_t* data, std::size_t size) {
    std::u16string s;
    if (size == 0) return s;
    if ((data[0] & 1) != 0) {
        // Raw little-endian code units.
        for (std::size_t i = 1; i + 1 < size; i += 2) s.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    } else {
        // One byte a character: the table's letters, or something from kOthers.
        constexpr std::size_t kLetters = 178;
        for (std::size_t i = 1; i < size; ++i) {
            const std::size_t b = data[i];
            s.push_back(b < kLetters ? static_cast<char16_t>(0x0621 + b) : kOthers[(b - kLetters) % std::size(kOthers)]);
        }
    }
    return s;
}

void check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::u16string s = decode(data, size);
    const PersianChar shaper;

    std::size_t logicalPairs = 0;
    std::size_t displayPairs = 0;
    for (std::size_t j = 0; j + 1 < s.size(); ++j) {
        if (s[j] == 0x0644 && isAlef(s[j + 1])) ++logicalPairs;
        if (isAlef(s[j]) && s[j + 1] == 0x0644) ++displayPairs;
    }

    const std::u16string shaped = shaper.reshape(s);
    const std::u16string display = shaper.DisplayPersianText(s);
    check(shaped.size() == s.size() - logicalPairs);
    check(display.size() == shaped.size());
    // Display order only moves characters (and mirrors the brackets it reverses).
    std::u16string a = shaped;
    std::u16string b = display;
    std::transform(a.begin(), a.end(), a.begin(), unmirrored);
    std::transform(b.begin(), b.end(), b.begin(), unmirrored);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    check(a == b);

    const std::u16string reverse = shaper.reshape_reverse(s);
    check(reverse.size() == s.size() - displayPairs);

    (void)utf::toUtf8(display);
    return 0;
}
