// What the loaders take but the game cannot play: a conversation with no line,
// an animation whose end the code waits for and never hears, a place off any
// street.
#include <cmath>

#include "app/validate/Checks.h"

namespace validate {

namespace {

using nlohmann::json;

// Searching backwards from position 0 can only match at the very start, so the rest of the string
// is not scanned.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Two tests are needed: "conversations/a.json" has no slash before the folder, while
// "story/conversations/a.json" does not start with it.
bool isConversationFile(const std::string& file) {
    return startsWith(file, "conversations/") || file.find("/conversations/") != std::string::npos;
}

// The controllers whose end the code waits for before it goes on: without the
// event a fade never lifts and the splash never opens the title.
struct AwaitedEvents final {
    const char* file;
    std::vector<std::string> calls;
};
// The paths are compared whole with the names of the loaded documents, so a controller that is not
// among them gives no problem here.
const AwaitedEvents kAwaited[] = {
    {"anim/game/BlackPage.json", {"OnShowAnimationEnd", "OnHideAnimationEnd"}},
    {"anim/game/Splash.json", {"OnEnd"}},
};

// True as soon as one event of one state makes the call. Parts of an unexpected type are stepped
// over, so a malformed controller ends up as one that lacks the call.
bool calls(const json& controller, const std::string& call) {
    const auto states = controller.find("states");
    if (states == controller.end() || !states->is_array()) return false;
    for (const json& s : *states) {
        const auto events = s.is_object() ? s.find("events") : s.end();
        if (!s.is_object() || events == s.end() || !events->is_array()) continue;
        for (const json& e : *events) {
            // The null default makes an event without "call" fail the string test instead of
            // throwing.
            if (e.is_object() && e.value("call", json()).is_string() && e["call"].get<std::string>() == call) return true;
        }
    }
    return false;
}

// A "Dialogues" that is present but not an array is passed over here.
void checkConversation(const std::string& file, const json& doc, Problems& out) {
    const auto lines = doc.find("Dialogues");
    if (lines == doc.end()) {
        out.add(file, "Dialogues", "is missing: a conversation needs at least one line");
    } else if (lines->is_array() && lines->empty()) {
        out.add(file, "Dialogues", "is empty: a conversation needs at least one line");
    }
}

void checkCustomPlaces(const std::string& file, const json& doc, Problems& out) {
    const auto episodes = doc.find("Episodes");
    if (episodes == doc.end() || !episodes->is_array()) return;
    for (std::size_t e = 0; e < episodes->size(); ++e) {
        const json& ep = (*episodes)[e];
        const auto points = ep.is_object() ? ep.find("CheckPoints") : ep.end();
        if (!ep.is_object() || points == ep.end() || !points->is_array()) continue;
        for (std::size_t c = 0; c < points->size(); ++c) {
            const json& cp = (*points)[c];
            const auto x = cp.is_object() ? cp.find("CustomX") : cp.end();
            if (!cp.is_object() || x == cp.end() || !x->is_number()) continue;
            const double v = x->get<double>();
            // The limit itself is still allowed. The finite test is needed for NaN, which compares
            // false with everything and would pass the range test alone.
            if (!std::isfinite(v) || std::abs(v) > kMaxStreetX) {
                out.add(file, "Episodes[" + std::to_string(e) + "].CheckPoints[" + std::to_string(c) + "].CustomX",
                        "is " + x->dump() + ": a place on the street lies within " + std::to_string(static_cast<int>(kMaxStreetX)) +
                            " units of its middle");
            }
        }
    }
}

} // namespace

// Documents whose root is not an object are skipped before any check. The checks that remain are
// chosen by file name alone, and one document can get several.
void CheckShapes(const ContentModel& model, Problems& out) {
    for (const auto& [file, doc] : model.documents) {
        if (!doc.is_object()) continue;
        if (isConversationFile(file)) checkConversation(file, doc, out);
        if (file == model.storyFile) checkCustomPlaces(file, doc, out);
        for (const AwaitedEvents& a : kAwaited) {
            if (file != a.file) continue;
            for (const std::string& call : a.calls) {
                if (!calls(doc, call)) out.add(file, "states", "no state calls '" + call + "': the game waits for it and would wait for good");
            }
        }
    }
}

} // namespace validate
