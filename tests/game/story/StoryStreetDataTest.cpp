// The episode's street data: the naming rule fills end events, a point hides
// once its first job's end holds, and every slip is a located error.
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.h"
#include "game/story/StoryStreetData.h"

namespace {

using game::StoryStreetData;

// No file is read: the text is passed in directly, and the path serves as the place that error
// messages quote.
eng::AssetResult<StoryStreetData> parse(const std::string& text) {
    return eng::Resources::parseText<StoryStreetData>(text, "story/E01/Street.json", &StoryStreetData::Parse);
}

// Bakery leaves its end events and its hiding event out so that they are derived, while Door
// writes its own.
TEST(StoryStreetData, EndEventsFollowTheNamingRuleAndPointsHideAtTheirFirstJobsEnd) {
    const auto r = parse(R"({
      "Episode": "E01",
      "Cast": [ { "Name": "Baker", "Avatar": "dialogue/avatars/Baker", "X": -13.4 } ],
      "Points": [
        { "Name": "Bakery", "At": "Baker", "X": 0.5, "Jobs": [
            { "Kind": "Conversation", "Conversation": "story/E01/conversations/E01_03_Baker", "Npc": "Baker" },
            { "Kind": "Buy", "Item": { "Name": "Bread", "Title": "نان", "Price": 30 }, "ReachCheckPoint": true } ] },
        { "Name": "Door", "X": 1, "Show": { "From": "A", "Until": "B" }, "Jobs": [ { "Kind": "Market", "EndEvent": "Went" } ] }
      ] })");
    // The message checks for an empty list first, because front() on an empty vector is undefined.
    ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
    const StoryStreetData& d = *r.value;
    ASSERT_EQ(d.Points.size(), 2u);
    // The last part of the conversation's path plus "_End": story/E01/conversations/E01_03_Baker
    // gives E01_03_Baker_End.
    EXPECT_EQ(d.Points[0].Jobs[0].EndEvent, "E01_03_Baker_End");
    // Built from the item's Name, not from its displayed Title.
    EXPECT_EQ(d.Points[0].Jobs[1].EndEvent, "Buy_Bread");
    // Taken from the first job alone; the second job's Buy_Bread does not keep the point visible.
    EXPECT_EQ(d.Points[0].When.Until, "E01_03_Baker_End") << "hidden once its first job has ended";
    // Baker stands at -13.4 and the point's X is 0.5, so -13.4 + 0.5 = -12.9. With "At" given, X
    // is an offset and not a place on the street.
    EXPECT_FLOAT_EQ(d.pointX(d.Points[0]), -12.9f) << "stands on its person, offset by X";
    EXPECT_EQ(d.Points[1].When.From, "A");
    // The point's only job ends with "Went", yet Until stays "B": the derived value fills a gap
    // and never overwrites.
    EXPECT_EQ(d.Points[1].When.Until, "B") << "an authored end is kept";
}

TEST(StoryStreetData, EverySlipIsNamedWithItsPlace) {
    struct Case {
        const char* name;
        const char* points; // the Points array
        // Matched as a substring, so "Points[0].Jobs[0]" accepts an error on any field of that
        // job.
        const char* field;  // what the error names
    };
    // Where two entries clash, the later one is blamed: the repeated name is reported at
    // Points[1]. In the "never shown" case From and Until are the same event, which leaves no time
    // for the point to be visible.
    const Case cases[] = {
        {"unknown kind", R"([{ "Name": "P", "X": 0, "Jobs": [ { "Kind": "Dance" } ] }])", "Points[0].Jobs[0].Kind"},
        {"a person not in the cast", R"([{ "Name": "P", "X": 0, "Jobs": [ { "Kind": "Conversation", "Conversation": "c", "Npc": "Nobody" } ] }])",
         "Points[0].Jobs[0]"},
        {"standing on nobody", R"([{ "Name": "P", "At": "Ghost", "Jobs": [ { "Kind": "Market" } ] }])", "Points[0].At"},
        {"two points of one name", R"([{ "Name": "P", "X": 0, "Jobs": [ { "Kind": "Market" } ] }, { "Name": "P", "X": 1, "Jobs": [ { "Kind": "Market" } ] }])",
         "Points[1].Name"},
        {"a question that announces nothing", R"([{ "Name": "P", "X": 0, "Jobs": [ { "Kind": "Question", "Question": "q" } ] }])",
         "Points[0].Jobs[0].EndEvent"},
        {"never shown", R"([{ "Name": "P", "X": 0, "Show": { "From": "E", "Until": "E" }, "Jobs": [ { "Kind": "Market" } ] }])",
         "Points[0].Show.Until"},
        {"no jobs", R"([{ "Name": "P", "X": 0, "Jobs": [] }])", "Points[0].Jobs"},
        {"a free bread", R"([{ "Name": "P", "X": 0, "Jobs": [ { "Kind": "Buy", "Item": { "Name": "B", "Title": "t", "Price": 0 } } ] }])",
         "Points[0].Jobs[0].Item.Price"},
        {"far off the street", R"([{ "Name": "P", "X": 5000, "Jobs": [ { "Kind": "Market" } ] }])", "Points[0].X"},
        {"a misspelt field", R"([{ "Name": "P", "X": 0, "Jobz": [] , "Jobs": [ { "Kind": "Market" } ] }])", "Points[0].Jobz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wrapper has no Cast, so any person a case refers to is unknown.
        const auto r = parse(std::string(R"({ "Episode": "E01", "Points": )") + c.points + "}");
        ASSERT_FALSE(r.errors.empty());
        bool named = false;
        // One message must hold both the file and the field. Further errors are allowed, and their
        // order does not matter.
        for (const std::string& e : r.errors) named = named || (e.find("story/E01/Street.json") != std::string::npos && e.find(c.field) != std::string::npos);
        EXPECT_TRUE(named) << r.errors.front();
    }
}

} // namespace
