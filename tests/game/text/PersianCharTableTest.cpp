// The letter table is typed in by hand; these checks rebuild it from the
// letters' base forms so that a slipped digit in one cell cannot hide.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "game/text/PersianChar.h"

namespace {

using Pair = std::pair<char16_t, char16_t>; // code point, isolated form F

// The four forms of these letters are consecutive code points in the order isolated, final,
// initial, medial, so F alone is enough to derive them. For U+0628 they are FE8F, FE90, FE91 and
// FE92.
const std::vector<Pair> kDual = {
    {0x0626, 0xFE89}, {0x0628, 0xFE8F}, {0x062A, 0xFE95}, {0x062B, 0xFE99}, {0x062C, 0xFE9D}, {0x062D, 0xFEA1},
    {0x062E, 0xFEA5}, {0x0633, 0xFEB1}, {0x0634, 0xFEB5}, {0x0635, 0xFEB9}, {0x0636, 0xFEBD}, {0x0637, 0xFEC1},
    {0x0638, 0xFEC5}, {0x0639, 0xFEC9}, {0x063A, 0xFECD}, {0x0641, 0xFED1}, {0x0642, 0xFED5}, {0x0643, 0xFED9},
    {0x0645, 0xFEE1}, {0x0646, 0xFEE5}, {0x0647, 0xFEE9}, {0x064A, 0xFEF1}, {0x0679, 0xFB66}, {0x067A, 0xFB5E},
    {0x067B, 0xFB52}, {0x067E, 0xFB56}, {0x067F, 0xFB62}, {0x0680, 0xFB5A}, {0x0683, 0xFB76}, {0x0684, 0xFB72},
    {0x0686, 0xFB7A}, {0x0687, 0xFB7E}, {0x06A4, 0xFB6A}, {0x06A6, 0xFB6E}, {0x06A9, 0xFB8E}, {0x06AD, 0xFBD3},
    {0x06AF, 0xFB92}, {0x06B1, 0xFB9A}, {0x06B3, 0xFB96}, {0x06BB, 0xFBA0}, {0x06BE, 0xFBAA}, {0x06C1, 0xFBA6},
    {0x06CC, 0xFBFC}, {0x06D0, 0xFBE4},
};

// Letters that join only to the letter before them. They have two forms, F isolated and F + 1
// final.
const std::vector<Pair> kRight = {
    {0x0624, 0xFE85}, {0x0629, 0xFE93}, {0x062F, 0xFEA9}, {0x0630, 0xFEAB}, {0x0631, 0xFEAD}, {0x0632, 0xFEAF},
    {0x0648, 0xFEED}, {0x0649, 0xFEEF}, {0x0671, 0xFB50}, {0x0688, 0xFB88}, {0x068C, 0xFB84}, {0x068D, 0xFB82},
    {0x068E, 0xFB86}, {0x0691, 0xFB8C}, {0x0698, 0xFB8A}, {0x06BA, 0xFB9E}, {0x06C0, 0xFBA4}, {0x06C5, 0xFBE0},
    {0x06C6, 0xFBD9}, {0x06C7, 0xFBD7}, {0x06C8, 0xFBDB}, {0x06C9, 0xFBE2}, {0x06CB, 0xFBDE}, {0x06D2, 0xFBAE},
};

using Row = persian_table::Row;

// Builds the rows the table should hold, keyed by code point, without reading the table itself.
// Diacritics and unused rows are absent and have tests of their own.
std::map<char16_t, Row> expectedRows() {
    std::map<char16_t, Row> rows;
    // Adding to a char16_t gives an int, and braces refuse to narrow it back, hence the casts.
    for (auto [c, f] : kDual) rows[c] = {c, 0x0881, f, static_cast<char16_t>(f + 1), static_cast<char16_t>(f + 2), static_cast<char16_t>(f + 3)};
    // Lam has four regular forms like the letters above but a kind of its own, because it can
    // merge with a following alef.
    rows[0x0644] = {0x0644, 0x0883, 0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0};
    for (auto [c, f] : kRight) {
        // Nothing joins on the far side, so the final form also fills the initial and medial
        // cells: U+062F has FEA9, then FEAA three times.
        const auto fin = static_cast<char16_t>(f + 1);
        rows[c] = {c, 0x0804, f, fin, fin, fin};
    }
    // For the alefs the last two cells hold the lam-alef ligature, isolated and joined, instead of
    // initial and medial forms.
    rows[0x0622] = {0x0622, 0x0806, 0xFE81, 0xFE82, 0xFEF5, 0xFEF6};
    rows[0x0623] = {0x0623, 0x0806, 0xFE83, 0xFE84, 0xFEF7, 0xFEF8};
    rows[0x0625] = {0x0625, 0x0806, 0xFE87, 0xFE88, 0xFEF9, 0xFEFA};
    rows[0x0627] = {0x0627, 0x0806, 0xFE8D, 0xFE8E, 0xFEFB, 0xFEFC};
    rows[0x0621] = {0x0621, 0x0007, 0xFE80, 0xFE80, 0xFE80, 0xFE80};
    rows[0x0640] = {0x0640, 0x0888, 0x0640, 0x0640, 0x0640, 0x0640};
    for (char16_t c = 0x0660; c <= 0x0669; ++c) rows[c] = {c, 0x000B, c, c, c, c};
    rows[0x066E] = {0x066E, 0x000E, 0x065E, 0x065E, 0x065E, 0x065E};
    rows[0x066F] = {0x066F, 0x000E, 0x065F, 0x065F, 0x065F, 0x065F};
    return rows;
}

TEST(PersianCharTable, HasOneRowPerCodePointInOrder) {
    ASSERT_EQ(PersianChar::allchar.size(), 178u);
    for (std::size_t i = 0; i < PersianChar::allchar.size(); ++i) {
        // Lookups use the code point minus 0x0621 as the index, so a missing or swapped row would
        // shift letters onto wrong forms. 178 rows from 0x0621 end at 0x06D2.
        EXPECT_EQ(PersianChar::allchar[i][0], static_cast<char16_t>(0x0621 + i)) << "row " << i;
    }
}

TEST(PersianCharTable, JoiningRowsMatchTheirBaseForms) {
    // The counts guard the lists in this test: a letter dropped from one of them would otherwise
    // just go unchecked here.
    ASSERT_EQ(kDual.size(), 44u);
    ASSERT_EQ(kRight.size(), 24u);
    for (const auto& [c, row] : expectedRows()) {
        EXPECT_EQ(PersianChar::allchar[c - 0x0621], row) << std::hex << "U+" << static_cast<unsigned>(c);
    }
}

TEST(PersianCharTable, DiacriticsHoldThemselvesInTheIsolatedCell) {
    for (char16_t c = 0x064B; c <= 0x0652; ++c) {
        const Row& row = PersianChar::allchar[c - 0x0621];
        // 0x064B to 0x064D carry one kind, 0x064E to 0x0652 another.
        EXPECT_EQ(row[1], c <= 0x064D ? 0x000C : 0x000A) << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(row[2], c);
    }
}

TEST(PersianCharTable, EveryOtherRowIsNotUsed) {
    auto rows = expectedRows();
    int notUsed = 0;
    for (const Row& row : PersianChar::allchar) {
        const char16_t c = row[0];
        if (rows.count(c) > 0 || (c >= 0x064B && c <= 0x0652)) continue;
        EXPECT_EQ(row[1], 0x000F) << std::hex << static_cast<unsigned>(c);
        ++notUsed;
    }
    // The 178 rows less the 87 expected ones and the 8 diacritics leave 83. The count shows that
    // the loop really visited them.
    EXPECT_EQ(notUsed, 83);
}

TEST(PersianCharTable, GetCaseAndGetShapeReadTheTable) {
    EXPECT_EQ(PersianChar::getCase(0x0628), 0x0881);
    EXPECT_EQ(PersianChar::getCase(0x0644), 0x0883);
    EXPECT_EQ(PersianChar::getCase(0x06D2), 0x0804);
    // 0x0620 and 0x06D3 lie just outside the two ends of the table. Outside it the case is 0,
    // which is also what the Persian digit 0x06F1 gets.
    EXPECT_EQ(PersianChar::getCase(0x0620), 0);
    EXPECT_EQ(PersianChar::getCase(0x06D3), 0);
    EXPECT_EQ(PersianChar::getCase(u'a'), 0);
    EXPECT_EQ(PersianChar::getCase(0x200C), 0);
    EXPECT_EQ(PersianChar::getCase(0x06F1), 0);
    EXPECT_EQ(PersianChar::getShape(0x0628, 0), 0xFE8F);
    // The shape index counts from the isolated form, so 3 reads the sixth cell of the row.
    EXPECT_EQ(PersianChar::getShape(0x0628, 3), 0xFE92);
    EXPECT_EQ(PersianChar::getShape(0x0627, 2), 0xFEFB);
}

} // namespace
