/*
 * Turns a scenery JSON document into a StoryScenery and looks up its sign boards by name. Load is
 * the way in from a resource path: it hands Parse to the resource loader and wraps what comes back
 * as a shared, read-only object. Parse reads the buildings first, then the signs, then the plain
 * lists of places. Problems go to the reader's error list while parsing continues, and a building
 * or sign that added an error is not stored.
 */
#include "game/story/progress/StoryScenery.h"

#include <cctype>
#include <cmath>
#include <set>

#include "engine/resources/Resources.h"
#include "game/dialogue/ConversationJson.h"

namespace game {

namespace {

using Conversation::json::checkFields;
using Conversation::json::isName;

// The street is 72 units wide; a place far beyond it is a typing slip.
bool readPlace(const eng::JsonReader& r, const char* key, float& out) {
    // The value is written to out even when it is refused, so a caller must go by the result or
    // the error list and not by out.
    out = r.f32(key);
    // The finite test is needed beside the range test: a NaN compares false with everything and
    // would pass "> 200".
    if (!std::isfinite(out) || std::fabs(out) > 200.0f) {
        r.failField(key, "lies far outside the street (|x| > 200)");
        return false;
    }
    return r.has(key);
}

// Bad entries are skipped, so positions in the result can differ from those in the file: [3, "a",
// 8] gives 3 and 8, with the error reported at the second entry.
std::vector<float> readPlaces(const eng::JsonReader& r, const char* key) {
    std::vector<float> out;
    const auto list = r.optionalArray(key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const eng::Json* v = list[i].raw();
        if (v == nullptr || !v->is_number()) {
            list[i].fail("must be a place on the street (a number)");
            continue;
        }
        const float x = list[i].asF32();
        if (!std::isfinite(x) || std::fabs(x) > 200.0f) {
            list[i].fail("lies far outside the street (|x| > 200)");
            continue;
        }
        out.push_back(x);
    }
    return out;
}

} // namespace

// Returns null for an unknown board. The pointer leads into Signs, so it holds only while that
// vector is neither changed nor destroyed.
const StoryScenery::Sign* StoryScenery::sign(const std::string& board) const {
    for (const Sign& s : Signs) {
        if (s.Board == board) return &s;
    }
    return nullptr;
}

StoryScenery StoryScenery::Parse(const eng::JsonReader& r) {
    StoryScenery d;
    if (!r.isObject()) {
        r.fail("must be an object");
        return d;
    }
    checkFields(r, {"Row", "Signs", "Trees", "Benches", "Pots", "Lamps"});
    std::set<std::string> names;
    for (const eng::JsonReader& b : r.array("Row")) {
        if (!b.isObject()) {
            b.fail("must be an object: a House or a Front");
            continue;
        }
        Building g;
        const std::string kind = b.str("Kind");
        // The count is taken per building, before its fields are checked, so an error in one
        // building does not drop the next. It relies on b and r reporting into the same list.
        const std::size_t errorsBefore = r.errors().size();
        if (kind == "House") {
            checkFields(b, {"Kind", "X", "Width", "Wall"});
            g.What = Building::Kind::House;
            g.Width = b.f32("Width");
            // Written as a negated range so that NaN fails too; 0.5 and 30 themselves are
            // accepted.
            if (b.has("Width") && !(g.Width >= 0.5f && g.Width <= 30.0f)) b.failField("Width", "must lie from 0.5 to 30 street units");
            g.Wall = Conversation::json::color(b, "Wall", g.Wall);
            if (!b.has("Wall")) b.failField("Wall", "missing (expected a colour, \"#RRGGBB\")");
        } else if (kind == "Front") {
            checkFields(b, {"Kind", "Name", "X", "Picture"});
            g.What = Building::Kind::Front;
            g.Name = b.str("Name");
            if (b.has("Name") && !isName(g.Name)) b.failField("Name", "'" + g.Name + "' is no name: letters, digits and '_', a letter first");
            else if (!g.Name.empty() && !names.insert(g.Name).second) b.failField("Name", "'" + g.Name + "' names an earlier front too");
            g.Picture = b.str("Picture");
            if (g.Picture.empty() && b.has("Picture")) b.failField("Picture", "must name the front's picture");
        } else {
            if (b.has("Kind")) b.failField("Kind", "unknown kind '" + kind + "' (House, Front)");
            continue;
        }
        (void)readPlace(b, "X", g.X);
        if (r.errors().size() == errorsBefore) d.Row.push_back(std::move(g));
    }
    std::set<std::string> boards;
    for (const eng::JsonReader& s : r.optionalArray("Signs")) {
        if (!s.isObject()) {
            s.fail("must be an object with Board, X and Words");
            continue;
        }
        const std::size_t errorsBefore = r.errors().size();
        checkFields(s, {"Board", "X", "Words"});
        Sign sign;
        sign.Board = s.str("Board");
        if (s.has("Board") && !isName(sign.Board)) s.failField("Board", "'" + sign.Board + "' is no name: letters, digits and '_', a letter first");
        else if (!sign.Board.empty() && !boards.insert(sign.Board).second) s.failField("Board", "the board \"" + sign.Board + "\" is named twice");
        (void)readPlace(s, "X", sign.X);
        sign.Words = s.str("Words");
        // No character other than a space means no words, which covers both "" and "   ".
        if (s.has("Words") && sign.Words.find_first_not_of(' ') == std::string::npos) s.failField("Words", "a board needs its words");
        if (r.errors().size() == errorsBefore) d.Signs.push_back(std::move(sign));
    }
    d.Trees = readPlaces(r, "Trees");
    d.Benches = readPlaces(r, "Benches");
    d.Pots = readPlaces(r, "Pots");
    d.Lamps = readPlaces(r, "Lamps");
    return d;
}

std::shared_ptr<const StoryScenery> StoryScenery::Load(const std::string& resourcePath, std::vector<std::string>* errors) {
    // What loaded is kept: a street with one broken house still shows the rest.
    std::optional<StoryScenery> read = eng::Resources::loadKeepingWhatReads<StoryScenery>(resourcePath, &StoryScenery::Parse, errors);
    if (!read) return nullptr;
    auto out = std::make_shared<StoryScenery>(std::move(*read));
    // Set before returning, because callers receive the object as const.
    out->ResourcePath = resourcePath;
    return out;
}

} // namespace game
