/*
 * Turns the companions' JSON into checked data. Load hands Parse to the resource loader; Parse
 * walks the companions, readStage reads each stage and readParts the nested shapes of its look.
 * Problems are reported on the reader and reading mostly goes on, so one pass finds many of them.
 * Parse compares the error count before and after a companion and keeps only those that added
 * none, so the helpers may return half-valid values once they have reported.
 */
#include "game/story/companions/StoryCompanionsData.h"

#include <cctype>
#include <cmath>
#include <set>

#include "engine/resources/Resources.h"
#include "game/dialogue/ConversationJson.h"

namespace game {

namespace {

using Conversation::json::checkFields;
using Conversation::json::isName;
using Part = StoryCompanionsData::Part;

// Two numbers, [x, y]; `positive` for a size.
eng::Vec2 readPair(const eng::JsonReader& r, const char* key, eng::Vec2 fallback, bool positive) {
    // A missing pair is no error: the caller's default stands.
    if (!r.has(key)) return fallback;
    const eng::JsonReader v = r.child(key);
    if (!v.isArray() || v.size() != 2 || !v.at(0).raw()->is_number() || !v.at(1).raw()->is_number()) {
        r.failField(key, "expects two numbers, [x, y]");
        return fallback;
    }
    const eng::Vec2 p{v.at(0).asF32(), v.at(1).asF32()};
    // The finite test is needed beside the limits, because a NaN compares false with 50 and would
    // pass them.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 50.0f || std::fabs(p.y) > 50.0f) {
        r.failField(key, "lies far from the companion (more than 50 units)");
        return fallback;
    }
    // The bad size is still returned; the reported error is what keeps the companion out.
    if (positive && (p.x <= 0.0f || p.y <= 0.0f)) r.failField(key, "a size must be above 0 both ways");
    return p;
}

bool readShape(const eng::JsonReader& r, eng::SpriteShape& out) {
    static const std::pair<const char*, eng::SpriteShape> kinds[] = {
        {"Rectangle", eng::SpriteShape::Rectangle}, {"RoundedRectangle", eng::SpriteShape::RoundedRectangle}, {"Circle", eng::SpriteShape::Circle}};
    const std::string s = r.str("Shape");
    for (const auto& [name, k] : kinds) {
        if (s == name) {
            out = k;
            return true;
        }
    }
    // Speaks up only for a Shape that is present but unknown; without the field the function just
    // returns false, and readParts drops the part.
    if (r.has("Shape")) r.failField("Shape", "unknown shape '" + s + "' (Rectangle, RoundedRectangle, Circle)");
    return false;
}

// Reads a list of shapes and calls itself for groups. Stage art starts at depth 0, so a group may
// hold groups (depth 1) whose parts are plain shapes (depth 2); a Parts field at depth 2 is
// refused, which also bounds the recursion.
std::vector<Part> readParts(const eng::JsonReader& r, const char* key, int depth) {
    std::vector<Part> out;
    for (const eng::JsonReader& p : r.optionalArray(key)) {
        if (!p.isObject()) {
            p.fail("must be an object: a shape, or a group with Parts");
            continue;
        }
        Part part;
        part.Name = p.str("Name");
        if (part.Name.empty() && p.has("Name")) p.failField("Name", "must name the shape");
        part.At = readPair(p, "At", {}, false);
        if (p.has("Parts")) {
            // A group and a shape allow different fields: a Size or Colour on a group is not in
            // its list, as the group only moves its parts.
            checkFields(p, {"Name", "At", "Parts"});
            if (depth >= 2) {
                p.failField("Parts", "groups go at most two deep");
                continue;
            }
            part.Parts = readParts(p, "Parts", depth + 1);
            // Without parts, isGroup() would be false and the entry would count as a plain shape
            // with default size and colour.
            if (part.Parts.empty()) p.failField("Parts", "a group needs at least one part");
        } else {
            checkFields(p, {"Name", "Shape", "At", "Size", "Colour", "Order", "Corner"});
            if (!readShape(p, part.Shape)) continue;
            // The defaults come from Part itself: 1 by 1, white, order 20.
            part.Size = readPair(p, "Size", part.Size, true);
            part.Colour = Conversation::json::color(p, "Colour", part.Colour);
            part.Order = p.optI32("Order", part.Order);
            part.Corner = p.optF32("Corner", 0.0f);
            if (part.Corner < 0.0f) p.failField("Corner", "must be 0 or more");
            // A Corner of 0 is accepted on every shape, since it changes nothing.
            if (part.Corner > 0.0f && part.Shape != eng::SpriteShape::RoundedRectangle)
                p.failField("Corner", "only a RoundedRectangle has rounded corners");
        }
        out.push_back(std::move(part));
    }
    return out;
}

// Reads one stage; index is its place in the file's list and decides which fields it may have.
// Stage 0 returns early with only its number, art and share, while later stages must also say what
// they cost and how they are sold.
StoryCompanionsData::Stage readStage(const eng::JsonReader& s, std::size_t index, const std::string& where) {
    StoryCompanionsData::Stage st;
    st.Where = where;
    checkFields(s, {"Stage", "Price", "Title", "Icon", "Tag", "Conversation", "Thanks", "Share", "Art"});
    st.Number = s.i32("Stage", -1);
    // The number must repeat the place, so the third entry says 2. This catches a stage that was
    // moved or left out, which would otherwise shift the meaning of the stored purchase flags.
    if (s.has("Stage") && st.Number != static_cast<int>(index)) {
        s.failField("Stage", "is " + std::to_string(st.Number) + " in place " + std::to_string(index) +
                                 ": the stages are numbered 0, 1, 2, ... in order");
    }
    st.Art = readParts(s, "Art", 0);
    st.Share = s.optF32("Share", 0.0f);
    // Written as a negated range so that a NaN fails too; both 0 and 0.5 are allowed.
    if (!(st.Share >= 0.0f && st.Share <= 0.5f)) s.failField("Share", "must lie from 0 to 0.5 of a day's takings");
    if (index == 0) {
        // The first stage is given with the companion's event, never sold.
        for (const char* key : {"Price", "Title", "Icon", "Tag", "Conversation", "Thanks"}) {
            if (s.has(key)) s.failField(key, "the first stage comes free with the start event: it has no " + std::string(key));
        }
        return st;
    }
    st.Price = s.i32("Price");
    if (s.has("Price") && (st.Price <= 0 || st.Price > StoryCompanionsData::kMaxPrice)) {
        s.failField("Price", "is " + std::to_string(st.Price) + ": a stage costs from 1 to " + std::to_string(StoryCompanionsData::kMaxPrice) +
                                 " coins");
    }
    // Reads a text and reports it when the field is there but empty; a field that is absent gets
    // no message from here.
    auto named = [&](const char* key, std::string& out, const char* what) {
        out = s.str(key);
        if (out.empty() && s.has(key)) s.failField(key, std::string("must name ") + what);
    };
    named("Title", st.Title, "what is bought");
    named("Icon", st.Icon, "the picture on the purchase page");
    named("Tag", st.Tag, "the word on the buy button");
    named("Conversation", st.Conversation, "the conversation before the purchase");
    // The one sale text that may be missing or empty: the stage is then bought without thanks.
    st.Thanks = s.optStr("Thanks");
    return st;
}

} // namespace

// Matches the exact name. The pointer leads into Companions, so it holds only as long as that list
// is neither changed nor destroyed.
const StoryCompanionsData::Companion* StoryCompanionsData::find(const std::string& name) const {
    for (const Companion& c : Companions) {
        if (c.Name == name) return &c;
    }
    return nullptr;
}

StoryCompanionsData StoryCompanionsData::Parse(const eng::JsonReader& r) {
    StoryCompanionsData d;
    if (!r.isObject()) {
        r.fail("must be an object");
        return d;
    }
    checkFields(r, {"Companions"});
    const auto list = r.array("Companions");
    // Also holds the names of companions that are left out later, so a namesake further down is
    // still refused.
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const eng::JsonReader& c = list[i];
        Companion who;
        who.Where = "Companions[" + std::to_string(i) + "]";
        if (!c.isObject()) {
            c.fail("must be an object");
            continue;
        }
        // Taken before the first field is read. The comparison at the end of the loop relies on
        // the child readers reporting into the same list as r.
        const std::size_t errorsBefore = r.errors().size();
        checkFields(c, {"Name", "Avatar", "Height", "X", "FacingLeft", "StartEvent", "TagLift", "Stages"});
        who.Name = c.str("Name");
        if (c.has("Name") && !isName(who.Name)) {
            // The name is added to the set by the test itself: insert gives false in second when
            // it was there already. Of two companions with one name, the second is the one
            // refused.
            c.failField("Name", "'" + who.Name + "' is no name: letters, digits and '_', a letter first (it names the stored flags)");
        } else if (!who.Name.empty() && !names.insert(who.Name).second) {
            c.failField("Name", "'" + who.Name + "' is the name of an earlier companion too: their stored stages would be one");
        }
        who.Avatar = c.str("Avatar");
        if (who.Avatar.empty() && c.has("Avatar")) c.failField("Avatar", "must name the companion's face (dialogue/avatars/...)");
        who.Height = c.optF32("Height", who.Height);
        if (!(who.Height >= 0.5f && who.Height <= 5.0f)) c.failField("Height", "must lie from 0.5 to 5 street units");
        who.X = c.f32("X");
        // The street is 72 units wide; a place far beyond it is a typing slip.
        if (std::fabs(who.X) > 200.0f) c.failField("X", "lies far outside the street (|x| > 200)");
        who.FacingLeft = c.optBool("FacingLeft", false);
        who.StartEvent = c.str("StartEvent");
        if (who.StartEvent.empty() && c.has("StartEvent")) c.failField("StartEvent", "must name the event the companion comes with");
        who.TagLift = c.optF32("TagLift", who.TagLift);
        if (!(who.TagLift >= 0.0f && who.TagLift <= 10.0f)) c.failField("TagLift", "must lie from 0 to 10 street units");
        const auto stages = c.array("Stages");
        if (c.has("Stages") && stages.empty()) c.failField("Stages", "a companion needs at least its first stage");
        if (stages.size() > static_cast<std::size_t>(kMaxStages))
            c.failField("Stages", "has " + std::to_string(stages.size()) + " stages: at most " + std::to_string(kMaxStages));
        // Stops at kMaxStages even when the list is longer: of 9 stages, which is reported above,
        // only 0 to 7 are read.
        for (std::size_t k = 0; k < stages.size() && k < static_cast<std::size_t>(kMaxStages); ++k) {
            if (!stages[k].isObject()) {
                stages[k].fail("must be an object");
                continue;
            }
            // Passes the place k rather than Stages.size(), so numbers and locations still match
            // the file after an entry that was no object.
            who.Stages.push_back(readStage(stages[k], k, who.Where + ".Stages[" + std::to_string(k) + "]"));
        }
        // An unchanged count means that no field, stage or part of this companion was reported.
        if (r.errors().size() == errorsBefore) d.Companions.push_back(std::move(who));
    }
    return d;
}

std::shared_ptr<const StoryCompanionsData> StoryCompanionsData::Load(const std::string& resourcePath, std::vector<std::string>* errors) {
    // The street keeps the companions that loaded.
    std::optional<StoryCompanionsData> read = eng::Resources::loadKeepingWhatReads<StoryCompanionsData>(resourcePath, &StoryCompanionsData::Parse, errors);
    if (!read) return nullptr;
    auto out = std::make_shared<StoryCompanionsData>(std::move(*read));
    // Parse sees only the reader, so the path is filled in here, before callers get the data as
    // const.
    out->ResourcePath = resourcePath;
    return out;
}

} // namespace game
