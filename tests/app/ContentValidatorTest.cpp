// The validator on the shipped content, and on copies of it damaged one way at a time.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "app/validate/ContentValidator.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using validate::ContentValidator;

// Joins the problems into one indented line each, for the failure messages of the tests below.
std::string lines(const validate::Problems& problems) {
    std::string s;
    for (const auto& p : problems.all()) s += "  " + p.line() + "\n";
    return s;
}

// Shipped content must give neither problems nor warnings. The asset count is checked as well,
// since a run that looked at nothing would also report no problems.
TEST(ContentValidator, ShippedContentPasses) {
    const ContentValidator::Report report = ContentValidator(GAME_CONTENT_DIR).run();
    EXPECT_GT(report.assets, 20u);
    EXPECT_TRUE(report.problems.empty()) << lines(report.problems);
    EXPECT_TRUE(report.warnings.empty()) << lines(report.warnings);
}

// A missing root has to show up in the report itself; the test after this one checks what the
// program's exit code makes of such a folder.
TEST(ContentValidator, AFolderThatIsNotThereIsAProblem) {
    const ContentValidator::Report report = ContentValidator("/nonexistent/content").run();
    EXPECT_FALSE(report.problems.empty());
}

// Runs the real program and pins its exit codes: 0 for good content, 1 for a folder that exists
// but fails the check, 2 when the option has no value, is unknown, or names a folder that is not
// there.
TEST(ContentValidator, ExitCodeSaysWhetherThereIsAProblem) {
    const testsupport::TempDir empty;
    const struct {
        std::string args;
        int code;
    } cases[] = {
        {"--content-dir " + std::string(GAME_CONTENT_DIR), 0},
        {"--content-dir " + empty.path().string(), 1},
        {"--content-dir", 2},
        {"--content-dir /nonexistent/content", 2},
        {"--colour", 2},
    };
    for (const auto& c : cases) {
        // std::system returns a wait status, not the exit code, so it is unpacked below. The
        // program's output is dropped, as only the code matters here.
        const int status = std::system((std::string(VALIDATE_EXE) + " " + c.args + " >/dev/null 2>&1").c_str());
        // WEXITSTATUS has a meaning only after a normal exit, so a run ended by a signal stops the
        // test here.
        ASSERT_TRUE(WIFEXITED(status)) << c.args;
        EXPECT_EQ(WEXITSTATUS(status), c.code) << c.args;
    }
}

// A private copy of the shipped content in a temporary folder, which a test may break as it likes.
// Only the content is copied: the scenes folder beside it is a link to the real sources, so damage
// must stay under root() and never be written through that link.
class DamagedCopy {
public:
    DamagedCopy() {
        fs::copy(GAME_CONTENT_DIR, m_dir.path() / "content", fs::copy_options::recursive);
        // The builders beside the data, as in the source tree, so that names in code are checked too.
        fs::create_directory_symlink(fs::path(GAME_CONTENT_DIR).parent_path() / "scenes", m_dir.path() / "scenes");
    }

    // The folder to hand to the validator. The scenes link is its sibling, not a part of it.
    [[nodiscard]] fs::path root() const { return m_dir.path() / "content"; }

    // Reads one JSON file of the copy, lets `change` alter it in memory and writes it back. The
    // file must still parse, so an edit has to come before any damage that makes the same file
    // unreadable. Assigning to a key that is not there adds it, which is how some rows plant
    // unknown fields, but a key misspelt by mistake is also added without an error.
    void edit(const std::string& file, const std::function<void(json&)>& change) const {
        const fs::path p = root() / file;
        json doc = json::parse(testsupport::TempDir::readFile(p));
        change(doc);
        testsupport::TempDir::writeFile(p, doc.dump(1));
    }

private:
    testsupport::TempDir m_dir;
};

// One problem the report must contain. The three parts are matched differently: the file by its
// beginning, the field as a whole, the reason by any part of it. An empty reason therefore accepts
// every reason, and a file ending in a colon or a slash leaves open what follows.
struct Expected {
    std::string file;   // how the name begins
    std::string field;  // empty: any
    std::string reason; // a part of the reason
};

// One way of breaking the content and the problems it must cause. Every entry of `expected` has to
// be found, but further problems are allowed, because one damage often upsets several checks. The
// name also becomes the name of the test, so it must be unique.
struct Damage {
    const char* name;
    std::function<void(const DamagedCopy&)> apply;
    std::vector<Expected> expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Damage. Without it
// a failing parameter would be printed as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// Paths relative to DamagedCopy::root(). They must stand above kDamages: kMemoryStage is copied
// into some of its rows while the table is being built, and objects in one source file are
// initialised from top to bottom.
const std::string kTalk = "conversations/Photo_Start.json";
const std::string kStreet = "story/E01/Street.json";
const std::string kCompanions = "story/Companions.json";
const std::string kScenery = "story/Scenery.json";
const std::string kMemoryStage = "story/E01/MemoryStage.json";

// Each row is applied to a fresh copy, so rows cannot affect one another. The indexes in edits and
// expected fields point into the shipped content: inserting a dialogue line, a companion or a
// street point before the one named here shifts them, and the row must then follow. Reasons quote
// just enough of the message to tell one problem from another.
const Damage kDamages[] = {
    {"speaker outside the cast",
     [](const DamagedCopy& c) { c.edit(kTalk, [](json& d) { d["Avatars"][1] = "dialogue/Stranger"; }); },
     {{"conversations/Photo_Start.json", "Avatars[1]", "not a member of the cast"}}},
    {"line by a speaker the cast does not have",
     [](const DamagedCopy& c) { c.edit(kTalk, [](json& d) { d["Dialogues"][0]["AvatarIndex"] = 5; }); },
     {{"conversations/Photo_Start.json", "Dialogues[0].AvatarIndex", "outside the cast"}}},
    {"unknown face animation",
     [](const DamagedCopy& c) { c.edit(kTalk, [](json& d) { d["Dialogues"][0]["FaceModeAnim"] = "juggle"; }); },
     {{"conversations/Photo_Start.json", "Dialogues[0].FaceModeAnim", "'juggle' is not a face of 'dialogue/avatars/Farid'"}}},
    {"character the font lacks",
     [](const DamagedCopy& c) { c.edit(kTalk, [](json& d) { d["Dialogues"][0]["DialogueID"] = "سلام 中"; }); },
     {{"conversations/Photo_Start.json", "Dialogues[0].DialogueID", "U+4E2D"}}},
    {"image named in data is missing",
     [](const DamagedCopy& c) { fs::remove(c.root() / "story/art/photo_0.png"); },
     {{"story/TakePhoto_E00.json", "Photos[0].Sprite", "no such image 'story/art/photo_0.png'"}}},
    {"image that does not decode",
     [](const DamagedCopy& c) { testsupport::TempDir::writeFile(c.root() / "story/art/photo_1.png", "not a picture"); },
     {{"story/TakePhoto_E00.json", "Photos[1].Sprite", "does not decode"}}},
    {"image named in code is missing",
     [](const DamagedCopy& c) { fs::remove(c.root() / "menu/art/room.png"); },
     {{"scenes/menu/MenuScene.cpp:", "\"menu/art/room.png\"", "no such image"}}},
    {"image a scene names by parts is missing",
     [](const DamagedCopy& c) { fs::remove(c.root() / "market/goods/apple.png"); },
     {{"scene 'Story_Market'", "", "no such image 'market/goods/apple.png'"}}},
    {"film that is not a film",
     [](const DamagedCopy& c) { testsupport::TempDir::writeFile(c.root() / "story/films/E01_Start.webm", std::string(4096, 'x')); },
     {{"story/Story_City.json", "Episodes[0].StartFilm.File", "film"}}},
    {"film cut short",
     [](const DamagedCopy& c) {
         // The first third keeps the beginning of the film, so the file still starts like a real
         // one and only its end is missing. This differs from the row above, where no byte belongs
         // to a film.
         const fs::path film = c.root() / "story/films/E01_Start.webm";
         const std::string bytes = testsupport::TempDir::readFile(film);
         testsupport::TempDir::writeFile(film, bytes.substr(0, bytes.size() / 3));
     },
     {{"story/Story_City.json", "Episodes[0].StartFilm.File", "the film 'story/films/E01_Start.webm'"}}},
    {"film damaged in the middle",
     [](const DamagedCopy& c) {
         const fs::path film = c.root() / "story/films/E01_Start.webm";
         std::string bytes = testsupport::TempDir::readFile(film);
         // The length stays the same, so only reading the film through can reveal the damage.
         // fill_n does not look for the end of the string, so the film has to be at least 128 KiB
         // long for 65536 bytes to fit after its middle.
         std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2), 65536, '\0');
         testsupport::TempDir::writeFile(film, bytes);
     },
     {{"story/Story_City.json", "Episodes[0].StartFilm.File", "is damaged"}}},
    {"sound whose stated sizes overrun the file",
     [](const DamagedCopy& c) {
         const fs::path wav = c.root() / "audio/story/shutter.wav";
         std::string bytes = testsupport::TempDir::readFile(wav);
         // The size field takes bytes 4 to 7, and byte 7 is the highest, so the stated size
         // becomes at least 0x3b000000, or 989855744, while the file keeps its real length.
         bytes[7] = '\x3b'; // the RIFF size, little-endian: now about a gigabyte
         testsupport::TempDir::writeFile(wav, bytes);
     },
     {{"scenes/story/", "\"audio/story/shutter.wav\"", "says it holds"}}},
    {"sound cut short",
     [](const DamagedCopy& c) {
         const fs::path wav = c.root() / "audio/story/shutter.wav";
         const std::string bytes = testsupport::TempDir::readFile(wav);
         // The header survives with its old sizes, so it now promises more than the file has. The
         // expected file is just a folder, which accepts whichever story scene names the sound.
         testsupport::TempDir::writeFile(wav, bytes.substr(0, bytes.size() / 2));
     },
     {{"scenes/story/", "\"audio/story/shutter.wav\"", "but the file has"}}},
    {"conversation with no lines",
     [](const DamagedCopy& c) { c.edit(kTalk, [](json& d) { d["Dialogues"] = json::array(); }); },
     {{"conversations/Photo_Start.json", "Dialogues", "at least one line"}}},
    {"fade that never says it ended",
     [](const DamagedCopy& c) {
         c.edit("anim/game/BlackPage.json", [](json& d) {
             // Events are taken from all states, so the end of showing and the end of hiding are
             // both lost. The row expects a problem for each, which shows that the check does not
             // stop at the first.
             for (json& st : d["states"]) st.erase("events");
         });
     },
     {{"anim/game/BlackPage.json", "states", "'OnShowAnimationEnd'"}, {"anim/game/BlackPage.json", "states", "'OnHideAnimationEnd'"}}},
    {"splash that never says it ended",
     [](const DamagedCopy& c) {
         c.edit("anim/game/Splash.json", [](json& d) {
             // The splash has one closing event to lose, so a single problem is expected, unlike
             // the fade above.
             for (json& st : d["states"]) st.erase("events");
         });
     },
     {{"anim/game/Splash.json", "states", "'OnEnd'"}}},
    {"place far off the street",
     [](const DamagedCopy& c) { c.edit("story/Story_City.json", [](json& d) { d["Episodes"][0]["CheckPoints"][2]["CustomX"] = 1e30; }); },
     {{"story/Story_City.json", "Episodes[0].CheckPoints[2].CustomX", "lies within"}}},
    {"companions placed by the street",
     [](const DamagedCopy& c) { c.edit(kStreet, [](json& d) { d["Companions"] = {{"Javad", {{"StartEvent", "E01_FirstDay_Done"}}}}; }); },
     {{"story/E01/Street.json", "Companions", "names its companions file"}}},
    {"episode naming a companions file that is not there",
     [](const DamagedCopy& c) { c.edit("story/Story_City.json", [](json& d) { d["Episodes"][1]["Companions"] = "story/E02/Companions"; }); },
     {{"story/Story_City.json", "Episodes[1].Companions", "no such companions file 'story/E02/Companions.json'"}}},
    {"companion whose stage costs nothing",
     [](const DamagedCopy& c) { c.edit(kCompanions, [](json& d) { d["Companions"][1]["Stages"][1]["Price"] = 0; }); },
     {{"story/Companions.json", "Companions[1].Stages[1].Price", "is 0: a stage costs from 1 to 100000 coins"}}},
    {"companion whose stage costs more than any wallet holds",
     [](const DamagedCopy& c) { c.edit(kCompanions, [](json& d) { d["Companions"][0]["Stages"][2]["Price"] = 8000000; }); },
     {{"story/Companions.json", "Companions[0].Stages[2].Price", "is 8000000"}}},
    {"companion's first stage put on sale",
     [](const DamagedCopy& c) { c.edit(kCompanions, [](json& d) { d["Companions"][0]["Stages"][0]["Price"] = 50; }); },
     {{"story/Companions.json", "Companions[0].Stages[0].Price", "comes free with the start event"}}},
    {"companion's stage without its conversation",
     [](const DamagedCopy& c) { c.edit(kCompanions, [](json& d) { d["Companions"][1]["Stages"][2].erase("Conversation"); }); },
     {{"story/Companions.json", "Companions[1].Stages[2].Conversation", "missing"}}},
    {"conversation a companion's stage names is deleted",
     [](const DamagedCopy& c) { fs::remove(c.root() / "conversations/Buy_Javad_2.json"); },
     {{"story/Companions.json", "Companions[0].Stages[1].Conversation", "no such conversation 'conversations/Buy_Javad_2'"}}},
    {"companion's share bigger than half a day's takings",
     [](const DamagedCopy& c) { c.edit(kCompanions, [](json& d) { d["Companions"][0]["Stages"][2]["Share"] = 1.5; }); },
     {{"story/Companions.json", "Companions[0].Stages[2].Share", "must lie from 0 to 0.5"}}},
    {"two companions of one name",
     [](const DamagedCopy& c) { c.edit(kCompanions, [](json& d) { d["Companions"][1]["Name"] = "Javad"; }); },
     {{"story/Companions.json", "Companions[1].Name", "'Javad' is the name of an earlier companion too"}}},
    {"companion's stages out of order",
     [](const DamagedCopy& c) { c.edit(kCompanions, [](json& d) { d["Companions"][0]["Stages"][2]["Stage"] = 3; }); },
     {{"story/Companions.json", "Companions[0].Stages[2].Stage", "numbered 0, 1, 2, ... in order"}}},
    {"companion drawn with a shape there is not",
     [](const DamagedCopy& c) { c.edit(kCompanions, [](json& d) { d["Companions"][1]["Stages"][1]["Art"][0]["Parts"][3]["Shape"] = "Star"; }); },
     {{"story/Companions.json", "Companions[1].Stages[1].Art[0].Parts[3].Shape", "unknown shape 'Star'"}}},
    {"companion's picture on the purchase page is missing",
     [](const DamagedCopy& c) { fs::remove(c.root() / "story/art/companion_farid_motorbike.png"); },
     {{"story/Companions.json", "Companions[1].Stages[2].Icon", "no such image 'story/art/companion_farid_motorbike.png'"}}},
    {"companion with a face there is not",
     [](const DamagedCopy& c) { c.edit(kCompanions, [](json& d) { d["Companions"][0]["Avatar"] = "dialogue/avatars/Nobody"; }); },
     {{"story/Companions.json", "Companions[0].Avatar", "no such avatar 'dialogue/avatars/Nobody'"}}},
    {"companion waiting for an event nobody raises",
     [](const DamagedCopy& c) { c.edit(kCompanions, [](json& d) { d["Companions"][1]["StartEvent"] = "Nobody_Raises_This"; }); },
     {{"story/Companions.json", "Companions[1].StartEvent", "no one raises the event 'Nobody_Raises_This' in the street of E01"},
      {"story/Companions.json", "Companions[1].StartEvent", "Farid never comes in the street of E01"}}},
    {"sign words for a board the street has not",
     [](const DamagedCopy& c) { c.edit(kStreet, [](json& d) { d["Signs"] = json::array({{{"Board", "Cinema"}, {"Words", "سینما"}}}); }); },
     {{"story/E01/Street.json", "Signs", "no board 'Cinema' stands in story/Scenery.json"}}},
    {"episode naming a scenery file that is not there",
     [](const DamagedCopy& c) { c.edit("story/Story_City.json", [](json& d) { d["Episodes"][0]["Scenery"] = "story/E01/Scenery"; }); },
     {{"story/Story_City.json", "Episodes[0].Scenery", "no such scenery file 'story/E01/Scenery.json'"}}},
    {"house of no width",
     [](const DamagedCopy& c) { c.edit(kScenery, [](json& d) { d["Row"][2]["Width"] = 0; }); },
     {{"story/Scenery.json", "Row[2].Width", "must lie from 0.5 to 30"}}},
    {"building of a kind the street does not draw",
     [](const DamagedCopy& c) { c.edit(kScenery, [](json& d) { d["Row"][0]["Kind"] = "Tower"; }); },
     {{"story/Scenery.json", "Row[0].Kind", "unknown kind 'Tower' (House, Front)"}}},
    {"shop front whose picture is missing",
     [](const DamagedCopy& c) { fs::remove(c.root() / "story/art/front_fruit.png"); },
     {{"story/Scenery.json", "Row[7].Picture", "no such image 'story/art/front_fruit.png'"}}},
    {"sign board named twice",
     [](const DamagedCopy& c) { c.edit(kScenery, [](json& d) { d["Signs"][4]["Board"] = "Tailor"; }); },
     {{"story/Scenery.json", "Signs[4].Board", "the board \"Tailor\" is named twice"}}},
    {"tree far off the street",
     [](const DamagedCopy& c) { c.edit(kScenery, [](json& d) { d["Trees"][1] = 9000; }); },
     {{"story/Scenery.json", "Trees[1]", "lies far outside the street"}}},
    {"question with more topics than its page holds",
     [](const DamagedCopy& c) {
         c.edit("dialogue/questions/Neighbour.json", [](json& d) {
             // A copy, not a reference, because the next line replaces the array it comes from.
             const json first = d["Questions"][0];
             d["Questions"] = json::array();
             // All 500 topics repeat a shipped one, so the fault lies in their number and not in
             // any single topic.
             for (int i = 0; i < 500; ++i) d["Questions"].push_back(first);
         });
     },
     {{"dialogue/questions/Neighbour.json", "Questions", "has 500 topics: the question page shows at most 5"}}},
    {"custom scene told over a sound the street has not",
     [](const DamagedCopy& c) { c.edit(kStreet, [](json& d) { d["CustomScenes"][0]["Ambience"] = "Seaside"; }); },
     {{"story/E01/Street.json", "CustomScenes[0].Ambience", "got \"Seaside\""}}},
    {"checkpoint with an empty task",
     [](const DamagedCopy& c) { c.edit("story/Story_City.json", [](json& d) { d["Episodes"][0]["CheckPoints"][1]["InGameTask"] = " "; }); },
     {{"story/Story_City.json", "Episodes[0].CheckPoints[1].InGameTask", "needs a task"}}},
    {"episode without a title for the chapter page",
     [](const DamagedCopy& c) { c.edit("story/Story_City.json", [](json& d) { d["Episodes"][1].erase("Title"); }); },
     {{"story/Story_City.json", "Episodes[1].Title", "needs a title"}}},
    {"episode without its recorded events",
     [](const DamagedCopy& c) { c.edit("story/Story_City.json", [](json& d) { d["Episodes"][0]["Data"] = "story/Nowhere"; }); },
     {{"story/Story_City.json", "Episodes[0].Data", "'story/Nowhere'"}}},
    {"additive scene not in the catalogue",
     [](const DamagedCopy& c) {
         // Replaces the whole job, so no field of the old kind is left behind. The list of pairs
         // becomes a JSON object with the keys Kind and Scene.
         c.edit(kStreet, [](json& d) { d["Points"][0]["Jobs"][0] = {{"Kind", "Additive"}, {"Scene", "Story_Nowhere"}}; });
     },
     {{"story/E01/Street.json", "Points[0].Jobs[0].Scene", "no scene 'Story_Nowhere'"}}},
    {"point waiting for an event nobody raises",
     [](const DamagedCopy& c) { c.edit(kStreet, [](json& d) { d["Points"][0]["Show"] = {{"From", "Nobody_Raises_This"}}; }); },
     {{"story/E01/Street.json", "Points[0].Show.From", "no one raises the event 'Nobody_Raises_This'"},
      {"story/E01/Street.json", "Points[0].Show.From", "never comes on: 'Nobody_Raises_This' can never hold"}}},
    {"street the loader refuses is still checked",
     [](const DamagedCopy& c) {
         c.edit(kStreet, [](json& d) {
             // An unknown key that makes the loader refuse the street. The second edit plants an
             // event nobody raises, and both must be reported: one bad key may not hide the faults
             // further on.
             d["Bogus"] = 1;
             d["Points"][0]["Show"] = {{"From", "Nobody_Raises_This"}};
         });
     },
     {{"story/E01/Street.json", "Bogus", ""}, {"story/E01/Street.json", "Points[0].Show.From", "no one raises the event"}}},
    {"stage set a custom scene names is missing",
     [](const DamagedCopy& c) { fs::remove(c.root() / kMemoryStage); },
     {{"story/E01/Street.json", "CustomScenes[0].Stage", "no stage set 'story/E01/MemoryStage'"}}},
    {"stage set whose figure has a look the figures cannot draw",
     [](const DamagedCopy& c) { c.edit(kMemoryStage, [](json& d) { d["Figures"][1]["Look"]["Style"] = "Mohawk"; }); },
     {{kMemoryStage, "Figures[1].Look.Style", "'Mohawk' is not a hair style"}}},
    {"stage set with a prop of no known shape and a misspelt field",
     [](const DamagedCopy& c) {
         // Two faults in different parts of one file, a bad value and an unknown key. Both are
         // expected, so the check has to go on after the first.
         c.edit(kMemoryStage, [](json& d) {
             d["Props"][0]["Shape"] = "Star";
             d["Grade"]["Vignete"] = 0.5;
         });
     },
     {{kMemoryStage, "Props[0].Shape", "expects \"Rectangle\""}, {kMemoryStage, "Grade.Vignete", ""}}},
    {"stage set's grade out of range",
     [](const DamagedCopy& c) { c.edit(kMemoryStage, [](json& d) { d["Grade"]["Alpha"] = 3; }); },
     {{kMemoryStage, "Grade.Alpha", "expects 0"}}},
    {"picture a stage set names is missing",
     [](const DamagedCopy& c) { fs::remove(c.root() / "story/art/old_car.png"); },
     {{kMemoryStage, "", "no such image 'story/art/old_car.png'"}}},
    {"conversation the street names is missing",
     [](const DamagedCopy& c) { c.edit(kStreet, [](json& d) { d["Points"][0]["Jobs"][0] = {{"Kind", "Conversation"}, {"Conversation", "story/E01/conversations/X"}}; }); },
     {{"story/E01/Street.json", "Points[0].Jobs[0].Conversation", "no such conversation 'story/E01/conversations/X'"}}},
    {"conversation named in code is deleted",
     [](const DamagedCopy& c) { fs::remove(c.root() / "conversations/Tip03.json"); },
     {{"scenes/market/MarketTutorial.cpp:", "\"conversations/Tip03\"", "no such conversation 'conversations/Tip03'"}}},
    {"mode the speaker does not have",
     [](const DamagedCopy& c) {
         c.edit("dialogue/avatars/Farid.json", [](json& d) {
             // The faces to keep go into a new array, since erasing from the array being walked
             // would upset the loop.
             json kept = json::array();
             for (const json& f : d["Faces"]) {
                 // A face that gives no Mode counts as Normal and is kept.
                 if (f.value("Mode", "Normal") != "Fear") kept.push_back(f);
             }
             d["Faces"] = kept;
         });
         // The line now asks for the mode just removed. Its FaceModeAnim goes too, so the mode is
         // all it asks of the avatar.
         c.edit(kTalk, [](json& d) { d["Dialogues"][0]["FaceMode"] = "Fear"; d["Dialogues"][0].erase("FaceModeAnim"); });
     },
     {{"conversations/Photo_Start.json", "Dialogues[0].FaceMode", "'Fear' is not a mode 'dialogue/avatars/Farid' has"}}},
    {"checkpoint nothing reaches",
     [](const DamagedCopy& c) {
         c.edit(kStreet, [](json& d) {
             for (json& p : d["Points"]) {
                 // Assigning adds the flag to jobs that did not have it, so afterwards every job
                 // of every point says false and nothing in the street's points reaches a
                 // checkpoint.
                 for (json& j : p["Jobs"]) j["ReachCheckPoint"] = false;
             }
         });
     },
     {{"story/Story_City.json", "", "is never reached"}}},
    {"events recorded before they happen",
     [](const DamagedCopy& c) {
         c.edit("story/E01/CheckPoints.json", [](json& d) {
             // This reference stays valid through the loop: the outer Datas array is never
             // resized, and only the inner list it names grows.
             json& first = d["Datas"][0]["Events"];
             // Starts at 1, because entry 0 is the one being filled. Lists [a], [b], [c] become
             // [a, b, c], [], []: every event stays recorded, but later ones now count as past
             // from the first checkpoint on.
             for (std::size_t i = 1; i < d["Datas"].size(); ++i) {
                 for (const json& e : d["Datas"][i]["Events"]) first.push_back(e);
                 d["Datas"][i]["Events"] = json::array();
             }
         });
     },
     {{"story/Story_City.json", "Episodes[0].CheckPoints[1]", "a game resumed at the checkpoint"}}},
    {"an optional event nothing raises, and one the story waits for",
     [](const DamagedCopy& c) {
         c.edit("story/E01/CheckPoints.json", [](json& d) {
             // Lands at Optional[1] and the push at the end at Optional[2], as the expected fields
             // say, so the shipped list must hold exactly one event. Adding another to it means
             // raising both numbers.
             d["Optional"].push_back("E01_99_Nobody_End");
             // Maryam's photo point waits for Javad's talk.
             for (json& data : d["Datas"]) {
                 // Rebuilds each recorded list without the one event, keeping the order of the
                 // others. The event is then declared optional and recorded nowhere, although the
                 // story depends on it.
                 json kept = json::array();
                 for (const json& e : data["Events"])
                     if (e != "E01_08_Javad_End") kept.push_back(e);
                 data["Events"] = kept;
             }
             d["Optional"].push_back("E01_08_Javad_End");
         });
     },
     {{"story/E01/CheckPoints.json", "Optional[1]", "'E01_99_Nobody_End' is raised by nothing"},
      {"story/E01/CheckPoints.json", "Optional[2]", "is waited for"}}},
    {"fields of the wrong shape",
     [](const DamagedCopy& c) {
         // Both files are still valid JSON, so parsing succeeds and the wrong type is met only
         // when fields are read. The validator has to report that rather than throw, since an
         // exception would fail the test.
         testsupport::TempDir::writeFile(c.root() / "story/Story_City.json", "[1, 2]");
         testsupport::TempDir::writeFile(c.root() / "story/E01/Street.json", "7");
         // The conversation must still be checked although the story and the street can no longer
         // be used. The expected entries leave the reasons open, as only the place matters here.
         c.edit(kTalk, [](json& d) {
             d["Dialogues"][0]["WithoutAvatar"] = "yes";
             // A number where a line object belongs, so the walk over the lines also meets an
             // entry without fields.
             d["Dialogues"][1] = 3;
         });
     },
     {{"story/Story_City.json", "", ""}, {"story/E01/Street.json", "", ""}, {"conversations/Photo_Start.json", "Dialogues[0].WithoutAvatar", ""}}},
    {"a box a page asks for is missing",
     [](const DamagedCopy& c) { c.edit("story/Layout.json", [](json& d) { d["pages"]["hud"].erase("ShopButton"); }); },
     {{"story/Layout.json", "pages.hud.ShopButton", "missing (a builder asks for this box)"}}},
    {"a page's box of the wrong shape",
     [](const DamagedCopy& c) { c.edit("story/Layout.json", [](json& d) { d["pages"]["pause"]["Menu"]["pos"] = json::array({0, 30, 1}); }); },
     {{"story/Layout.json", "pages.pause.Menu.pos", "two numbers"}}},
    {"JSON that does not parse",
     [](const DamagedCopy& c) { testsupport::TempDir::writeFile(c.root() / "dialogue/avatars/Farid.json", "{ \"CharacterName\": "); },
     {{"dialogue/avatars/Farid.json", "", ""}}},
};

// Adds nothing of its own; it ties the parameter type to the suite name that TEST_P and the
// instantiation at the end share.
class ContentValidatorDamage : public ::testing::TestWithParam<Damage> {};

// Runs once for each row of kDamages: copy the content, damage it, validate it, then look for
// every expected problem. Warnings are not looked at, so damage reported as a mere warning fails
// the row.
TEST_P(ContentValidatorDamage, IsReportedWithItsFileAndField) {
    const Damage& d = GetParam();
    DamagedCopy copy;
    // Must come before the validator runs, which sees only what is on disk by then.
    d.apply(copy);
    const ContentValidator::Report report = ContentValidator(copy.root()).run();
    for (const Expected& e : d.expected) {
        const std::string& file = e.file;
        bool found = false;
        for (const auto& p : report.problems.all()) {
            // rfind with position 0 tests for a prefix, so "scenes/menu/MenuScene.cpp:" matches
            // whatever comes after the colon. Searching for an empty reason succeeds at once,
            // which is what lets a row leave it open. All parts must match within the same
            // problem; a file from one and a reason from another do not count.
            found = found || (p.file.rfind(file, 0) == 0 && (e.field.empty() || p.field == e.field) && p.reason.find(e.reason) != std::string::npos);
        }
        // EXPECT and not ASSERT, so a row with two expected problems reports each one that is
        // missing. The message lists everything the validator did find.
        EXPECT_TRUE(found) << "expected " << file << ": " << e.field << ": ..." << e.reason << "... among\n" << lines(report.problems);
    }
}

// A prefix or suffix joined to its word or apart with a plain space is a warning
// naming the line; the right forms and words that only look alike are not, and
// warnings do not fail the check.
TEST(ContentValidator, HalfSpacesMissingInPersianTextAreWarnings) {
    // The rows with a warning come first, then those without. The latter hold the forms joined by
    // a half-space, and words such as «میوه» and «میدان» that merely begin with the letters of a
    // prefix.
    const struct {
        const char* text;
        const char* warning; // nullptr: none
    } cases[] = {
        {"تو چی میخوای؟", "«میخوای» has «می» joined"},
        {"من نمیدونم", "«نمیدونم» has «نمی» joined"},
        {"تو چی می خوای؟", "«می» before «خوای» is written with a plain space"},
        {"این کتاب ها مال توست", "«ها» after «کتاب» is written with a plain space"},
        {"یک خانه ای دیدم", "«ای» after «خانه» is written with a plain space"},
        {"تو چی می‌خوای؟", nullptr},
        {"کتاب‌ها روی میز است", nullptr},
        {"میوه و میدان و میوه‌فروشی", nullptr},
        {"ای بابا! فردا میام", nullptr},
        {"میوه‌فروشی سر کوچه", nullptr},
    };
    // Each case takes the place of one line, so this conversation needs at least as many lines as
    // there are cases.
    const std::string talk = "story/E01/conversations/E01_03_Baker.json"; // twelve lines
    DamagedCopy copy;
    copy.edit(talk, [&](json& d) {
        // Case i goes into line i, and the field name built further down relies on this to lead
        // from a warning back to its case. Only the text is replaced; speaker and face stay as
        // shipped.
        for (std::size_t i = 0; i < std::size(cases); ++i) d["Dialogues"][i]["DialogueID"] = cases[i].text;
    });
    const ContentValidator::Report report = ContentValidator(copy.root()).run();
    // Half-space findings must stay out of the problems. It also means the texts above have to
    // pass every other check, so a new case may use only characters the font has.
    EXPECT_TRUE(report.problems.empty()) << lines(report.problems);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string field = "Dialogues[" + std::to_string(i) + "].DialogueID";
        std::vector<std::string> got;
        // Keeps only the warnings for this one line, matching file and field exactly, so a finding
        // on another line can neither satisfy this case nor spoil it.
        for (const auto& w : report.warnings.all())
            if (w.file == talk && w.field == field) got.push_back(w.reason);
        if (cases[i].warning == nullptr) {
            EXPECT_TRUE(got.empty()) << cases[i].text << ": " << (got.empty() ? "" : got.front());
        } else {
            // Exactly one warning: none means the slip was missed, two that it was reported twice.
            // ASSERT stops the test before front() is called on an empty vector.
            ASSERT_EQ(got.size(), 1u) << cases[i].text << "\n" << lines(report.warnings);
            EXPECT_NE(got.front().find(cases[i].warning), std::string::npos) << got.front();
        }
    }
}

// Creates one test for each row and names it after the row rather than by its index, so a single
// damage can be picked with a test filter and keeps its name when rows are added before it.
INSTANTIATE_TEST_SUITE_P(Table, ContentValidatorDamage, ::testing::ValuesIn(kDamages), [](const ::testing::TestParamInfo<Damage>& param) {
    std::string n = param.param.name;
    for (char& ch : n) {
        // Test names may hold only letters, digits and underscores, so "companion's share" becomes
        // "companion_s_share". Two row names that differ only in punctuation would end up the
        // same, which GoogleTest refuses. The cast is needed because isalnum is undefined for
        // negative char values.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return n;
});

} // namespace
