/*
 * Checks a set of 31 flags, numbered 0 to 30, that converts to and from a non-negative int, with
 * flag n worth 2 to the power n. The tests go from the empty set through conversion and indexed
 * writes to bad indexes, then try the two static helpers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "game/text/BitwiseFlag.h"

namespace {

TEST(BitwiseFlag, StartsWithEveryFlagClear) {
    const BitwiseFlag f;
    EXPECT_EQ(f.ToInt(), 0);
    // The text lists the flags from 30 down to 0, then an equals sign and the int.
    EXPECT_EQ(f.ToString(), std::string(31, '0') + "=0");
}

TEST(BitwiseFlag, FromIntAndToIntRoundTrip) {
    for (int v : {0, 1, 5, 6, 1 << 20, 0x2AAAAAAA, INT_MAX}) {
        EXPECT_EQ(BitwiseFlag::FromInt(v).ToInt(), v) << v;
    }
}

TEST(BitwiseFlag, FromIntFiveSetsFlagsZeroAndTwo) {
    const BitwiseFlag f = BitwiseFlag::FromInt(5);
    EXPECT_TRUE(f[0]);
    EXPECT_FALSE(f[1]);
    EXPECT_TRUE(f[2]);
    EXPECT_EQ(f.ToString(), std::string(28, '0') + "101=5");
}

TEST(BitwiseFlag, NegativeValueSetsNoFlag) {
    for (int v : {-1, -5, INT_MIN}) EXPECT_EQ(BitwiseFlag::FromInt(v).ToInt(), 0) << v;
}

TEST(BitwiseFlag, SettingThroughTheIndexerChangesTheInt) {
    BitwiseFlag f;
    f[30] = true;
    f[3] = true;
    EXPECT_EQ(f.ToInt(), (1 << 30) + 8);
    EXPECT_EQ(f.ToString().front(), '1');
    f.ResetAll();
    EXPECT_EQ(f.ToInt(), 0);
}

TEST(BitwiseFlag, IndexOutsideZeroTo30Throws) {
    BitwiseFlag f;
    // The const reference selects the read-only indexer, so both overloads are checked for the
    // exception.
    const BitwiseFlag& cf = f;
    for (int index : {31, -1, 100, INT_MIN}) {
        try {
            f[index] = true;
            ADD_FAILURE() << "no exception for " << index;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), std::to_string(index) + "is out of range");
        }
        EXPECT_THROW((void)cf[index], std::out_of_range);
    }
    EXPECT_EQ(f.ToInt(), 0);
}

TEST(BitwiseFlag, PowTwo) {
    EXPECT_EQ(BitwiseFlag::PowTwo(-3), 1);
    EXPECT_EQ(BitwiseFlag::PowTwo(0), 1);
    EXPECT_EQ(BitwiseFlag::PowTwo(1), 2);
    EXPECT_EQ(BitwiseFlag::PowTwo(30), 1 << 30);
    // The result behaves like doubling in 32 bits: 31 doublings reach the sign bit, and one more
    // leaves 0.
    EXPECT_EQ(BitwiseFlag::PowTwo(31), INT_MIN);
    EXPECT_EQ(BitwiseFlag::PowTwo(40), 0);
}

TEST(BitwiseFlag, MessageThrowsItsText) {
    try {
        BitwiseFlag::Message("disabled systems mask is broken");
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "disabled systems mask is broken");
    }
}

} // namespace
