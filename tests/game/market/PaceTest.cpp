// The customers' pace by day: the gentle first days, then the plain values,
// and a damaged file that names its field.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/market/Market_Pace.h"
#include "tests/game/market/ShopFixture.h"

namespace {

// Goes through the same text parser with the pace's own Parse function, so a bad field comes back
// as an error in the result and not as a crash or a half-filled value.
eng::AssetResult<game::Market_Pace> parse(const std::string& text) {
    return eng::Resources::parseText<game::Market_Pace>(text, "Pace.json", &game::Market_Pace::Parse);
}

const char* kPace = R"({"Patience": {"Min": 10, "Max": 20, "PerGood": 5, "WrongPenalty": 0.5}, "WalkSpeed": 4,
                        "FirstDays": [{"Patience": 2, "Walk": 0.5}, {"Patience": 1.5, "Walk": 0.75}]})";

TEST(MarketPace, TheFirstDaysAreGentlerThenThePlainValuesHold) {
    const auto r = parse(kPace);
    ASSERT_TRUE(r.ok());
    markettest::Shop shop({.goods = 1, .figures = 2});
    // Day 1 takes the first entry of the list: 10 x 2 = 20 patience and 4 x 0.5 = 2 walking speed.
    // Days 3 and 40 are past the list and day 0 is before it, so all three get the plain values.
    struct Case {
        int day;
        float minPatience, perGood, walk;
    } cases[] = {{1, 20.0f, 10.0f, 2.0f}, {2, 15.0f, 7.5f, 3.0f}, {3, 10.0f, 5.0f, 4.0f}, {40, 10.0f, 5.0f, 4.0f},
                 {0, 10.0f, 5.0f, 4.0f}};
    for (const Case& c : cases) {
        // All rows share one shop, so the values must be worked out from the file each time.
        // Scaling what day 1 left behind would give day 2 a patience of 30 and not 15.
        shop.customers->ApplyPace(*r.value, c.day);
        EXPECT_FLOAT_EQ(shop.customers->MinBaseWaitTime, c.minPatience) << "day " << c.day;
        // The file's Max is twice its Min and one factor scales both, so the ratio holds on every
        // day. The penalty below has no factor and stays at 0.5.
        EXPECT_FLOAT_EQ(shop.customers->MaxBaseWaitTime, 2.0f * c.minPatience) << "day " << c.day;
        EXPECT_FLOAT_EQ(shop.customers->ItemWaitTime, c.perGood) << "day " << c.day;
        EXPECT_FLOAT_EQ(shop.customers->WrongPenaltyTime, 0.5f);
        for (game::Market_Customer* f : shop.figures) EXPECT_FLOAT_EQ(f->Speed, c.walk) << "day " << c.day;
    }
}

TEST(MarketPace, ADamagedFileNamesTheField) {
    eng::Log::Capture cap;
    // Each text breaks one rule and is otherwise sound: a Max below Min, a walking speed of zero,
    // a negative factor, and a penalty of 2.
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"Patience": {"Min": 10, "Max": 5, "PerGood": 5, "WrongPenalty": 0.25}, "WalkSpeed": 4, "FirstDays": []})", "Patience.Max"},
        {R"({"Patience": {"Min": 10, "Max": 20, "PerGood": 5, "WrongPenalty": 0.25}, "WalkSpeed": 0, "FirstDays": []})", "WalkSpeed"},
        {R"({"Patience": {"Min": 10, "Max": 20, "PerGood": 5, "WrongPenalty": 0.25}, "WalkSpeed": 4, "FirstDays": [{"Patience": -1, "Walk": 1}]})",
         "FirstDays[0].Patience"},
        {R"({"Patience": {"Min": 10, "Max": 20, "PerGood": 5, "WrongPenalty": 2}, "WalkSpeed": 4, "FirstDays": []})",
         "Patience.WrongPenalty"},
    };
    for (const auto& c : cases) {
        const auto r = parse(c.text);
        ASSERT_FALSE(r.ok()) << c.field;
        // The first error has to carry the full path, with the index for a list entry, so that
        // whoever edits the file can find the spot.
        EXPECT_NE(r.errors.front().find(c.field), std::string::npos) << r.errors.front();
    }
}

} // namespace
