// Reads a content folder the way the game does: each JSON asset through the
// loader that owns it, with every message a loader writes taken as a problem
// of the file it names.
#include <algorithm>
#include <functional>
#include <set>

#include "app/validate/ContentModel.h"
#include "scenes/Content.h"
#include "game/market/Market_Pace.h"
#include "scenes/ui/Layout.h"
#include "scenes/story/TakePhotoScene.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteRenderer.h"
#include "game/frame/Scenes.h"
#include "game/economy/BoosterDB.h"
#include "game/economy/CurrencyDB.h"
#include "game/online/OnlineSettings.h"
#include "game/story/progress/CheckPointData.h"
#include "game/story/photo/Story_Minigame_TakePhoto.h"
#include "game/text/LanguageTools/StringTable.h"

namespace validate {

namespace fs = std::filesystem;

namespace {

// Loaders keep what they read for the run; a second folder (or a damaged
// copy of the first) must be read afresh.
void forgetLoadedAssets() {
    // Called when a root is entered, when it is left, and between the scene pass and the file
    // pass. A loader that starts to keep its results needs a line here, or the file pass would get
    // the kept result and hear none of its messages.
    game::Conversation::ConversationData::ClearCache();
    game::Conversation::ConversationAvatarTemplate::ClearCache();
    game::MultiQuestion::MultiQuestionData::ClearCache();
    eng::AnimatorController::clearCache();
    game::OnlineSettings::Reset();
}

// Points the shared resource root at the folder being checked and puts the old one back when the
// scope ends, by return or by exception. The caches are cleared at both ends, so nothing read
// under one root is served under another.
class RootGuard final {
public:
    explicit RootGuard(const fs::path& root) : m_old(eng::Resources::root()) {
        eng::Resources::setRoot(root);
        forgetLoadedAssets();
    }
    ~RootGuard() {
        forgetLoadedAssets();
        eng::Resources::setRoot(m_old);
    }
    // A copy would restore the root a second time, at a moment of its own.
    RootGuard(const RootGuard&) = delete;
    RootGuard& operator=(const RootGuard&) = delete;

private:
    fs::path m_old;
};

// Joins the two ways a loader complains, the error list it is handed and the log, into one stream
// of problems.
class Reader final {
public:
    // The slash keeps a sibling folder out: with root "/tmp/a", a line that starts with
    // "/tmp/ab/x.json" does not match "/tmp/a/".
    Reader(const fs::path& root, Problems& out) : m_out(out), m_root(root.string() + "/") {}

    // Runs `load`; what it returns and what it logs become problems.
    void run(const std::function<void(std::vector<std::string>&)>& load) {
        std::vector<std::string> errors;
        {
            // The capture has a block of its own, so it has ended before the problems are handed
            // on.
            eng::Log::Capture capture;
            load(errors);
            for (const eng::LogLine& l : capture.lines()) {
                // Only a warning or error that begins with a path inside the folder speaks of an
                // asset; other engine messages are dropped.
                if (l.level != eng::LogLevel::Info && l.text.rfind(m_root, 0) == 0) errors.push_back(l.text);
            }
        }
        for (const std::string& e : errors) m_out.addLoaderMessage(e, m_root);
    }

private:
    Problems& m_out;
    std::string m_root;
};

// Searching backwards from position 0 can only match at the start, so the rest of the string is
// not scanned.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Walks the object tree depth first and builds each path from the names on the way down: child
// "Music" of root "Core" with a sound is noted as "Core/Music (eng::AudioSource)".
void collectMedia(const eng::GameObject& o, const std::string& parent, const std::string& scene, ContentModel& model) {
    const std::string path = parent.empty() ? o.name() : parent + "/" + o.name();
    auto add = [&](const std::string& file, const char* kind) {
        // A component with no file set has nothing to look for, so it leaves no entry.
        if (!file.empty()) model.sceneMedia.push_back({scene, path + " (" + kind + ")", file});
    };
    for (const auto* s : o.getComponents<eng::SpriteRenderer>()) add(s->sprite(), "eng::SpriteRenderer");
    for (const auto* i : o.getComponents<eng::Image>()) add(i->sprite(), "eng::Image");
    for (const auto* a : o.getComponents<eng::AudioSource>()) {
        if (a->clip()) add(a->clip()->path(), "eng::AudioSource");
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) collectMedia(o.child(i), path, scene, model);
}

// A box a page's builder asks for and the page's layout file lacks: the page
// is built without it.
bool isMissingLayoutBox(const std::string& line) {
    // The match rests on the wording of the logged message. Both parts are needed: the first picks
    // a field under "pages", the second the kind of complaint. If that wording changes, this has
    // to change with it.
    return line.find("Layout.json: field 'pages.") != std::string::npos && line.find("': missing (a builder asks for this box)") != std::string::npos;
}

// Builds every registered scene, each in a world of its own as the game would
// open it, and notes the pictures and sounds its objects use, and the boxes
// its pages ask for that their layout files lack (once each).
void collectSceneMedia(const std::vector<std::string>& scenes, ContentModel& model, Problems& out) {
    const std::string root = model.root.string() + "/";
    std::set<std::string> missingBoxes;
    for (const std::string& name : scenes) {
        // The scene state is static and would outlive the world, so it is reset before each scene
        // and once more after the last.
        game::Scenes::Reset();
        eng::testing::HeadlessWorld world;
        content::registerAllScenes(world.engine());
        {
            // The scene's other complaints are the wiring test's business.
            const eng::Log::Capture capture;
            const bool built = world.engine().loadSceneNow(name) != nullptr;
            for (const eng::LogLine& l : capture.lines()) {
                // The insert stands last in the condition, so only matching lines enter the set;
                // its result is true the first time only, which reports a box once however many
                // scenes ask for it.
                if (l.text.rfind(root, 0) == 0 && isMissingLayoutBox(l.text) && missingBoxes.insert(l.text).second) out.addLoaderMessage(l.text, root);
            }
            // A scene that did not build has no objects to walk, but its missing boxes have been
            // noted by now.
            if (!built) continue;
        }
        // Whatever scenes the engine holds after the load are walked, and their media are filed
        // under the name that was asked for.
        for (const auto& scene : world.engine().scenes()) {
            for (std::size_t i = 0; i < scene->rootCount(); ++i) collectMedia(scene->root(i), "", name, model);
        }
    }
    game::Scenes::Reset();
}

bool isConversation(const std::string& res) {
    // Matches the folder at the top or at any depth, but only as a whole name:
    // "story/E01/conversations/X" passes, "myconversations/X" does not.
    return startsWith(res, "conversations/") || res.find("/conversations/") != std::string::npos;
}

// story/<Episode>/Street
bool isStreet(const std::string& res) {
    if (!startsWith(res, "story/")) return false;
    // Past the 6 characters of "story/", exactly one folder may remain before the name.
    // "story/E01/Street" leaves "E01/Street" and passes; "story/Street" has no slash left, and
    // "story/A/B/Street" leaves "B/Street", so both fail.
    const std::string rest = res.substr(6);
    const std::size_t slash = rest.find('/');
    return slash != std::string::npos && rest.substr(slash + 1) == "Street";
}

// story/Companions, story/<Episode>/Companions
bool isCompanions(const std::string& res) {
    // 11 is the length of "/Companions". The size is tested first because the unsigned subtraction
    // would wrap on a shorter name. Unlike isStreet, this accepts deeper folders too.
    return startsWith(res, "story/") && (res == "story/Companions" || (res.size() > 11 && res.compare(res.size() - 11, 11, "/Companions") == 0));
}

// story/Scenery, story/<Episode>/Scenery
bool isScenery(const std::string& res) {
    return startsWith(res, "story/") && (res == "story/Scenery" || (res.size() > 8 && res.compare(res.size() - 8, 8, "/Scenery") == 0));
}

// Recognised by its content, not its path, so LoadContent asks this last: a file that an earlier
// branch claims by path never gets here.
bool isAnimatorController(const nlohmann::json& doc) {
    return doc.is_object() && (doc.contains("states") || doc.contains("defaultState"));
}

std::vector<fs::path> jsonFiles(const fs::path& root) {
    std::vector<fs::path> out;
    std::error_code ec;
    // The error code forms are used, so a listing error ends the walk without an exception and the
    // files found so far are kept.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") out.push_back(it->path());
    }
    // Directory order is not defined; sorting gives the same order of problems on each run.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// Works in three passes: the names of the registered scenes, the media of each built scene, then
// the JSON files, where the first branch that claims a resource path loads it. The branches share
// one world and report through one Reader.
ContentModel LoadContent(const fs::path& rootIn, Problems& out) {
    ContentModel model;
    std::error_code ec;
    // Links and dots are resolved so that message prefixes and relative names are measured against
    // one form of the path; if that fails, the plain absolute path serves.
    model.root = fs::weakly_canonical(fs::absolute(rootIn), ec);
    if (ec) model.root = fs::absolute(rootIn);
    // The model goes back with only its root set, and ContentValidator::run makes the same test
    // before it starts the checks.
    if (!fs::is_directory(model.root)) {
        out.add(rootIn.string(), "(root)", "is not a folder");
        return model;
    }
    // Has to stand before anything that loads. Locals are destroyed in reverse order, so the
    // worlds below are gone before the old root returns.
    RootGuard guard(model.root);
    Reader reader(model.root, out);

    {
        eng::testing::HeadlessWorld catalogue;
        // The names a bare world brings along are taken before registration and subtracted after
        // it: with A before and A, B, C after, the content's scenes are B and C.
        const std::vector<std::string> ownScenes = catalogue.engine().sceneNames();
        content::registerAllScenes(catalogue.engine());
        std::vector<std::string> names;
        for (const std::string& name : catalogue.engine().sceneNames()) {
            if (std::find(ownScenes.begin(), ownScenes.end(), name) == ownScenes.end()) names.push_back(name);
        }
        model.scenes.insert(names.begin(), names.end());
    }
    collectSceneMedia({model.scenes.begin(), model.scenes.end()}, model, out);
    forgetLoadedAssets(); // so each asset's loader speaks below, where it is listened to

    eng::testing::HeadlessWorld world;
    content::registerAllScenes(world.engine());

    // The photo mini-game says in code which event it announces: build its scene to ask it.
    game::Story_Minigame_TakePhoto* photo = nullptr;
    model.photoScene = content::story::kTakePhotoScene;
    reader.run([&](std::vector<std::string>&) {
        // Additive here and for the stage sets below, because `photo` points into this scene: a
        // load that replaced it would leave the pointer dangling.
        if (world.engine().loadSceneNow(model.photoScene, eng::LoadSceneMode::Additive) == nullptr) return;
        photo = world.engine().findObjectOfType<game::Story_Minigame_TakePhoto>(true);
        if (photo != nullptr) model.photoEndEvent = photo->EndEvent;
    });

    const std::string storyRes = "story/Story_City";
    const std::string databaseRes = "story/Story_Database";
    for (const fs::path& file : jsonFiles(model.root)) {
        const std::string rel = fs::relative(file, model.root).generic_string();
        // Cuts the 5 characters of ".json", which jsonFiles guarantees: "story/E01/Street.json"
        // becomes "story/E01/Street".
        const std::string res = rel.substr(0, rel.size() - 5);
        eng::AssetResult<eng::Json> doc = eng::Resources::loadJson(res);
        // A file that does not parse is reported once here; it reaches no loader and no check.
        if (!doc.value) {
            for (const std::string& e : doc.errors) out.addLoaderMessage(e, model.root.string());
            continue;
        }
        // Stored before the loader runs, so checks that read the raw JSON still see a file its
        // loader rejects.
        model.documents[rel] = *doc.value;
        if (isConversation(res)) {
            reader.run([&](std::vector<std::string>& errs) {
                auto r = game::Conversation::ConversationData::LoadAsset(res);
                errs.insert(errs.end(), r.errors.begin(), r.errors.end());
                // A failed load keeps its key with a null value, so a check can tell a broken
                // conversation from an absent one.
                model.conversations[res] = r.ok() ? std::make_shared<const game::Conversation::ConversationData>(std::move(*r.value))
                                                  : nullptr;
            });
        } else if (startsWith(res, "dialogue/avatars/")) {
            reader.run([&](std::vector<std::string>& errs) {
                model.avatars[res] = game::Conversation::ConversationAvatarTemplate::Load(res, &errs);
            });
        } else if (startsWith(res, "dialogue/questions/")) {
            // This loader is handed no error list, so its problems come through the captured log
            // alone. The same holds for the other branches that leave the list unnamed.
            reader.run([&](std::vector<std::string>&) { model.questions[res] = game::MultiQuestion::MultiQuestionData::Load(res); });
        } else if (res == storyRes) {
            reader.run([&](std::vector<std::string>& errs) {
                // StoryData is a component and needs an object to live on. The episodes are taken
                // over even when LoadTables fails; storyLoaded tells the two cases apart.
                auto& holder = world.create("StoryData");
                auto& story = holder.addComponent<game::StoryData>();
                model.storyLoaded = story.LoadTables(res, &errs);
                model.episodes = story.Episodes;
            });
            // Read from the raw JSON with one entry per array element, "" where "Data" is missing
            // or no string, so that an index here is the position in the file.
            const nlohmann::json episodes = doc.value->is_object() ? doc.value->value("Episodes", nlohmann::json::array()) : nlohmann::json();
            for (const auto& e : episodes.is_array() ? episodes : nlohmann::json::array()) {
                const auto data = e.is_object() ? e.find("Data") : e.end();
                model.episodeData.push_back(e.is_object() && data != e.end() && data->is_string() ? data->get<std::string>() : "");
            }
        } else if (res == databaseRes) {
            reader.run([&](std::vector<std::string>& errs) {
                game::Story_Database table;
                table.TableAsset.clear();
                (void)table.LoadTable(res, &errs);
                model.database = table.Episodes;
            });
        } else if (isStreet(res)) {
            reader.run([&](std::vector<std::string>& errs) {
                if (auto street = game::StoryStreetData::Load(res, &errs)) {
                    model.streets.push_back(street);
                    return;
                }
                // The loader keeps nothing of a street with a problem; what parsed is still worth checking.
                if (!doc.value->is_object()) return;
                // The second parse would repeat complaints that Load has already put in errs, so
                // its reader gets a list nobody reads.
                auto ignored = std::make_shared<std::vector<std::string>>();
                const eng::JsonReader r(eng::Resources::pathOf(res).string(), &*doc.value, "", ignored);
                try {
                    auto street = std::make_shared<game::StoryStreetData>(game::StoryStreetData::Parse(r));
                    // Parse receives only the reader, so the resource path is filled in by hand.
                    street->ResourcePath = res;
                    model.streets.push_back(street);
                } catch (const nlohmann::json::exception&) {
                    // Reported by the loader already.
                }
            });
        } else if (isCompanions(res)) {
            reader.run([&](std::vector<std::string>& errs) {
                if (auto c = game::StoryCompanionsData::Load(res, &errs)) model.companions[res] = c;
            });
        } else if (isScenery(res)) {
            reader.run([&](std::vector<std::string>& errs) {
                if (auto s = game::StoryScenery::Load(res, &errs)) model.sceneries[res] = s;
            });
        } else if (world.engine().hasScene(res)) {
            // A film's stage set written as data: built as the film tools build it.
            reader.run([&](std::vector<std::string>&) { (void)world.engine().loadSceneNow(res, eng::LoadSceneMode::Additive); });
        } else if (res.find("CheckPoints") != std::string::npos) {
            // The result is thrown away: the load is done for its messages only, as in several
            // branches below.
            reader.run([&](std::vector<std::string>& errs) { (void)game::CheckPointData::Load(res, &errs); });
        } else if (startsWith(res, "story/TakePhoto")) {
            reader.run([&](std::vector<std::string>& errs) {
                if (photo != nullptr) (void)photo->LoadPhotos(res, &errs);
            });
        } else if (res == game::CurrencyDB::ResourcePath) {
            reader.run([&](std::vector<std::string>&) { (void)game::CurrencyDB::Load(res); });
        } else if (res == game::BoosterDB::ResourcePath) {
            reader.run([&](std::vector<std::string>&) { (void)game::BoosterDB::Load(res); });
        } else if (res == LanguageTools::StringTable::kResourcePath) {
            reader.run([&](std::vector<std::string>& errs) {
                auto r = LanguageTools::StringTable::Load(res);
                errs.insert(errs.end(), r.errors.begin(), r.errors.end());
            });
        } else if (res == game::Market_Pace::ResourcePath) {
            reader.run([&](std::vector<std::string>&) { (void)game::Market_Pace::Load(res); });
        } else if (content::ui::Layout::isLayoutResource(res)) {
            reader.run([&](std::vector<std::string>&) { (void)content::ui::Layout::load(res); });
        } else if (res == "online/OnlineSettings") {
            // Get takes no path; it depends on the Reset in forgetLoadedAssets to read the
            // settings of this folder.
            reader.run([&](std::vector<std::string>&) { (void)game::OnlineSettings::Get(); });
        } else if (isAnimatorController(*doc.value)) {
            reader.run([&](std::vector<std::string>&) { (void)eng::AnimatorController::Load(res); });
        } else {
            model.unowned.push_back(rel);
        }
    }
    return model;
}

} // namespace validate
