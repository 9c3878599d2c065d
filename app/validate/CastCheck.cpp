// Read from the files themselves rather than from what loaded: a conversation
// the loader refused still gets every speaker and face it names checked.
#include <algorithm>

#include "app/validate/Checks.h"
#include "app/validate/StreetEvents.h"
#include "game/dialogue/ConversationEnums.h"

namespace validate {

namespace {

using game::Conversation::ConversationAvatarTemplate;
using nlohmann::json;

// Matched as a prefix of the avatar's path, so the trailing slash matters: it keeps out a sibling
// folder whose name merely begins the same way.
constexpr const char* kCastFolder = "dialogue/avatars/";

// Lists the normal face first, then the others in stored order, for the error message; an
// animation used by two faces appears twice.
std::string faceList(const ConversationAvatarTemplate& a) {
    std::string s = a.NormalFace.AnimName;
    for (const auto& f : a.Faces) s += ", " + f.AnimName;
    return s;
}

// Unlike the face list, this drops repeats, since several faces can share one mode: modes A, B, B
// come out as "A, B". The linear search keeps them in first-seen order.
std::string modeList(const ConversationAvatarTemplate& a) {
    std::vector<std::string> modes{game::Conversation::FaceModeName(a.NormalFace.Mode)};
    for (const auto& f : a.Faces) {
        const std::string m = game::Conversation::FaceModeName(f.Mode);
        if (std::find(modes.begin(), modes.end(), m) == modes.end()) modes.push_back(m);
    }
    std::string s;
    for (const auto& m : modes) s += (s.empty() ? "" : ", ") + m;
    return s;
}

// The normal face is stored apart from `Faces`, so both have to be looked at; a search of `Faces`
// alone would reject lines that ask for the normal one.
bool hasFace(const ConversationAvatarTemplate& a, const std::string& anim) {
    if (a.NormalFace.AnimName == anim) return true;
    return std::any_of(a.Faces.begin(), a.Faces.end(), [&](const auto& f) { return f.AnimName == anim; });
}

bool hasMode(const ConversationAvatarTemplate& a, game::Conversation::FaceMode mode) {
    if (a.NormalFace.Mode == mode) return true;
    return std::any_of(a.Faces.begin(), a.Faces.end(), [&](const auto& f) { return f.Mode == mode; });
}

// Works in two passes: the first resolves the avatar list into `cast`, the second checks each
// spoken line against the speaker its index picks. The JSON has not been validated, so each
// value's type is tested before it is read, as a wrong type would make the conversion throw.
void checkConversation(const ContentModel& model, const std::string& file, const json& doc, Problems& out) {
    if (!doc.is_object()) return;
    std::vector<const ConversationAvatarTemplate*> cast;
    std::vector<std::string> castPaths;
    const json avatars = doc.value("Avatars", json::array());
    for (std::size_t i = 0; avatars.is_array() && i < avatars.size(); ++i) {
        // An entry that is not a string becomes an empty path, which fails the folder test below
        // and is reported there.
        const std::string path = avatars[i].is_string() ? avatars[i].get<std::string>() : "";
        castPaths.push_back(path);
        // A slot is added even for an entry that turns out bad, so positions stay equal to those
        // in the file. If the second of three avatars is missing, AvatarIndex 2 still finds the
        // third.
        cast.push_back(nullptr);
        const std::string field = Index("Avatars", i);
        if (path.rfind(kCastFolder, 0) != 0) {
            out.add(file, field, "'" + path + "' is not a member of the cast (an avatar under " + kCastFolder + ")");
            continue;
        }
        const auto it = model.avatars.find(path);
        if (it == model.avatars.end()) {
            out.add(file, field, "no such avatar '" + path + "'");
        } else {
            cast.back() = it->second.get(); // null when it failed to load: its own file says why
        }
    }
    const json lines = doc.value("Dialogues", json::array());
    for (std::size_t i = 0; lines.is_array() && i < lines.size(); ++i) {
        const json& l = lines[i];
        if (!l.is_object()) continue;
        const json without = l.value("WithoutAvatar", json(false));
        if (!without.is_boolean() || without.get<bool>()) continue; // a wrong type is the loader's to say
        const std::string where = Index("Dialogues", i);
        // A line without an index is spoken by the first cast member, so it is reported when the
        // cast is empty.
        const json index = l.value("AvatarIndex", json(0));
        if (!index.is_number_integer()) continue; // the loader says so
        const long long k = index.get<long long>();
        // With a cast of two, 0 and 1 pass while -1 and 2 are reported. The comparison is signed,
        // so a negative index is caught before the cast to size_t could turn it into a huge one.
        if (k < 0 || k >= static_cast<long long>(cast.size())) {
            out.add(file, where + ".AvatarIndex",
                    "speaker " + std::to_string(k) + " is outside the cast (" + std::to_string(cast.size()) + " members)");
            continue;
        }
        const ConversationAvatarTemplate* speaker = cast[static_cast<std::size_t>(k)];
        // The slot is null when the avatar was reported in the first pass or failed to load, and
        // there are no faces to compare with.
        if (speaker == nullptr) continue;
        const std::string who = castPaths[static_cast<std::size_t>(k)];
        // A missing or empty animation name asks for no particular face and passes.
        const json anim = l.value("FaceModeAnim", json(""));
        if (anim.is_string() && !anim.get<std::string>().empty() && !hasFace(*speaker, anim.get<std::string>())) {
            out.add(file, where + ".FaceModeAnim",
                    "'" + anim.get<std::string>() + "' is not a face of '" + who + "' (" + faceList(*speaker) + ")");
        }
        // A line that gives no mode is checked as "Normal", so it is reported if its speaker has
        // no face of that mode.
        const json mode = l.value("FaceMode", json("Normal"));
        if (!mode.is_string()) continue;
        const auto parsed = game::Conversation::ParseFaceMode(mode.get<std::string>());
        // A name that does not parse as a mode is passed over here; the check concerns known modes
        // that this speaker lacks.
        if (parsed && !hasMode(*speaker, *parsed)) {
            out.add(file, where + ".FaceMode", "'" + mode.get<std::string>() + "' is not a mode '" + who + "' has (" + modeList(*speaker) + ")");
        }
    }
}

// Accepts the folder at the top of the content root or below another one, as in
// "conversations/a.json" and "story/x/conversations/a.json". The leading slash in the second test
// keeps out a folder such as "oldconversations/".
bool isConversationFile(const std::string& file) {
    return file.rfind("conversations/", 0) == 0 || file.find("/conversations/") != std::string::npos;
}

} // namespace

void CheckCast(const ContentModel& model, Problems& out) {
    for (const auto& [file, doc] : model.documents) {
        if (isConversationFile(file)) checkConversation(model, file, doc, out);
    }
}

// Looks names up by key in the model's maps. An empty name means the field is unset and passes; a
// key that is present passes whatever its value. Streets come first, then the boards they put
// words on, then what episodes name, and last the companions files.
void CheckReferences(const ContentModel& model, Problems& out) {
    using Street = game::StoryStreetData;
    for (const auto& street : model.streets) {
        const std::string file = StreetFile(*street);
        // Shared by the jobs and custom scenes of one street. It captures `file` by reference, so
        // it must not outlive this iteration.
        auto conversation = [&](const std::string& path, const std::string& field) {
            if (path.empty() || model.conversations.count(path) != 0) return;
            out.add(file, field, "no such conversation '" + path + "'");
        };
        for (std::size_t i = 0; i < street->Cast.size(); ++i) {
            const std::string& a = street->Cast[i].Avatar;
            if (!a.empty() && model.avatars.count(a) == 0) out.add(file, Index("Cast", i) + ".Avatar", "no such avatar '" + a + "'");
        }
        for (std::size_t i = 0; i < street->Points.size(); ++i) {
            const Street::Point& p = street->Points[i];
            for (std::size_t j = 0; j < p.Jobs.size(); ++j) {
                const Street::Job& job = p.Jobs[j];
                const std::string where = Index(Index("Points", i) + ".Jobs", j);
                conversation(job.Conversation, where + ".Conversation");
                // The three item conversations are checked for Buy jobs alone; names left in
                // `Item` on a job of another kind are not looked up.
                if (job.Kind == Street::JobKind::Buy) {
                    conversation(job.Item.Start, where + ".Item.Start");
                    conversation(job.Item.Success, where + ".Item.Success");
                    conversation(job.Item.Fail, where + ".Item.Fail");
                }
                if (!job.Question.empty() && model.questions.count(job.Question) == 0) {
                    out.add(file, where + ".Question", "no such question '" + job.Question + "'");
                }
            }
        }
        for (std::size_t i = 0; i < street->CustomScenes.size(); ++i) {
            const auto& jobs = street->CustomScenes[i].Jobs;
            for (std::size_t j = 0; j < jobs.size(); ++j) {
                for (std::size_t k = 0; k < jobs[j].Conversations.size(); ++k) {
                    // The location is built from the outside in: custom scene, then job, then the
                    // conversation's place in that job.
                    conversation(jobs[j].Conversations[k], Index(Index(Index("CustomScenes", i) + ".Jobs", j) + ".Conversations", k));
                }
            }
        }
    }
    // A board an episode gives words to stands in the scenery it names.
    for (const auto& street : model.streets) {
        const game::StoryScenery* scenery = SceneryOf(model, *street);
        // Without scenery there are no boards to compare with, so the street's signs are skipped
        // rather than each being reported.
        if (scenery == nullptr) continue;
        for (const auto& [board, words] : street->Signs) {
            if (scenery->sign(board) != nullptr) continue;
            out.add(StreetFile(*street), "Signs", "no board '" + board + "' stands in " + ContentModel::fileOf(scenery->ResourcePath));
        }
    }
    for (std::size_t i = 0; i < model.episodes.size(); ++i) {
        const std::string& s = model.episodes[i].Scenery;
        if (!s.empty() && model.sceneries.count(s) == 0) {
            // Filed against the story file, because that is where the episode names its scenery.
            out.add(model.storyFile, Index("Episodes", i) + ".Scenery", "no such scenery file '" + ContentModel::fileOf(s) + "'");
        }
    }
    for (std::size_t i = 0; i < model.episodes.size(); ++i) {
        const std::string& c = model.episodes[i].Companions;
        if (!c.empty() && model.companions.count(c) == 0) {
            out.add(model.storyFile, Index("Episodes", i) + ".Companions", "no such companions file '" + ContentModel::fileOf(c) + "'");
        }
    }
    // The map is keyed by resource path, so `fileOf` turns the key into the file name that the
    // problems carry.
    for (const auto& [res, companions] : model.companions) {
        const std::string file = ContentModel::fileOf(res);
        auto conversation = [&](const std::string& path, const std::string& field) {
            if (path.empty() || model.conversations.count(path) != 0) return;
            out.add(file, field, "no such conversation '" + path + "'");
        };
        for (const auto& c : companions->Companions) {
            // Companions and their stages carry their own location in `Where`, so no index has to
            // be rebuilt here as it is for streets.
            if (!c.Avatar.empty() && model.avatars.count(c.Avatar) == 0) out.add(file, c.Where + ".Avatar", "no such avatar '" + c.Avatar + "'");
            for (const auto& s : c.Stages) {
                conversation(s.Conversation, s.Where + ".Conversation");
                conversation(s.Thanks, s.Where + ".Thanks");
            }
        }
    }
}

} // namespace validate
