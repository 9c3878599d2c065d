/*
 * Turns a street's JSON document into a StoryStreetData: its cast, switched objects, points with
 * their jobs, messages, custom scenes and sign words. Load passes Parse to the resource loader,
 * and Parse uses the small readers above it for the parts that repeat, such as Show blocks and
 * jobs. Order matters inside Parse, since points and jobs name people and are checked against the
 * cast read before them. Problems are added to the reader's error list and reading goes on. The
 * look-ups serve the finished data, and castMember serves Parse as well.
 */
#include "game/story/progress/StoryStreetData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>

#include "engine/resources/Resources.h"
#include "game/dialogue/ConversationJson.h"

namespace game {

namespace {

using Conversation::json::checkFields;

// Gives what follows the last slash: "story/talks/Baker" becomes "Baker". readJob builds a
// conversation's default end event from it.
std::string lastPart(const std::string& resourcePath) { return std::filesystem::path(resourcePath).filename().string(); }

// Without a Show block both events stay empty. That is no error here; the switches, which need a
// condition, test for it themselves after the call.
StoryStreetData::Show readShow(const eng::JsonReader& r) {
    StoryStreetData::Show s;
    const eng::JsonReader show = r.optionalChild("Show");
    if (!show.exists()) return s;
    if (!show.isObject()) {
        show.fail("must be an object with From and Until");
        return s;
    }
    checkFields(show, {"From", "Until"});
    s.From = show.optStr("From");
    s.Until = show.optStr("Until");
    // Two empty names are equal too, so From must be non-empty before the comparison counts as an
    // error.
    if (!s.From.empty() && s.From == s.Until) show.failField("Until", "is the same event as From: the object could never be on");
    return s;
}

float readX(const eng::JsonReader& r, const char* key) {
    const float x = r.f32(key);
    // The street is 72 units wide; a point far beyond it is a typing slip.
    if (std::fabs(x) > 200.0f) r.failField(key, "lies far outside the street (|x| > 200)");
    return x;
}

// Leaves out untouched and returns false when no kind matches. The names here must agree with
// ToString below, which turns a kind back into its word.
bool readKind(const eng::JsonReader& j, StoryStreetData::JobKind& out) {
    using K = StoryStreetData::JobKind;
    const std::string kind = j.str("Kind");
    static const std::pair<const char*, K> kinds[] = {{"Conversation", K::Conversation}, {"Buy", K::Buy},
                                                      {"Market", K::Market},             {"Question", K::Question},
                                                      {"Additive", K::Additive},         {"EndEpisode", K::EndEpisode}};
    for (const auto& [name, k] : kinds) {
        if (kind == name) {
            out = k;
            return true;
        }
    }
    // Only a Kind that is present can be called unknown, hence the has() test.
    if (j.has("Kind"))
        j.failField("Kind", "unknown kind '" + kind + "' (Conversation, Buy, Market, Question, Additive, EndEpisode)");
    return false;
}

// Reads one job and fills only the fields its kind uses. On a bad kind it returns early with a
// half-filled job; the error recorded on the way is what makes Parse leave out the whole point.
StoryStreetData::Job readJob(const eng::JsonReader& j, const std::string& where) {
    using K = StoryStreetData::JobKind;
    StoryStreetData::Job job;
    // Set before any check, so a job returned early still tells where it stood in the file.
    job.Where = where;
    if (!j.isObject()) {
        j.fail("must be an object with a Kind");
        return job;
    }
    checkFields(j, {"Kind", "Name", "EndEvent", "ReachCheckPoint", "Conversation", "Npc", "Item", "Question", "Scene", "StartText",
                    "EndText", "Day"});
    if (!readKind(j, job.Kind)) return job;
    // The kind must be known by now, because its word is the default name: a Buy job without a
    // Name is called "Buy".
    job.Name = j.optStr("Name", ToString(job.Kind));
    job.EndEvent = j.optStr("EndEvent");
    job.ReachCheckPoint = j.optBool("ReachCheckPoint", false);
    job.Npc = j.optStr("Npc");
    switch (job.Kind) {
    case K::Conversation:
        job.Conversation = j.str("Conversation");
        if (job.Conversation.empty() && j.has("Conversation")) j.failField("Conversation", "must name a conversation");
        // The naming rule: a conversation's end is its file's name and "_End".
        if (job.EndEvent.empty() && !job.Conversation.empty()) job.EndEvent = lastPart(job.Conversation) + "_End";
        break;
    case K::Buy: {
        const eng::JsonReader item = j.child("Item");
        if (!item.isObject()) break;
        checkFields(item, {"Name", "Icon", "Title", "Price", "Npc", "Start", "Success", "Fail"});
        job.Item.Name = item.str("Name");
        job.Item.Icon = item.optStr("Icon");
        job.Item.Title = item.str("Title");
        job.Item.Price = item.i32("Price");
        if (job.Item.Price <= 0 && item.has("Price")) item.failField("Price", "must be more than 0 coins");
        job.Item.Npc = item.optStr("Npc");
        job.Item.Start = item.optStr("Start");
        job.Item.Success = item.optStr("Success");
        job.Item.Fail = item.optStr("Fail");
        // The same idea for purchases: an item named "Bread" ends with "Buy_Bread" unless the file
        // gives an EndEvent.
        if (job.EndEvent.empty() && !job.Item.Name.empty()) job.EndEvent = "Buy_" + job.Item.Name;
        break;
    }
    case K::Market:
        // Day is assigned only when the file has the block, so a market job without a twist keeps
        // its default. Inside the block a missing Patience counts as 1 and missing ExtraGoods as
        // 0.
        if (j.has("Day")) {
            const eng::JsonReader day = j.child("Day");
            checkFields(day, {"Patience", "ExtraGoods"});
            ShopDayTwist t;
            t.Patience = day.optF32("Patience", 1.0f);
            t.ExtraGoods = day.optI32("ExtraGoods", 0);
            // The negated form also rejects NaN, which would slip through two separate
            // comparisons.
            if (!(t.Patience >= 0.3f && t.Patience <= 2.0f)) day.failField("Patience", "must lie from 0.3 to 2");
            if (t.ExtraGoods < 0 || t.ExtraGoods > 3) day.failField("ExtraGoods", "must lie from 0 to 3");
            job.Day = t;
        }
        break;
    case K::Question:
        job.Question = j.str("Question");
        // Unlike Conversation and Buy, this kind has no rule for deriving an end event, so an
        // empty one is an error.
        if (job.EndEvent.empty()) j.failField("EndEvent", "a question job must name the event its closing announces");
        break;
    case K::Additive:
        job.Scene = j.str("Scene");
        job.StartText = j.optStr("StartText");
        job.EndText = j.optStr("EndText");
        break;
    case K::EndEpisode:
        break;
    }
    return job;
}

} // namespace

// The words double as default job names in readJob, so changing one here changes the name of every
// job that gives none. The "?" is reached only by a value outside the enum.
const char* ToString(StoryStreetData::JobKind k) {
    using K = StoryStreetData::JobKind;
    switch (k) {
    case K::Conversation: return "Conversation";
    case K::Buy: return "Buy";
    case K::Market: return "Market";
    case K::Question: return "Question";
    case K::Additive: return "Additive";
    case K::EndEpisode: return "EndEpisode";
    }
    return "?";
}

// Returns the first match, so of two members with the same name the later one is not found this
// way. Null means nobody has the name. The pointer leads into Cast and holds only while that
// vector is unchanged.
const StoryStreetData::CastMember* StoryStreetData::castMember(const std::string& name) const {
    for (const CastMember& c : Cast) {
        if (c.Name == name) return &c;
    }
    return nullptr;
}

const StoryStreetData::CustomScene* StoryStreetData::customScene(const std::string& scene) const {
    for (const CustomScene& c : CustomScenes) {
        if (c.Scene == scene) return &c;
    }
    return nullptr;
}

// With At set, X is an offset from that person: a member at 12 and an X of -1.5 give 10.5. It uses
// the member's own X and does not look at Moves. If the person is not found, X is taken as a place
// on the street.
float StoryStreetData::pointX(const Point& p) const {
    if (p.At.empty()) return p.X;
    const CastMember* c = castMember(p.At);
    return c != nullptr ? c->X + p.X : p.X;
}

namespace {
bool isColour(const std::string& c) {
    // The length is tested first, so c[0] is read only from a seven-character string. The cast to
    // unsigned char is needed because isxdigit is undefined for negative char values, which
    // non-ASCII text can produce.
    return c.size() == 7 && c[0] == '#' && std::all_of(c.begin() + 1, c.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)) != 0; });
}
} // namespace

// Reads the sections in a fixed order. The cast must come before the points, whose At and Npc
// names are looked up in d.Cast while they are read.
StoryStreetData StoryStreetData::Parse(const eng::JsonReader& r) {
    StoryStreetData d;
    if (!r.isObject()) {
        r.fail("must be an object");
        return d;
    }
    checkFields(r, {"Episode", "Cast", "Switches", "Points", "StartMessage", "EndMessage", "Companions", "CustomScenes", "Signs"});
    if (r.has("Companions"))
        r.failField("Companions", "the street does not place companions: the episode's entry in story/Story_City names its companions file");
    d.Episode = r.str("Episode");

    std::set<std::string> names;
    const auto cast = r.optionalArray("Cast");
    for (std::size_t i = 0; i < cast.size(); ++i) {
        const eng::JsonReader& c = cast[i];
        CastMember m;
        // The index is the entry's place in the file. Entries that are no objects are skipped, so
        // it can be higher than the member's index in Cast.
        m.Where = "Cast[" + std::to_string(i) + "]";
        if (!c.isObject()) {
            c.fail("must be an object");
            continue;
        }
        checkFields(c, {"Name", "Avatar", "X", "Height", "FacingLeft", "Show", "Moves"});
        m.Name = c.str("Name");
        m.Avatar = c.str("Avatar");
        m.X = readX(c, "X");
        m.Height = c.optF32("Height", 2.5f);
        if (m.Height < 0.5f || m.Height > 6.0f) c.failField("Height", "must be between 0.5 and 6 units");
        m.FacingLeft = c.optBool("FacingLeft", false);
        m.When = readShow(c);
        for (const eng::JsonReader& mv : c.optionalArray("Moves")) {
            checkFields(mv, {"X", "After"});
            m.Moves.push_back({readX(mv, "X"), mv.optStr("After")});
        }
        // An empty name is kept out of the set, so two nameless members are not reported as
        // duplicates of each other.
        if (!m.Name.empty() && !names.insert(m.Name).second) c.failField("Name", "a second cast member is called '" + m.Name + "'");
        d.Cast.push_back(std::move(m));
    }

    const auto switches = r.optionalArray("Switches");
    for (std::size_t i = 0; i < switches.size(); ++i) {
        const eng::JsonReader& s = switches[i];
        if (!s.isObject()) {
            s.fail("must be an object with Object and Show");
            continue;
        }
        checkFields(s, {"Object", "Show"});
        Switch w;
        w.Where = "Switches[" + std::to_string(i) + "]";
        w.Object = s.str("Object");
        w.When = readShow(s);
        // An object that is always on needs no switch, so here, unlike for cast and points, a Show
        // without events is an error.
        if (w.When.always()) s.failField("Show", "switches nothing: give From or Until");
        d.Switches.push_back(std::move(w));
    }

    std::set<std::string> pointNames;
    const auto points = r.array("Points");
    for (std::size_t i = 0; i < points.size(); ++i) {
        const eng::JsonReader& p = points[i];
        // The point's own baseline: whatever its fields or jobs report after this line raises the
        // count and drops the point, while errors from the cast or earlier points do not.
        const std::size_t errorsBefore = r.errors().size();
        Point pt;
        pt.Where = "Points[" + std::to_string(i) + "]";
        if (!p.isObject()) {
            p.fail("must be an object");
            continue;
        }
        checkFields(p, {"Name", "X", "At", "MarkerLift", "NearX", "WalkIn", "Show", "Jobs"});
        pt.Name = p.str("Name");
        if (!pt.Name.empty() && !pointNames.insert(pt.Name).second) p.failField("Name", "a second point is called '" + pt.Name + "'");
        pt.At = p.optStr("At");
        // X means two things: a place on the street when At is empty, otherwise an offset from the
        // person, which may be left out and is then 0.
        pt.X = pt.At.empty() ? readX(p, "X") : p.optF32("X", 0.0f);
        if (!pt.At.empty() && d.castMember(pt.At) == nullptr) p.failField("At", "no cast member is called '" + pt.At + "'");
        pt.MarkerLift = p.optF32("MarkerLift", -1.0f);
        pt.NearX = p.optF32("NearX", 1.4f);
        if (pt.NearX < 0.0f || pt.NearX > 10.0f) p.failField("NearX", "must be between 0 and 10 units");
        pt.WalkIn = p.optBool("WalkIn", false);
        pt.When = readShow(p);
        const auto jobs = p.array("Jobs");
        if (p.has("Jobs") && jobs.empty()) p.failField("Jobs", "a point needs at least one job");
        for (std::size_t k = 0; k < jobs.size(); ++k) {
            Job job = readJob(jobs[k], pt.Where + ".Jobs[" + std::to_string(k) + "]");
            // Both places where a job can name a person are checked the same way. Item.Npc is read
            // only for Buy jobs and stays empty for the other kinds, where the check passes over
            // it.
            for (const std::string* npc : {&job.Npc, &job.Item.Npc}) {
                if (!npc->empty() && d.castMember(*npc) == nullptr)
                    jobs[k].fail("the person '" + *npc + "' is not in the cast");
            }
            pt.Jobs.push_back(std::move(job));
        }
        // Without an Until of its own, a point lasts until its first job's end event: a first job
        // talking "story/talks/Baker" gives "Baker_End". This must run after the jobs are read,
        // since readJob may have derived that event. If the first job has no end event, as a
        // Market job may not, Until stays empty.
        if (pt.When.Until.empty() && !pt.Jobs.empty()) pt.When.Until = pt.Jobs.front().EndEvent;
        // A point with a problem is left out; the street opens with the others.
        if (r.errors().size() == errorsBefore) d.Points.push_back(std::move(pt));
    }

    // The two messages share one loop because both have an EndEvent; only the start message reads
    // a StartEvent and only the end message a Reward.
    for (const char* key : {"StartMessage", "EndMessage"}) {
        const eng::JsonReader m = r.optionalChild(key);
        if (!m.exists()) continue;
        if (!m.isObject()) {
            m.fail("must be an object");
            continue;
        }
        Message msg;
        const bool start = std::string(key) == "StartMessage";
        if (start) {
            checkFields(m, {"StartEvent", "EndEvent"});
            msg.StartEvent = m.str("StartEvent");
        } else {
            checkFields(m, {"EndEvent", "Reward"});
            msg.Reward = m.optI32("Reward", 0);
            if (msg.Reward < 0) m.failField("Reward", "must be 0 or more coins");
        }
        msg.EndEvent = m.str("EndEvent");
        (start ? d.StartMessage : d.EndMessage) = msg;
    }

    const auto scenes = r.optionalArray("CustomScenes");
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const eng::JsonReader& s = scenes[i];
        CustomScene cs;
        cs.Where = "CustomScenes[" + std::to_string(i) + "]";
        if (!s.isObject()) {
            s.fail("must be an object");
            continue;
        }
        checkFields(s, {"Scene", "Title", "Colour", "Ambience", "Stage", "Jobs"});
        cs.Scene = s.str("Scene");
        cs.Title = s.optStr("Title");
        cs.Stage = s.optStr("Stage");
        // The default is the colour the struct starts with, so the check below runs on it too when
        // the file gives none.
        cs.Colour = s.optStr("Colour", cs.Colour);
        if (!isColour(cs.Colour)) s.failField("Colour", "expects \"#RRGGBB\", got \"" + cs.Colour + "\"");
        // In the order of Story_AmbientSfx::OtherType.
        static const char* const kAmbiences[] = {"Street", "KhoneDaei", "AmlakMerila"};
        const std::string ambience = s.optStr("Ambience", kAmbiences[0]);
        const auto known = std::find(std::begin(kAmbiences), std::end(kAmbiences), ambience);
        if (known == std::end(kAmbiences)) {
            s.failField("Ambience", "expects \"Street\", \"KhoneDaei\" or \"AmlakMerila\", got \"" + ambience + "\"");
        } else {
            // The position in the list is the stored number: "Street" gives 0, "KhoneDaei" 1 and
            // "AmlakMerila" 2. Reordering the list would therefore change which ambience plays. An
            // unknown name leaves the struct's initial value.
            cs.Ambience = static_cast<int>(known - std::begin(kAmbiences));
        }
        const auto jobs = s.array("Jobs");
        for (std::size_t k = 0; k < jobs.size(); ++k) {
            const eng::JsonReader& j = jobs[k];
            if (!j.isObject()) {
                j.fail("must be an object");
                continue;
            }
            checkFields(j, {"StartEvent", "EndEvent", "ReachCheckPoint", "Conversations"});
            CustomJob cj;
            // Built from the scene's own location, for example "CustomScenes[1].Jobs[0]", with k
            // counting skipped entries too.
            cj.Where = cs.Where + ".Jobs[" + std::to_string(k) + "]";
            cj.StartEvent = j.str("StartEvent");
            cj.EndEvent = j.str("EndEvent");
            cj.ReachCheckPoint = j.optBool("ReachCheckPoint", false);
            const auto talks = j.array("Conversations");
            if (j.has("Conversations") && talks.empty()) j.failField("Conversations", "a job needs at least one conversation");
            for (const eng::JsonReader& t : talks) cj.Conversations.push_back(t.asStr());
            cs.Jobs.push_back(std::move(cj));
        }
        d.CustomScenes.push_back(std::move(cs));
    }
    const auto signs = r.optionalArray("Signs");
    for (std::size_t i = 0; i < signs.size(); ++i) {
        checkFields(signs[i], {"Board", "Words"});
        const std::string board = signs[i].str("Board");
        const std::string words = signs[i].str("Words");
        // emplace does not overwrite, so when a board is named twice the first words stay and the
        // second entry is reported.
        if (!board.empty() && !d.Signs.emplace(board, words).second) signs[i].failField("Board", "the board \"" + board + "\" is named twice");
    }
    return d;
}

std::shared_ptr<const StoryStreetData> StoryStreetData::Load(const std::string& resourcePath, std::vector<std::string>* errors) {
    // The street opens with what loaded, the broken entries left out.
    std::optional<StoryStreetData> read = eng::Resources::loadKeepingWhatReads<StoryStreetData>(resourcePath, &StoryStreetData::Parse, errors);
    // Nothing could be read, so there is no street at all; this differs from a street with entries
    // left out, which is still returned.
    if (!read) return nullptr;
    auto out = std::make_shared<StoryStreetData>(std::move(*read));
    out->ResourcePath = resourcePath;
    return out;
}

} // namespace game
