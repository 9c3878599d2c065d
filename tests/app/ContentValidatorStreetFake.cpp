// Stands in for the street data's loader until the game has one: reads the
// documented Street.json shape closely enough for the validator's tests.
// Linked only when game/story/StoryStreetData.cpp does not exist.
#include "engine/resources/Resources.h"
#include "game/story/StoryStreetData.h"

namespace game {

namespace {

// Shared by cast members, switches and points. Without a Show object the result keeps its default
// fields.
StoryStreetData::Show show(const eng::JsonReader& r) {
    StoryStreetData::Show s;
    const eng::JsonReader c = r.optionalChild("Show");
    if (c.isObject()) {
        s.From = c.optStr("From");
        s.Until = c.optStr("Until");
    }
    return s;
}

// 'story/talk/Hello' gives 'Hello'. A path without a slash comes back whole, and one ending in a
// slash gives an empty name.
std::string baseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads the kind, then the fields whatever the kind is, and works out a missing EndEvent last,
// because that needs Kind, Conversation and Item.Name. Where is left for Parse() to fill.
StoryStreetData::Job job(const eng::JsonReader& r) {
    StoryStreetData::Job j;
    const std::string kind = r.str("Kind");
    using K = StoryStreetData::JobKind;
    // The names must match exactly, case included; any other text is reported against the Kind
    // field.
    if (kind == "Conversation") j.Kind = K::Conversation;
    else if (kind == "Buy") j.Kind = K::Buy;
    else if (kind == "Market") j.Kind = K::Market;
    else if (kind == "Question") j.Kind = K::Question;
    else if (kind == "Additive") j.Kind = K::Additive;
    else if (kind == "EndEpisode") j.Kind = K::EndEpisode;
    else r.failField("Kind", "'" + kind + "' is not a job kind");
    j.EndEvent = r.optStr("EndEvent");
    j.ReachCheckPoint = r.optBool("ReachCheckPoint", false);
    j.Conversation = r.optStr("Conversation");
    j.Npc = r.optStr("Npc");
    j.Question = r.optStr("Question");
    j.Scene = r.optStr("Scene");
    j.StartText = r.optStr("StartText");
    j.EndText = r.optStr("EndText");
    const eng::JsonReader item = r.optionalChild("Item");
    // An item is read for any kind of job, not just Buy. Its Name is read with str() and the rest
    // with the optional readers.
    if (item.isObject()) {
        j.Item.Name = item.str("Name");
        j.Item.Icon = item.optStr("Icon");
        j.Item.Title = item.optStr("Title");
        j.Item.Price = item.optI32("Price", 0);
        j.Item.Npc = item.optStr("Npc");
        j.Item.Start = item.optStr("Start");
        j.Item.Success = item.optStr("Success");
        j.Item.Fail = item.optStr("Fail");
    }
    // A conversation 'story/E01/conversations/Hello' without an EndEvent ends with 'Hello_End'. An
    // EndEvent given in the data wins.
    if (j.EndEvent.empty() && j.Kind == K::Conversation && !j.Conversation.empty()) j.EndEvent = baseName(j.Conversation) + "_End";
    // Buying an item named Bread ends with 'Buy_Bread'. The four other kinds get no derived event.
    if (j.EndEvent.empty() && j.Kind == K::Buy) j.EndEvent = "Buy_" + j.Item.Name;
    return j;
}

} // namespace

// The first match wins when a name occurs twice. The pointer leads into Cast, so it holds only
// while this object lives and Cast is not changed.
const StoryStreetData::CastMember* StoryStreetData::castMember(const std::string& name) const {
    for (const auto& c : Cast) {
        if (c.Name == name) return &c;
    }
    return nullptr;
}

// The same search by Scene, with the same limit on the pointer's life; null means the street has
// no entry for that scene.
const StoryStreetData::CustomScene* StoryStreetData::customScene(const std::string& scene) const {
    for (const auto& c : CustomScenes) {
        if (c.Scene == scene) return &c;
    }
    return nullptr;
}

// A point can take its place from a cast member. With X 3 and At 'Farid' the result is Farid's X
// if he is in the cast; if nobody has that name, or At is empty, it is 3.
float StoryStreetData::pointX(const Point& p) const {
    const CastMember* c = p.At.empty() ? nullptr : castMember(p.At);
    return c != nullptr ? c->X : p.X;
}

// Copies the document section by section without checking one against another, so a name that
// leads nowhere gets through. Cast members, switches, points, jobs and custom scenes keep the path
// of their JSON node, which lets a later check say where a problem lies.
StoryStreetData StoryStreetData::Parse(const eng::JsonReader& r) {
    StoryStreetData d;
    d.Episode = r.str("Episode");
    for (const auto& c : r.optionalArray("Cast")) {
        CastMember m;
        m.Name = c.str("Name");
        m.Avatar = c.optStr("Avatar");
        m.X = c.optF32("X", 0.0f);
        m.When = show(c);
        m.Where = c.path();
        d.Cast.push_back(m);
    }
    // Filled by position: the object, its Show window, then the path.
    for (const auto& s : r.optionalArray("Switches")) d.Switches.push_back({s.str("Object"), show(s), s.path()});
    for (const auto& p : r.optionalArray("Points")) {
        Point pt;
        pt.Name = p.str("Name");
        pt.X = p.optF32("X", 0.0f);
        pt.At = p.optStr("At");
        pt.When = show(p);
        for (const auto& j : p.array("Jobs")) {
            pt.Jobs.push_back(job(j));
            // Set on the stored copy, as job() does not know about Where.
            pt.Jobs.back().Where = j.path();
        }
        // A point without an Until takes the EndEvent of its first job, not its last. This has to
        // follow the loop, since job() may have derived that event: a first job of buying Bread
        // gives 'Buy_Bread'.
        if (pt.When.Until.empty() && !pt.Jobs.empty()) pt.When.Until = pt.Jobs.front().EndEvent;
        pt.Where = p.path();
        d.Points.push_back(pt);
    }
    const eng::JsonReader sm = r.optionalChild("StartMessage");
    // The fields are start event, end event and reward. The start message carries no reward, and
    // the end message below has no start event.
    if (sm.isObject()) d.StartMessage = Message{sm.optStr("StartEvent"), sm.optStr("EndEvent"), 0};
    const eng::JsonReader em = r.optionalChild("EndMessage");
    if (em.isObject()) d.EndMessage = Message{"", em.optStr("EndEvent"), em.optI32("Reward", 0)};
    const eng::JsonReader comp = r.optionalChild("Companions");
    if (comp.isObject()) {
        // Only these two companions are looked for; without an entry the start event keeps its
        // default.
        const eng::JsonReader javad = comp.optionalChild("Javad");
        if (javad.isObject()) d.JavadStartEvent = javad.optStr("StartEvent");
        const eng::JsonReader farid = comp.optionalChild("Farid");
        if (farid.isObject()) d.FaridStartEvent = farid.optStr("StartEvent");
    }
    for (const auto& c : r.optionalArray("CustomScenes")) {
        CustomScene cs;
        cs.Scene = c.str("Scene");
        cs.Title = c.optStr("Title");
        // Unlike a point's jobs, these have no Kind and no derived EndEvent: what the data leaves
        // out stays out.
        for (const auto& j : c.optionalArray("Jobs")) {
            CustomJob cj;
            cj.StartEvent = j.optStr("StartEvent");
            cj.EndEvent = j.optStr("EndEvent");
            cj.ReachCheckPoint = j.optBool("ReachCheckPoint", false);
            for (const auto& k : j.optionalArray("Conversations")) cj.Conversations.push_back(k.asStr());
            cj.Where = j.path();
            cs.Jobs.push_back(cj);
        }
        cs.Where = c.path();
        d.CustomScenes.push_back(cs);
    }
    return d;
}

std::shared_ptr<const StoryStreetData> StoryStreetData::Load(const std::string& resourcePath, std::vector<std::string>* errors) {
    auto r = eng::Resources::load<StoryStreetData>(resourcePath, &StoryStreetData::Parse);
    // Appended, so one list can gather the errors of several files, and done before the early
    // return so that a failed load still tells why.
    if (errors != nullptr) errors->insert(errors->end(), r.errors.begin(), r.errors.end());
    if (!r.value) return nullptr;
    // Moved to a non-const object first, because ResourcePath has to be set before callers get it
    // as const.
    auto d = std::make_shared<StoryStreetData>(std::move(*r.value));
    d->ResourcePath = resourcePath;
    return d;
}

} // namespace game
