#include "game/text/PersianChar.h"

#include <cassert>
#include <cstddef>

#include "game/text/Utf8.h"

namespace {

constexpr char16_t kSpace = u' ';

[[nodiscard]] constexpr int kindOf(int charCase) { return charCase & 0xF; }

// Form of a joining letter from whether its neighbours connect to it.
[[nodiscard]] constexpr int joinedForm(bool prevConnects, bool nextConnects) {
    if (prevConnects) return nextConnects ? 3 : 1;
    return nextConnects ? 2 : 0;
}

[[nodiscard]] constexpr const persian_table::Row& rowOf(char16_t ch) {
    return persian_table::kAllChar[static_cast<std::size_t>(ch - persian_table::kFirst)];
}

// ---- display order ----------------------------------------------------------
//
// The renderer draws left to right, so the logical text is reversed, except for
// what a reader expects to read left to right inside a right-to-left line:
//  * every run of number characters, and Persian (U+06F0–U+06F9) and
//    Arabic-Indic (U+0660–U+0669) digits along with the ASCII ones, so that
//    ۱۲۵ reads ۱۲۵ and not ۵۲۱;
//  * a run of Latin letters and digits, together with the spaces, number
//    characters, commas and colons between two of them, so that a Latin word,
//    a name, 1,000 or 12:30 stay readable; the run as a whole takes its place
//    in the right-to-left line;
// and a diacritic stays after its base letter, so that a renderer that draws a
// mark over the glyph before it puts it on the right letter. A surrogate pair
// stays in order. Paired brackets and quotes that are reversed are mirrored:
// the opening one ends up on the right, where a right-to-left reader expects it.

[[nodiscard]] constexpr bool isDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= 0x06F0 && c <= 0x06F9) || (c >= 0x0660 && c <= 0x0669);
}

[[nodiscard]] constexpr bool isLatinLetter(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return true;
    if (c >= 0x00C0 && c <= 0x024F) return c != 0x00D7 && c != 0x00F7; // Latin-1 letters and Latin Extended-A/B
    if (c >= 0x0300 && c <= 0x036F) return true;                        // their combining accents
    return c >= 0x1E00 && c <= 0x1EFF;                                  // Latin Extended Additional
}

// Starts, ends and holds together a left-to-right run.
[[nodiscard]] constexpr bool isStrongLtr(char16_t c) { return isLatinLetter(c) || isDigit(c); }

// Kept in order wherever it stands, as a number run is.
[[nodiscard]] bool isNumberLike(char16_t c) { return isDigit(c) || PersianChar::isNumber(c); }

// Joins a left-to-right run only between two of its strong characters.
[[nodiscard]] constexpr bool isRunGap(char16_t c) { return c == u' ' || c == u',' || c == u':'; }

// Tashkeel, tanween, maddah, hamza above and below, superscript alef.
[[nodiscard]] constexpr bool isDiacritic(char16_t c) { return (c >= 0x064B && c <= 0x0655) || c == 0x0670; }

[[nodiscard]] constexpr char16_t mirrored(char16_t c) {
    switch (c) {
    case u'(': return u')';
    case u')': return u'(';
    case u'[': return u']';
    case u']': return u'[';
    case u'{': return u'}';
    case u'}': return u'{';
    case u'<': return u'>';
    case u'>': return u'<';
    case 0x00AB: return 0x00BB;
    case 0x00BB: return 0x00AB;
    case 0x2039: return 0x203A;
    case 0x203A: return 0x2039;
    default: return c;
    }
}

// Start of the left-to-right segment that ends just before `end` (whose last
// character is number-like or a strong left-to-right one).
[[nodiscard]] std::size_t segmentStart(std::u16string_view r, std::size_t end) {
    std::size_t k = end;
    bool hasStrong = false;
    while (k > 0) {
        const char16_t c = r[k - 1];
        if (isStrongLtr(c)) {
            hasStrong = true;
            --k;
            continue;
        }
        if (isNumberLike(c)) {
            --k;
            continue;
        }
        if (!hasStrong || !isRunGap(c)) break;
        // A gap belongs to the run only when a strong character closes it on the left.
        std::size_t j = k - 1;
        while (j > 0 && !isStrongLtr(r[j - 1]) && (isRunGap(r[j - 1]) || isNumberLike(r[j - 1]))) --j;
        if (j == 0 || !isStrongLtr(r[j - 1])) break;
        k = j;
    }
    return k;
}

// Writes r in display order to out (room for r.size()).
void toDisplayOrder(std::u16string_view r, char16_t* out) {
    char16_t* o = out;
    std::size_t i = r.size();
    while (i > 0) {
        const char16_t c = r[i - 1];
        // Most of a line: presentation forms and spaces, which are simply reversed.
        // (A space that belongs to a left-to-right run was taken with the run.)
        if (c >= 0xE000 || c == u' ') {
            *o++ = c;
            --i;
            continue;
        }
        if (isStrongLtr(c) || isNumberLike(c)) {
            const std::size_t start = segmentStart(r, i);
            for (std::size_t k = start; k < i; ++k) *o++ = r[k];
            i = start;
            continue;
        }
        if (isDiacritic(c)) {
            std::size_t marks = i - 1;
            while (marks > 0 && isDiacritic(r[marks - 1])) --marks;
            std::size_t base = marks;
            if (base > 0) {
                --base;
                if (base > 0 && utf::isLowSurrogate(r[base]) && utf::isHighSurrogate(r[base - 1])) {
                    --base;
                    *o++ = r[base];
                    *o++ = r[base + 1];
                } else {
                    *o++ = mirrored(r[base]);
                }
            }
            for (std::size_t k = marks; k < i; ++k) *o++ = r[k];
            i = base;
            continue;
        }
        if (utf::isLowSurrogate(c) && i >= 2 && utf::isHighSurrogate(r[i - 2])) {
            *o++ = r[i - 2];
            *o++ = c;
            i -= 2;
            continue;
        }
        *o++ = mirrored(c);
        --i;
    }
}

// ---- shaping ------------------------------------------------------------------

[[nodiscard]] inline int caseOf(char16_t c) {
    const unsigned idx = static_cast<unsigned>(c) - persian_table::kFirst;
    return idx < persian_table::kRows ? persian_table::kAllChar[idx][1] : 0;
}

// Shapes `str` in logical order into `out` (room for str.size()); returns the
// length written. The text is read as if padded with one space on each side.
template <bool CommaAsAscii>
std::size_t reshapeInto(std::u16string_view str, char16_t* out) {
    const std::size_t n = str.size();
    const char16_t* s = str.data();
    char16_t* o = out;
    // The letter a diacritic sits on, so that the letter after the diacritic
    // joins to it as if the diacritic were not there. Only its class matters.
    int rememberedCase = 0;
    const auto caseAt = [&](std::size_t k) { return k < n ? caseOf(s[k]) : 0; };
    // Classes of the characters before, at and after i, carried from step to step.
    int before = 0;
    int curCase = caseAt(0);
    int afterCase = caseAt(1);
    std::size_t i = 0;
    while (i < n) {
        const char16_t cur = s[i];
        const int prevCase = before == PersianChar::TASHKEEL ? rememberedCase : before;
        const bool prevConnects = (prevCase & PersianChar::LEFT_CHAR_MASK) != 0;
        std::size_t advance = 1;

        switch (kindOf(curCase)) {
        case PersianChar::NOTARABIC_CHAR:
        case PersianChar::NOTUSED_CHAR:
            *o++ = CommaAsAscii && cur == 0x060C ? u',' : cur;
            break;
        case PersianChar::RIGHT_LEFT_CHAR_LAM:
            if (kindOf(afterCase) == PersianChar::RIGHT_NOLEFT_CHAR_ALEF) {
                *o++ = rowOf(s[i + 1])[prevConnects ? 5 : 4];
                advance = 2; // the alef is part of the ligature
                break;
            }
            [[fallthrough]];
        case PersianChar::RIGHT_LEFT_CHAR: {
            // One diacritic between two letters does not break their joining.
            const int nextCase = afterCase == PersianChar::TASHKEEL ? caseAt(i + 2) : afterCase;
            const bool nextConnects = (nextCase & PersianChar::RIGHT_NOLEFT_CHAR_MASK) != 0;
            *o++ = rowOf(cur)[2 + joinedForm(prevConnects, nextConnects)];
            break;
        }
        case PersianChar::RIGHT_NOLEFT_CHAR:
        case PersianChar::RIGHT_NOLEFT_CHAR_ALEF:
            *o++ = rowOf(cur)[prevConnects ? 3 : 2];
            break;
        case PersianChar::TASHKEEL:
        case PersianChar::TANWEEN:
            *o++ = rowOf(cur)[2];
            rememberedCase = prevCase;
            break;
        default:
            *o++ = rowOf(cur)[2];
            break;
        }
        if (advance == 1) {
            before = curCase;
            curCase = afterCase;
            afterCase = caseAt(i + 2);
        } else {
            before = afterCase;
            curCase = caseAt(i + 2);
            afterCase = caseAt(i + 3);
        }
        i += advance;
    }
    return static_cast<std::size_t>(o - out);
}

template <bool CommaAsAscii>
std::u16string reshaped(std::u16string_view str) {
    std::u16string out(str.size(), u'\0');
    out.resize(reshapeInto<CommaAsAscii>(str, out.data()));
    return out;
}

} // namespace

int PersianChar::getCase(char16_t ch) { return caseOf(ch); }

char16_t PersianChar::getShape(char16_t ch, int which_shape) {
    assert(ch >= persian_table::kFirst && ch <= persian_table::kLast && which_shape >= 0 && which_shape <= 3);
    if (ch < persian_table::kFirst || ch > persian_table::kLast || which_shape < 0 || which_shape > 3) return ch;
    return rowOf(ch)[static_cast<std::size_t>(2 + which_shape)];
}

bool PersianChar::isNumber(char16_t ch) {
    switch (ch) {
    case u'#':
    case u'$':
    case u'%':
    case u'*':
    case u'+':
    case u'-':
    case u'.':
    case u'/':
        return true;
    default:
        return ch >= u'0' && ch <= u'9';
    }
}

std::u16string PersianChar::reshape(std::u16string_view Str) const { return reshaped<false>(Str); }

std::u16string PersianChar::reshape_browser(std::u16string_view Str) const { return reshaped<true>(Str); }

std::u16string PersianChar::DisplayPersianText(std::u16string_view str) const {
    if (str.empty()) return {};
    // One pass to shape into a scratch buffer kept across calls, one to reorder.
    thread_local std::u16string scratch;
    if (scratch.size() < str.size()) scratch.resize(str.size());
    const std::size_t len = reshapeInto<false>(str, scratch.data());
    std::u16string out(len, u'\0');
    toDisplayOrder(std::u16string_view(scratch.data(), len), out.data());
    return out;
}

std::u16string PersianChar::reshape_reverse(std::u16string_view Str) const {
    // Display order: a character's logical predecessor stands on its right (higher
    // index) and its successor on its left. Padded with one space in front and
    // three behind, so that looking two places past a diacritic stays inside.
    const std::size_t n = Str.size();
    const auto at = [&](std::size_t k) -> char16_t { return (k == 0 || k > n) ? kSpace : Str[k - 1]; };
    std::u16string out;
    out.reserve(n);
    std::size_t i = 0;
    while (i < n) {
        const char16_t cur = Str[i];
        // A diacritic between two letters is looked past, one on each side.
        std::size_t prevAt = i + 2;
        if (getCase(at(prevAt)) == TASHKEEL) ++prevAt;
        const int prevCase = getCase(at(prevAt));
        char16_t next = at(i);
        if (getCase(next) == TASHKEEL) next = i >= 1 ? at(i - 1) : kSpace;
        const int nextCase = getCase(next);
        const bool prevConnects = (prevCase & LEFT_CHAR_MASK) != 0;
        const bool nextConnects = (nextCase & RIGHT_NOLEFT_CHAR_MASK) != 0;

        switch (kindOf(getCase(cur))) {
        case NOTARABIC_CHAR:
        case NOTUSED_CHAR:
            out.push_back(cur);
            break;
        case RIGHT_NOLEFT_CHAR_ALEF:
            // The pair is met alef first. Only a lam right beside the alef makes
            // the ligature, as in logical order, so that skipping the lam never
            // skips anything else.
            if (kindOf(getCase(at(i + 2))) == RIGHT_LEFT_CHAR_LAM) {
                std::size_t beforeLam = i + 3;
                if (getCase(at(beforeLam)) == TASHKEEL) ++beforeLam;
                const bool lamPrevConnects = (getCase(at(beforeLam)) & LEFT_CHAR_MASK) != 0;
                out.push_back(rowOf(cur)[lamPrevConnects ? 5 : 4]);
                i += 2;
                continue;
            }
            out.push_back(rowOf(cur)[prevConnects ? 3 : 2]);
            break;
        case RIGHT_NOLEFT_CHAR:
            out.push_back(rowOf(cur)[prevConnects ? 3 : 2]);
            break;
        case RIGHT_LEFT_CHAR:
        case RIGHT_LEFT_CHAR_LAM:
            out.push_back(rowOf(cur)[2 + joinedForm(prevConnects, nextConnects)]);
            break;
        default:
            out.push_back(rowOf(cur)[2]);
            break;
        }
        ++i;
    }
    return out;
}
