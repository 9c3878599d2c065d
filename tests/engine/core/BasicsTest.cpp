/*
 * Checks several separate basics: seeded random numbers, per-frame input state, log capture, JSON
 * loading, command-line options and frame-time percentiles. The JSON tests share a fixture that
 * points the content root at a temporary folder; they write files there and load them through
 * parsePack. Their error cases compare message text, so the wording and the field paths in it are
 * part of what is checked. The random tests seed the generator first, which makes their draws
 * repeatable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/game/FrameHistogram.h"
#include "app/game/Options.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessWorld.h"

using namespace eng;

TEST(RandomSource, SameSeedSameSequence) {
    Random::seed(42);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
    Random::seed(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), a[static_cast<std::size_t>(i)]);
}

TEST(RandomSource, RangesStayInBounds) {
    struct Case {
        int lo, hi;
    };
    Random::seed(7);
    // The upper bound is exclusive, so {0, 1} can only give 0. In the last case hi - lo is
    // 4294967294, which does not fit an int; that is why the width is computed as long long below.
    for (Case c : {Case{0, 1}, Case{0, 2}, Case{-5, 5}, Case{10, 13}, Case{-2147483647, 2147483647}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            seen.insert(v);
        }
        // With at most 10 values and 2000 draws, a value that never comes up means a wrong range
        // and not bad luck.
        if (static_cast<long long>(c.hi) - c.lo <= 10) {
            EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo) << "every value comes up";
        }
    }
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range yields its minimum";
    // Reversed bounds count as empty as well, and the first argument comes back.
    EXPECT_EQ(Random::Range(5, 2), 5);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 100000; ++i) {
        float f = Random::Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        // Unlike the int version, the float range may return its upper bound.
        ASSERT_LE(f, 1.5f);
        // Each edge band is about 1% of the range, so 100000 draws put roughly 1000 in it.
        sawLow |= f < 0.51f;
        sawHigh |= f > 1.49f;
    }
    EXPECT_TRUE(sawLow && sawHigh);
}

TEST(InputState, DownHeldUpLastOneFrame) {
    eng::testing::HeadlessWorld w;
    bool down = false, held = false, up = false, kDown = false, kHeld = false;
    struct Watch final : Component {
        std::function<void()> fn;
        void update() override { fn(); }
    };
    // Input is read during update(), where game code reads it, and copied out for the checks after
    // step(). The function is set before the first step because calling an empty std::function
    // throws.
    w.create("W").addComponent<Watch>().fn = [&] {
        down = Input::pointerDown();
        held = Input::pointerHeld();
        up = Input::pointerUp();
        kDown = Input::keyDown("z");
        kHeld = Input::key("z");
    };
    w.step();
    w.pointerDown({10, 20});
    w.keyDown("z");
    w.step();
    EXPECT_TRUE(down && held && kDown && kHeld);
    EXPECT_FALSE(up);
    // No new event arrives for this frame, so the pressed edge is gone while the held state stays.
    w.step();
    EXPECT_FALSE(down);
    EXPECT_TRUE(held && kHeld);
    EXPECT_FALSE(kDown);
    w.pointerUp({10, 20});
    w.step();
    EXPECT_TRUE(up);
    EXPECT_FALSE(held);
    EXPECT_EQ(Input::pointerPosition(), (Vec2{10, 20}));
}

TEST(DiagnosticLog, CaptureSeesLinesInOrder) {
    Log::Capture cap;
    Log::info("LOAD: Menu");
    Log::error("bad thing");
    ASSERT_EQ(cap.lines().size(), 2u);
    EXPECT_EQ(cap.lines()[0].text, "LOAD: Menu");
    EXPECT_EQ(cap.lines()[1].level, LogLevel::Error);
    EXPECT_EQ(cap.count("LOAD: "), 1u);
    // The recent list can be read apart from the capture; asking for one line gives the newest.
    EXPECT_EQ(Log::recent(1).back().text, "bad thing");
}

namespace {
struct Pack {
    std::string name;
    int price = 0;
    float ratio = 0;
    std::vector<int> counts;
};
// Only Ratio may be left out, and it then becomes 0.5. A missing Name is reported as an error.
Pack parsePack(const JsonReader& r) {
    Pack p;
    p.name = r.str("Name");
    p.price = r.i32("Price");
    p.ratio = r.optF32("Ratio", 0.5f);
    for (const auto& c : r.array("Counts")) p.counts.push_back(c.asI32());
    return p;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::path(TEST_TMP_DIR) / "res";
        std::filesystem::create_directories(m_dir / "DataBases");
        // The old root has to be saved before it is replaced, since the setting is shared by the
        // whole process and TearDown() puts it back. Files written by one test stay in the folder
        // for the next, so each test writes what it loads.
        m_oldRoot = Resources::root();
        Resources::setRoot(m_dir);
    }
    void TearDown() override { Resources::setRoot(m_oldRoot); }
    void write(const std::string& rel, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the load. The extension is added here because assets are loaded by name without it.
        std::ofstream(m_dir / (rel + ".json")) << text;
    }
    std::filesystem::path m_dir;
    std::filesystem::path m_oldRoot;
};
} // namespace

TEST_F(ResourcesTest, TypedAssetLoads) {
    write("DataBases/Pack", R"({"Name":"Big","Price":120,"Counts":[1,2,3]})");
    auto r = Resources::load<Pack>("DataBases/Pack", parsePack);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value->name, "Big");
    EXPECT_EQ(r.value->price, 120);
    EXPECT_FLOAT_EQ(r.value->ratio, 0.5f);
    EXPECT_EQ(r.value->counts, (std::vector<int>{1, 2, 3}));
}

TEST_F(ResourcesTest, ErrorsNameTheFileTheFieldAndTheProblem) {
    struct Case {
        const char* json;
        const char* mustMention;
    };
    // The number cases fail at different stages. 99999999999 is valid JSON but above the int limit
    // of 2147483647, and 1e300 fits a double but not a float. 1e400 fits neither and fails while
    // the text is being parsed, yet the message must still give the full path, as in
    // Counts[0].a[1].b.
    const Case cases[] = {
        {R"({"Name":"x","Price":"cheap","Counts":[]})", "'Price': expected an integer"},
        {R"({"Price":1,"Counts":[]})", "'Name': missing"},
        {R"({"Name":"x","Price":1,"Counts":[1,"two"]})", "'Counts[1]': expected an integer"},
        {R"({"Name":"x","Price":1,"Counts":{}})", "'Counts': expected an array"},
        {R"({"Name":"x","Price":99999999999,"Counts":[]})", "'Price': an integer 99999999999 is out of range"},
        {R"({"Name":"x","Price":18446744073709551615,"Counts":[]})", "'Price': an integer 18446744073709551615 is out of range"},
        {R"({"Name":"x","Price":1,"Ratio":1e300,"Counts":[]})", "'Ratio': a number 1e+300 is out of range"},
        {R"({"Name":"x","Price":1e400,"Counts":[]})", "field 'Price': number overflow parsing '1e400' (out of range)"},
        {R"({"Name":"x","Price":1,"Counts":[1,2,-1e400]})", "field 'Counts[2]': number overflow"},
        {R"({"Name":"x","Price":1,"Counts":[{"a":[0,{"b":1e999}]}]})", "field 'Counts[0].a[1].b': number overflow"},
        {R"({"Name":"x", "Price":)", "malformed JSON"},
    };
    for (const auto& c : cases) {
        write("DataBases/Bad", c.json);
        Log::Capture cap;
        auto r = Resources::load<Pack>("DataBases/Bad", parsePack);
        EXPECT_FALSE(r.ok()) << c.json;
        // Stops the test here when the list is empty, because the checks below read its first
        // element.
        ASSERT_FALSE(r.errors.empty()) << c.json;
        EXPECT_NE(r.errors[0].find("Bad.json"), std::string::npos) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.mustMention), std::string::npos) << r.errors[0];
        EXPECT_TRUE(cap.contains("Bad.json")) << "errors are logged";
    }
}

TEST_F(ResourcesTest, NestingTooDeepIsALocatedErrorNotAStackOverflow) {
    const std::string deep = R"({"Name":"x","Price":1,"Counts":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    auto r = Resources::parseJson(deep, "deep.json");
    EXPECT_FALSE(r.value);
    // A single error for the whole document, not one for each of the 100000 levels.
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("deep.json: field 'Counts[0]"), std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[0].find("nested deeper than 256 levels"), std::string::npos) << r.errors[0];
    // Within the limit a wrong type is described, not dumped.
    write("DataBases/Nested", R"({"Name":)" + std::string(200, '[') + std::string(200, ']') + R"(,"Price":1,"Counts":[]})");
    // 200 levels are under the limit of 256, so this parses and fails only on the type of Name.
    // The message describes just the outermost array, which holds one element.
    auto n = Resources::load<Pack>("DataBases/Nested", parsePack);
    ASSERT_FALSE(n.errors.empty());
    EXPECT_NE(n.errors[0].find("'Name': expected a string, found an array of 1 elements"), std::string::npos) << n.errors[0];
}

TEST_F(ResourcesTest, MissingFileAndEscapingPathsAreRefused) {
    auto r = Resources::loadJson("DataBases/Nope");
    EXPECT_FALSE(r.value);
    EXPECT_NE(r.errors.at(0).find("missing"), std::string::npos);
    // The path itself is refused: the error speaks of leaving the folder, not of a missing file.
    auto esc = Resources::loadJson("../../etc/passwd");
    EXPECT_FALSE(esc.value);
    EXPECT_NE(esc.errors.at(0).find("leaves the content folder"), std::string::npos);
}

TEST(GameOptions, ParsesFlagsAndRejectsBadValues) {
    auto ok = app::parseOptions({"--headless", "--frames", "10", "--seconds", "2.5", "--seed", "9", "--scene", "Menu",
                                 "--window", "1024x768", "--data-dir", "/tmp/x", "--dev"});
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(*ok.options.frames, 10);
    EXPECT_DOUBLE_EQ(*ok.options.seconds, 2.5);
    EXPECT_EQ(ok.options.seed, 9u);
    EXPECT_EQ(*ok.options.scene, "Menu");
    EXPECT_EQ(ok.options.windowW, 1024);
    EXPECT_TRUE(ok.options.dev);
    // Each list must fail by itself: a word or a negative where a number is needed, a flag with
    // its value missing or empty, a zero time step, an unknown flag.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "ten"}, {"--frames"}, {"--seconds", "-1"}, {"--window", "big"}, {"--fixed-dt", "0"}, {"--bogus"},
        {"--autoplay-skill"}, {"--autoplay-skill", ""}};
    for (const auto& args : bad) EXPECT_FALSE(app::parseOptions(args).error.empty()) << args[0];
    auto bot = app::parseOptions({"--autoplay-skill", "careless"});
    EXPECT_TRUE(bot.options.autoplay) << "a skill asks for the bot";
    EXPECT_EQ(bot.options.autoplaySkill, "careless");
}

TEST(FrameHistogram, PercentilesWithinTheBucketWidthAndTheExactMaximum) {
    app::FrameHistogram h;
    EXPECT_EQ(h.percentiles().p50, 0.0) << "no frames: zeros";
    // 0.001 ms .. 10 ms, one sample each step of 0.001 ms: p50 5 ms, p99 9.9 ms.
    for (int i = 1; i <= 10000; ++i) h.add(i * 0.001);
    // This makes 10001 samples. The median is near the 5001st, 5.0 ms, and p99 near the 9901st,
    // 9.9 ms, so one stall hardly moves either but sets the maximum exactly.
    h.add(250.0); // one long stall
    const app::Percentiles p = h.percentiles();
    EXPECT_EQ(h.count(), 10001);
    // The tolerance is 3% of the value because percentiles are read from buckets: 0.15 ms here and
    // about 0.3 ms for p99.
    EXPECT_NEAR(p.p50, 5.0, 5.0 * 0.03);
    EXPECT_NEAR(p.p99, 9.9, 9.9 * 0.03);
    EXPECT_DOUBLE_EQ(p.max, 250.0);
    // Out of range at both ends lands in the end buckets, never past the maximum.
    app::FrameHistogram edges;
    edges.add(0.0);
    edges.add(-1.0);
    edges.add(1e9);
    EXPECT_EQ(edges.count(), 3);
    EXPECT_LE(edges.percentiles().p99, 1e9);
    EXPECT_DOUBLE_EQ(edges.percentiles().max, 1e9);
}
