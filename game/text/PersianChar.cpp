#include "game/text/PersianChar.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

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
// what a reader expects to read left to right inside a right-to-left line: a
// left-to-right run, which keeps its own order and takes its place in the line
// as a whole. A run starts at a Latin letter, a digit (ASCII, Persian or
// Arabic-Indic, so that ۱۲۵ reads ۱۲۵ and not ۵۲۱) or a number character, and
// holds together
//  * number characters (signs, the minus sign U+2212 too, and the percent
//    signs) and the Arabic decimal and thousands separators, so that ۳٫۱۴,
//    ۱٬۲۵۰, 12.50, −6, -5% and ۵٪ stay whole: a sign that left its digits
//    would read as the other sign's place, "6-";
//  * a comma or a colon between two digits (1,000, 12:30);
//  * once a Latin letter is in it, whatever spaces and punctuation stand between
//    it and the next Latin letter or digit, so that a name, ali@test.com,
//    don't or my_file.txt stays readable.
// Two numbers, or a number and a Latin word after it, with only a space between
// them are two runs, in right-to-left order, as the sentence reads them.
//
// A mark stays after its base in display order: the renderer places every mark
// over the glyph before it. A surrogate pair stays in order. Paired brackets and
// quotes that are reversed are mirrored: the opening one ends up on the right,
// where a right-to-left reader expects it.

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

// Kept in order with the digits next to it.
[[nodiscard]] constexpr bool isNumberPunct(char16_t c) {
    switch (c) {
    case u'#':
    case u'$':
    case u'%':
    case u'*':
    case u'+':
    case u'-':
    case u'.':
    case u'/':
    case 0x00B1: // plus-minus sign
    case 0x066A: // Arabic percent sign
    case 0x066B: // Arabic decimal separator
    case 0x066C: // Arabic thousands separator
    case 0x2030: // per mille sign
    case 0x2212: // minus sign: written by hand as often as the hyphen-minus
        return true;
    default:
        return false;
    }
}

[[nodiscard]] constexpr bool isNumberLike(char16_t c) { return isDigit(c) || isNumberPunct(c); }

// Spaces and punctuation that a Latin run goes through. Brackets are left out:
// one that closes outside the run would be mirrored against its partner inside.
[[nodiscard]] constexpr bool isRunNeutral(char16_t c) {
    if (c >= 0x20 && c <= 0x7E) {
        switch (c) {
        case u'(':
        case u')':
        case u'[':
        case u']':
        case u'{':
        case u'}':
        case u'<':
        case u'>':
            return false;
        default:
            return !isStrongLtr(c);
        }
    }
    return c == 0x00A0 || c == 0x00B7 || (c >= 0x2010 && c <= 0x2027);
}

// Tashkeel, tanween, maddah, hamza above and below and the other combining
// marks of the block, the superscript alef and the Quranic marks: one bit per
// code point of U+0600–U+06FF.
struct MarkBits final {
    std::array<std::uint64_t, 4> words{};
    constexpr MarkBits() {
        const auto set = [&](unsigned c) { words[(c - 0x0600) >> 6] |= std::uint64_t{1} << (c & 63u); };
        for (unsigned c = 0x0610; c <= 0x061A; ++c) set(c);
        for (unsigned c = 0x064B; c <= 0x065F; ++c) set(c);
        set(0x0670);
        for (unsigned c = 0x06D6; c <= 0x06ED; ++c) {
            if (c != 0x06DD && c != 0x06DE && c != 0x06E5 && c != 0x06E6 && c != 0x06E9) set(c);
        }
    }
};
inline constexpr MarkBits kMarkBits{};

[[nodiscard]] constexpr bool isMark(char16_t c) {
    const unsigned k = static_cast<unsigned>(c) - 0x0600u;
    return k < 0x100u && ((kMarkBits.words[k >> 6] >> (k & 63u)) & 1u) != 0;
}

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

// End of the left-to-right run that starts at `i` (a strong or number-like character).
[[nodiscard]] std::size_t runEnd(std::u16string_view r, std::size_t i) {
    const std::size_t n = r.size();
    bool hasLatin = false;
    std::size_t k = i;
    while (k < n) {
        const char16_t c = r[k];
        if (isStrongLtr(c)) {
            hasLatin = hasLatin || isLatinLetter(c);
            ++k;
            continue;
        }
        // A stretch of punctuation: it belongs to the run when a strong character closes it.
        std::size_t m = k;
        bool neutral = false;
        while (m < n && (isNumberPunct(r[m]) || isRunNeutral(r[m]))) {
            neutral = neutral || !isNumberPunct(r[m]);
            ++m;
        }
        if (m < n && m > k && isStrongLtr(r[m])) {
            const bool separator = m == k + 1 && (c == u',' || c == u':') && k > i && isDigit(r[k - 1]) && isDigit(r[m]);
            if (!neutral || hasLatin || separator) {
                k = m;
                continue;
            }
        }
        // Number characters right after the run stay with it (12%, 3.).
        while (k < n && isNumberPunct(r[k])) ++k;
        break;
    }
    return k;
}

// Writes r in display order to out (room for r.size()). The character just
// past r must be readable and not a mark. Without HasMarks, r holds no mark:
// most lines, which then skip the look for one after each character.
template <bool HasMarks>
void toDisplayOrder(std::u16string_view r, char16_t* out) {
    const std::size_t n = r.size();
    char16_t* o = out + n; // filled from the end: logical order runs right to left
    std::size_t i = 0;
    while (i < n) {
        const char16_t c = r[i];
        // Most of a line: presentation forms and spaces without marks, simply reversed.
        if ((c >= 0xE000 || c == u' ') && (!HasMarks || !isMark(r.data()[i + 1]))) {
            *--o = c;
            ++i;
            continue;
        }
        if (isStrongLtr(c) || isNumberLike(c)) {
            const std::size_t end = runEnd(r, i);
            o -= end - i;
            for (std::size_t k = i; k < end; ++k) o[k - i] = r[k];
            i = end;
            continue;
        }
        // A character with the marks on it, or a surrogate pair, moves as a unit.
        std::size_t end = i + 1;
        if (utf::isHighSurrogate(c) && end < n && utf::isLowSurrogate(r[end])) ++end;
        if constexpr (HasMarks) {
            while (end < n && isMark(r[end])) ++end;
        }
        if (end == i + 1) {
            *--o = mirrored(c);
            ++i;
            continue;
        }
        o -= end - i;
        o[0] = end - i >= 2 && utf::isHighSurrogate(c) ? c : mirrored(c);
        for (std::size_t k = i + 1; k < end; ++k) o[k - i] = r[k];
        i = end;
    }
    assert(o == out);
}

// ---- shaping ------------------------------------------------------------------

[[nodiscard]] constexpr int caseOf(char16_t c) {
    const unsigned idx = static_cast<unsigned>(c) - persian_table::kFirst;
    return idx < persian_table::kRows ? persian_table::kAllChar[idx][1] : 0;
}

// What the shaping pass needs of one code point of U+0600–U+06FF, worked out
// once from the letter table: its four output forms, indexed by whether the
// characters before and after it connect, and its joining bits. One lookup per
// character then replaces the branches on its kind.
struct Glyph final {
    std::array<char16_t, 4> form{}; // [prevConnects * 2 + nextConnects]
    std::array<char16_t, 2> lamAlef{}; // an alef's ligature with the lam before it: alone, joined
    std::uint8_t flags = 0;
};

// The next letter sees this one as connecting to it.
constexpr std::uint8_t kJoinsNext = 1;
// A letter before this one connects to it.
constexpr std::uint8_t kJoinsPrev = 2;
// A mark: transparent to joining.
constexpr std::uint8_t kTransparent = 4;
// Its output is a mark, which display order must know.
constexpr std::uint8_t kGivesMark = 8;
constexpr std::uint8_t kLam = 16;
constexpr std::uint8_t kAlef = 32;

[[nodiscard]] constexpr Glyph glyphOf(char16_t c) {
    Glyph g;
    const int charCase = caseOf(c);
    const auto row = [&](std::size_t cell) { return rowOf(c)[cell]; };
    g.form = {c, c, c, c};
    switch (kindOf(charCase)) {
    case PersianChar::NOTARABIC_CHAR:
    case PersianChar::NOTUSED_CHAR:
        if (isMark(c)) g.flags |= kTransparent | kGivesMark;
        break;
    case PersianChar::TASHKEEL:
    case PersianChar::TANWEEN:
        g.flags |= kTransparent | kGivesMark; // the table holds each diacritic as itself
        break;
    case PersianChar::RIGHT_LEFT_CHAR_LAM:
        g.flags |= kLam;
        [[fallthrough]];
    case PersianChar::RIGHT_LEFT_CHAR:
        for (int p = 0; p < 2; ++p) {
            for (int n = 0; n < 2; ++n) g.form[static_cast<std::size_t>(p * 2 + n)] = row(static_cast<std::size_t>(2 + joinedForm(p != 0, n != 0)));
        }
        break;
    case PersianChar::RIGHT_NOLEFT_CHAR_ALEF:
        g.flags |= kAlef;
        g.lamAlef = {row(4), row(5)};
        [[fallthrough]];
    case PersianChar::RIGHT_NOLEFT_CHAR:
        g.form = {row(2), row(2), row(3), row(3)};
        break;
    default:
        g.form = {row(2), row(2), row(2), row(2)};
        if (isMark(row(2))) g.flags |= kGivesMark; // U+066E and U+066F
        break;
    }
    if ((g.flags & kTransparent) == 0) {
        if ((charCase & PersianChar::LEFT_CHAR_MASK) != 0) g.flags |= kJoinsNext;
        if ((charCase & PersianChar::RIGHT_NOLEFT_CHAR_MASK) != 0) g.flags |= kJoinsPrev;
    }
    return g;
}

// The block, then one entry for every character outside it, which is written as
// it is (its forms are 0, meaning "the character itself") and joins with nothing.
constexpr unsigned kOutside = 0x100;

struct GlyphTable final {
    std::array<Glyph, kOutside + 1> glyphs{};
    constexpr GlyphTable() {
        for (unsigned k = 0; k < kOutside; ++k) glyphs[k] = glyphOf(static_cast<char16_t>(0x0600 + k));
    }
};
inline constexpr GlyphTable kGlyphs{};

// Without a branch: most lines mix the block with spaces and Latin, unpredictably.
[[nodiscard]] inline const Glyph& glyphAt(char16_t c) {
    const unsigned k = static_cast<unsigned>(c) - 0x0600u;
    return kGlyphs.glyphs[k < kOutside ? k : kOutside];
}

// Shapes `str` in logical order into `out` (room for str.size()); returns the
// length written. The text is read as if padded with one space on each side.
// Marks are transparent to joining, however many stand together: a letter
// joins across them to the letter on the other side.
template <bool CommaAsAscii>
std::size_t reshapeInto(std::u16string_view str, char16_t* out, bool* sawMark = nullptr) {
    const std::size_t n = str.size();
    const char16_t* s = str.data();
    const auto flagsAt = [&](std::size_t k) -> std::uint8_t { return k < n ? glyphAt(s[k]).flags : 0; };
    char16_t* o = out;
    bool prevConnects = false; // the last character that was not a mark connects to the next
    std::uint8_t marks = 0;
    std::uint8_t nextFlags = flagsAt(0);
    std::size_t i = 0;
    while (i < n) {
        const char16_t cur = s[i];
        const Glyph& g = glyphAt(cur);
        const std::uint8_t flags = nextFlags;
        nextFlags = flagsAt(i + 1);
        if ((flags & kLam) != 0 && (nextFlags & kAlef) != 0) {
            const Glyph& alef = glyphAt(s[i + 1]);
            *o++ = alef.lamAlef[prevConnects ? 1 : 0];
            prevConnects = (alef.flags & kJoinsNext) != 0;
            i += 2; // the alef is part of the ligature
            nextFlags = flagsAt(i);
            continue;
        }
        // The letter this one joins with on its left, past any marks. Only the
        // dual-joining letters' forms depend on it: the others repeat theirs.
        std::uint8_t joinsWith = nextFlags;
        if ((joinsWith & kTransparent) != 0) {
            std::size_t j = i + 2;
            while (j < n && (glyphAt(s[j]).flags & kTransparent) != 0) ++j;
            joinsWith = flagsAt(j);
        }
        const char16_t form = g.form[(prevConnects ? 2u : 0u) + ((joinsWith & kJoinsPrev) != 0 ? 1u : 0u)];
        const char16_t shaped = form == 0 ? cur : form;
        *o++ = CommaAsAscii && shaped == 0x060C ? u',' : shaped;
        marks |= flags;
        prevConnects = (flags & kTransparent) != 0 ? prevConnects : (flags & kJoinsNext) != 0;
        ++i;
    }
    if (sawMark != nullptr) *sawMark = (marks & kGivesMark) != 0;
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
    if (scratch.size() < str.size() + 1) scratch.resize(str.size() + 1);
    bool marks = false;
    const std::size_t len = reshapeInto<false>(str, scratch.data(), &marks);
    scratch[len] = u'\0'; // ends the look-ahead for marks
    std::u16string out(len, u'\0');
    if (marks) {
        toDisplayOrder<true>(std::u16string_view(scratch.data(), len), out.data());
    } else {
        toDisplayOrder<false>(std::u16string_view(scratch.data(), len), out.data());
    }
    return out;
}

std::u16string PersianChar::reshape_reverse(std::u16string_view Str) const {
    // Display order: a character's logical predecessor stands on its right (higher
    // index) and its successor on its left. Marks are looked past on both sides,
    // as in logical order.
    const std::size_t n = Str.size();
    const auto at = [&](std::size_t k) -> char16_t { return k < n ? Str[k] : kSpace; };
    // The nearest character that is not a mark on the right of k (exclusive) / on its left.
    const auto rightOf = [&](std::size_t k) {
        std::size_t j = k + 1;
        while (j < n && isMark(Str[j])) ++j;
        return j;
    };
    const auto leftCase = [&](std::size_t k) {
        std::size_t j = k;
        while (j > 0 && isMark(Str[j - 1])) --j;
        return j > 0 ? getCase(Str[j - 1]) : 0;
    };
    std::u16string out;
    out.reserve(n);
    std::size_t i = 0;
    while (i < n) {
        const char16_t cur = Str[i];
        const std::size_t prevAt = rightOf(i);
        const bool prevConnects = (getCase(at(prevAt)) & LEFT_CHAR_MASK) != 0;
        const bool nextConnects = (leftCase(i) & RIGHT_NOLEFT_CHAR_MASK) != 0;

        switch (isMark(cur) ? -1 : kindOf(getCase(cur))) {
        case -1:
        case NOTARABIC_CHAR:
        case NOTUSED_CHAR:
            out.push_back(cur);
            break;
        case RIGHT_NOLEFT_CHAR_ALEF:
            // The pair is met alef first. Only a lam right beside the alef makes
            // the ligature, as in logical order, so that skipping the lam never
            // skips anything else.
            if (kindOf(getCase(at(i + 1))) == RIGHT_LEFT_CHAR_LAM) {
                const bool lamPrevConnects = (getCase(at(rightOf(i + 1))) & LEFT_CHAR_MASK) != 0;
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
