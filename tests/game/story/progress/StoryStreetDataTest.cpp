// The episode's street data: the naming rule fills end events, a point hides
// once its first job's end holds, and every slip is a located error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/resources/Resources.h"
#include "game/story/progress/StoryStreetData.h"

namespace {

using game::StoryStreetData;

// Parses street JSON from a string under a fixed path, so that errors can be checked for that path
// without a file on disk. The tests go from values the parser fills in, through slips that must be
// named by field and index, to a real file read with Load. A result carries a value and a list of
// errors: ok() is asserted before the value is read, while the tests for slips look only at the
// list. Load is more lenient than a single verdict, since it reports a broken point and still
// returns the others.
eng::AssetResult<StoryStreetData> parse(const std::string& text) {
    return eng::Resources::parseText<StoryStreetData>(text, "story/E01/Street.json", &StoryStreetData::Parse);
}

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
    ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
    const StoryStreetData& d = *r.value;
    ASSERT_EQ(d.Points.size(), 2u);
    // The last part of the conversation's path plus "_End": "story/E01/conversations/E01_03_Baker"
    // gives "E01_03_Baker_End".
    EXPECT_EQ(d.Points[0].Jobs[0].EndEvent, "E01_03_Baker_End");
    // A purchase ends with "Buy_" and the item's Name, not its Title.
    EXPECT_EQ(d.Points[0].Jobs[1].EndEvent, "Buy_Bread");
    // The point has no Show, so its end is taken from job 0 after that job's own end event was
    // filled in. The Buy job behind it does not keep the point visible.
    EXPECT_EQ(d.Points[0].When.Until, "E01_03_Baker_End") << "hidden once its first job has ended";
    // The cast's X plus the point's X: -13.4 + 0.5 = -12.9.
    EXPECT_FLOAT_EQ(d.pointX(d.Points[0]), -12.9f) << "stands on its person, offset by X";
    EXPECT_EQ(d.Points[1].When.From, "A");
    // The door's first job ends with "Went", yet "B" stays, so the rule fills only an end that was
    // left out.
    EXPECT_EQ(d.Points[1].When.Until, "B") << "an authored end is kept";
}

TEST(StoryStreetData, EverySlipIsNamedWithItsPlace) {
    struct Case {
        const char* name;
        const char* points; // the Points array
        const char* field;  // what the error names
    };
    // Indices count from zero, and of two points with one name the later is blamed, hence
    // Points[1].Name. Equal From and Until leave no time in which the point could be seen. For the
    // unknown person the error only has to name the job, not a field inside it.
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
        {"a shop day with no patience", R"([{ "Name": "P", "X": 0, "Jobs": [ { "Kind": "Market", "Day": { "Patience": 0 } } ] }])",
         "Points[0].Jobs[0].Day.Patience"},
        {"a shop day of endless lists", R"([{ "Name": "P", "X": 0, "Jobs": [ { "Kind": "Market", "Day": { "ExtraGoods": 9 } } ] }])",
         "Points[0].Jobs[0].Day.ExtraGoods"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The episode around the points has no Cast, so neither "Nobody" nor "Ghost" can match a
        // person.
        const auto r = parse(std::string(R"({ "Episode": "E01", "Points": )") + c.points + "}");
        ASSERT_FALSE(r.errors.empty());
        bool named = false;
        // The path and the field must stand in the same error, but it may be any in the list,
        // because one slip can lead to more than one message.
        for (const std::string& e : r.errors) named = named || (e.find("story/E01/Street.json") != std::string::npos && e.find(c.field) != std::string::npos);
        EXPECT_TRUE(named) << r.errors.front();
    }
}

} // namespace

namespace {

TEST(StoryStreetData, AnEpisodesSignsScenesAndShopDayAreRead) {
    const auto r = parse(R"({ "Episode": "E01",
        "Signs": [ { "Board": "Fruit", "Words": "w" } ],
        "Points": [ { "Name": "Door", "X": 1, "Jobs": [ { "Kind": "Market", "EndEvent": "Went", "Day": { "Patience": 0.5, "ExtraGoods": 2 } } ] } ],
        "CustomScenes": [ { "Scene": "S", "Colour": "#102030", "Jobs": [ { "StartEvent": "a", "EndEvent": "b", "Conversations": [ "c" ] } ] } ] })");
    ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
    // Signs are written as a list but held as a map from Board to Words, so two entries for one
    // board could not both be kept.
    EXPECT_EQ(r.value->Signs.at("Fruit"), "w");
    ASSERT_EQ(r.value->Points.size(), 1u);
    // Day is optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(r.value->Points[0].Jobs[0].Day.has_value());
    EXPECT_FLOAT_EQ(r.value->Points[0].Jobs[0].Day->Patience, 0.5f);
    EXPECT_EQ(r.value->Points[0].Jobs[0].Day->ExtraGoods, 2);
    ASSERT_EQ(r.value->CustomScenes.size(), 1u);
    EXPECT_EQ(r.value->CustomScenes[0].Colour, "#102030");

    // Two unrelated slips in one text: a second sign for the same board and a colour that is not
    // in the "#102030" form. Both must be reported, so parsing may not stop at the first.
    const auto bad = parse(R"({ "Episode": "E01", "Signs": [ { "Board": "Fruit", "Words": "w" }, { "Board": "Fruit", "Words": "v" } ],
        "CustomScenes": [ { "Scene": "S", "Colour": "red", "Jobs": [ { "StartEvent": "a", "EndEvent": "b", "Conversations": [ "c" ] } ] } ] })");
    std::string all;
    // Joined into one string, so the order and number of the errors do not matter.
    for (const std::string& e : bad.errors) all += e + "\n";
    EXPECT_NE(all.find("Signs[1].Board"), std::string::npos) << all;
    EXPECT_NE(all.find("CustomScenes[0].Colour"), std::string::npos) << all;
}

TEST(StoryStreetData, AStreetWithOneBrokenPointOpensWithTheOthers) {
    namespace fs = std::filesystem;
    const fs::path old = eng::Resources::root();
    // The process id keeps two test runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("street-data-" + std::to_string(::getpid()));
    fs::create_directories(dir / "story");
    {
        // The stream lives in its own block, so the file is closed and complete before Load reads
        // it.
        std::ofstream f(dir / "story" / "Street.json");
        f << R"({ "Episode": "E01", "Points": [
            { "Name": "Good", "X": 1, "Jobs": [ { "Kind": "Market", "EndEvent": "Went" } ] },
            { "Name": "Broken", "X": 2, "Jobs": [ { "Kind": "Dance" } ] },
            { "Name": "AlsoGood", "X": 3, "Jobs": [ { "Kind": "Market", "EndEvent": "Went2" } ] } ] })";
    }
    eng::Resources::setRoot(dir);
    std::vector<std::string> errors;
    const auto d = StoryStreetData::Load("story/Street", &errors);
    // The root and the directory are dealt with before the first assertion, because a failed
    // ASSERT returns from the test at once.
    eng::Resources::setRoot(old);
    fs::remove_all(dir);
    ASSERT_NE(d, nullptr);
    // The middle point is dropped and the rest keep their order: "AlsoGood" moves from index 2 to
    // 1. The error below still counts in the authored array, where the broken point is Points[1].
    ASSERT_EQ(d->Points.size(), 2u);
    EXPECT_EQ(d->Points[0].Name, "Good");
    EXPECT_EQ(d->Points[1].Name, "AlsoGood");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Points[1].Jobs[0].Kind"), std::string::npos) << errors[0];
    // The error list may be left out; a failed load then shows only as a null result.
    EXPECT_EQ(StoryStreetData::Load("story/Nowhere"), nullptr) << "a missing file gives nothing";
}

} // namespace
