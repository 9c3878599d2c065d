/*
 * Turns a conversation's JSON into a checked ConversationData and remembers the results by
 * resource path. Load asks the cache first and otherwise goes through LoadAsset, which hands Parse
 * to the resource layer; ParseText runs the same Parse over text already in memory. Parse records
 * problems on the reader and carries on, so one pass can gather several of them. Validate repeats
 * the speaker and start sound checks on a finished object, which also covers data built in code.
 * The Editor_ helpers rewrite the loaded lines in place.
 */
#include "game/dialogue/ConversationData.h"

#include <map>

#include "engine/core/Log.h"
#include "game/dialogue/ConversationJson.h"
#include "game/text/Utf8.h"

namespace game::Conversation {

namespace {

// Being a local static, the map is built on first use and does not depend on the start-up order of
// other static objects.
std::map<std::string, std::shared_ptr<const ConversationData>>& cache() {
    static std::map<std::string, std::shared_ptr<const ConversationData>> c;
    return c;
}

// Text already in presentation forms would be shaped a second time and come out reversed.
bool holdsPresentationForms(const std::string& utf8) {
    for (char16_t c : utf::toUtf16(utf8)) {
        // These are the Unicode blocks Arabic Presentation Forms-A and Forms-B. Letters as typed
        // lie near U+0600, so a plain seen (U+0633) passes while its initial form (U+FEB3) is
        // caught.
        if ((c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return true;
    }
    return false;
}

// Returns a Dialogue even for a bad record: a field that fails is noted on the reader, and the
// caller must judge success by that and not by the returned value.
ConversationData::Dialogue parseDialogue(const eng::JsonReader& r) {
    json::checkFields(r, {"AvatarIndex", "WithoutAvatar", "DialogueID", "IsAudible", "AudioClip", "FaceMode",
                          "FaceModeAnim", "Vision", "isCustomColor", "TextColor"});
    ConversationData::Dialogue d;
    d.AvatarIndex = r.optI32("AvatarIndex", 0);
    d.WithoutAvatar = r.optBool("WithoutAvatar", false);
    d.DialogueID = r.str("DialogueID");
    // The content checks run only when the field is there, so that an absent DialogueID is not
    // also called empty.
    if (r.has("DialogueID")) {
        if (d.DialogueID.empty()) {
            r.failField("DialogueID", "is empty");
        } else if (holdsPresentationForms(d.DialogueID)) {
            r.failField("DialogueID", "holds presentation forms: write the line in logical order, as typed");
        }
    }
    d.IsAudible = r.optBool("IsAudible", true);
    d.AudioClip = json::clip(r, "AudioClip");
    const std::string mode = r.optStr("FaceMode", "Normal");
    if (auto m = ParseFaceMode(mode)) {
        d.FaceMode = *m;
    } else {
        r.failField("FaceMode", "'" + mode + "' is not a face mode (Normal, Angry, Sad, Fear, Smile)");
    }
    d.FaceModeAnim = r.optStr("FaceModeAnim", "");
    const std::string vision = r.str("Vision");
    if (auto v = ParseVisionAlign(vision)) {
        // Unlike FaceMode, Vision is read without a default name, and the message below is kept
        // for a name that is present but unknown.
        d.Vision = *v;
    } else if (r.has("Vision")) {
        r.failField("Vision", "'" + vision + "' is not a panel (Right, Left)");
    }
    d.isCustomColor = r.optBool("isCustomColor", false);
    d.TextColor = json::color(r, "TextColor", eng::Color::white());
    return d;
}

} // namespace

ConversationData ConversationData::Parse(const eng::JsonReader& root) {
    ConversationData data;
    data.Source = root.file();
    if (!root.isObject()) {
        root.fail("must be an object");
        return data;
    }
    json::checkFields(root, {"Avatars", "IsStartWithCustomSound", "StartSound", "Dialogues"});
    const std::vector<eng::JsonReader> cast = root.array("Avatars");
    // Avatars gets one entry for each listed member, null when it could not be loaded. That keeps
    // AvatarIndex meaningful: if the second of three fails, index 2 is still the third.
    for (const eng::JsonReader& a : cast) {
        if (!a.exists() || !a.raw()->is_string()) {
            a.fail("must be the resource path of a cast member (\"dialogue/avatars/Name\")");
            data.Avatars.push_back(nullptr);
            continue;
        }
        const std::string path = a.asStr();
        std::vector<std::string> problems;
        auto member = ConversationAvatarTemplate::Load(path, &problems);
        if (!member) {
            // A null member with no messages is put down to a failure remembered from an earlier
            // load, so the error still gives a reason.
            std::string why = problems.empty() ? std::string("it failed to load earlier") : problems.front();
            a.fail("the cast member '" + path + "' could not be loaded: " + why);
        }
        data.Avatars.push_back(std::move(member));
    }
    data.IsStartWithCustomSound = root.optBool("IsStartWithCustomSound", false);
    data.StartSound = json::clip(root, "StartSound");
    // A StartSound that is present but malformed has already been reported by json::clip, so this
    // message is only for an absent field.
    if (data.IsStartWithCustomSound && !data.StartSound && !root.has("StartSound")) {
        root.failField("StartSound", "is needed when IsStartWithCustomSound is true");
    }
    const std::vector<eng::JsonReader> lines = root.array("Dialogues");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const eng::JsonReader& l = lines[i];
        if (!l.isObject()) {
            l.fail("must be a line record");
            continue;
        }
        Dialogue d = parseDialogue(l);
        // The bound is the cast as listed, not the members that loaded, so one broken member does
        // not raise a further error on each of its lines. With two members, 0 and 1 pass while 2
        // and -1 fail.
        if (!d.WithoutAvatar && (d.AvatarIndex < 0 || static_cast<std::size_t>(d.AvatarIndex) >= cast.size())) {
            l.failField("AvatarIndex", std::to_string(d.AvatarIndex) + " is outside the cast (" + std::to_string(cast.size()) +
                                           (cast.size() == 1 ? " member" : " members") +
                                           "); set WithoutAvatar for a line without a speaker");
        }
        data.Dialogues.push_back(std::move(d));
    }
    return data;
}

std::vector<std::string> ConversationData::Validate() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < Dialogues.size(); ++i) {
        const Dialogue& d = Dialogues[i];
        if (d.WithoutAvatar) continue;
        // The range tests must come before the lookup, which would otherwise read outside Avatars.
        // A null slot is reported as well.
        if (d.AvatarIndex < 0 || static_cast<std::size_t>(d.AvatarIndex) >= Avatars.size() ||
            !Avatars[static_cast<std::size_t>(d.AvatarIndex)]) {
            out.push_back(Source + ": field 'Dialogues[" + std::to_string(i) + "].AvatarIndex': " +
                          std::to_string(d.AvatarIndex) + " is outside the cast (" + std::to_string(Avatars.size()) + ")");
        }
    }
    if (IsStartWithCustomSound && !StartSound) out.push_back(Source + ": field 'StartSound': is needed when IsStartWithCustomSound is true");
    return out;
}

eng::AssetResult<ConversationData> ConversationData::LoadAsset(const std::string& resourcePath) {
    return eng::Resources::load<ConversationData>(resourcePath, &ConversationData::Parse);
}

eng::AssetResult<ConversationData> ConversationData::ParseText(const std::string& jsonText, const std::string& label) {
    return eng::Resources::parseText<ConversationData>(jsonText, label, [](const eng::JsonReader& r) { return Parse(r); });
}

std::shared_ptr<const ConversationData> ConversationData::Load(const std::string& resourcePath) {
    auto& c = cache();
    if (auto it = c.find(resourcePath); it != c.end()) return it->second;
    auto r = LoadAsset(resourcePath);
    std::shared_ptr<const ConversationData> made;
    if (r.ok()) made = std::make_shared<const ConversationData>(std::move(*r.value));
    // A failure is stored too, as null. A broken asset is therefore not parsed again on each
    // request, and correcting the file during a run has no effect until ClearCache.
    c[resourcePath] = made;
    return made;
}

// Drops only the cache's own references: a conversation that someone still holds stays alive. The
// cast members have a separate cache, which this leaves alone.
void ConversationData::ClearCache() { cache().clear(); }

namespace {
// Calls `fn` on lines first, first + 2 and so on. With five lines, first = 0 reaches 0, 2 and 4,
// and first = 1 reaches 1 and 3; an empty list is left as it is.
template <class Fn>
void everyOther(std::vector<ConversationData::Dialogue>& lines, std::size_t first, Fn fn) {
    for (std::size_t i = first; i < lines.size(); i += 2) fn(lines[i]);
}
} // namespace

// Index 1 is written without looking at Avatars, so with fewer than two cast members the result is
// data that Validate complains about.
void ConversationData::Editor_SetErfan1to2() {
    everyOther(Dialogues, 0, [](Dialogue& d) {
        d.AvatarIndex = 1;
        d.Vision = VisionAlign::Right;
        d.WithoutAvatar = false;
    });
}
// Unlike Editor_SetErfan1to2, this leaves the panel of each line as it was.
void ConversationData::Editor_SetErfan1to1() {
    everyOther(Dialogues, 1, [](Dialogue& d) {
        d.AvatarIndex = 0;
        d.WithoutAvatar = false;
    });
}
void ConversationData::Editor_SetErfanLeftto1() {
    everyOther(Dialogues, 1, [](Dialogue& d) { d.Vision = VisionAlign::Left; });
}
void ConversationData::Editor_SetErfanRightto1() {
    everyOther(Dialogues, 1, [](Dialogue& d) { d.Vision = VisionAlign::Right; });
}
void ConversationData::Editor_SetErfanLeftto2() {
    everyOther(Dialogues, 0, [](Dialogue& d) { d.Vision = VisionAlign::Left; });
}
void ConversationData::Editor_SetErfanRightto2() {
    everyOther(Dialogues, 0, [](Dialogue& d) { d.Vision = VisionAlign::Right; });
}
void ConversationData::Editor_SetInvertAlign() {
    // Applying this twice restores the original sides.
    for (Dialogue& d : Dialogues) d.Vision = d.Vision == VisionAlign::Left ? VisionAlign::Right : VisionAlign::Left;
}

} // namespace game::Conversation
