#pragma once
// Everything the validator read from a content folder, through the game's own
// loaders, for the checks to look at.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/validate/Problem.h"
#include "game/dialogue/ConversationAvatarTemplate.h"
#include "game/dialogue/ConversationData.h"
#include "game/dialogue/MultiQuestionData.h"
#include "game/frame/Story_Database.h"
#include "game/story/companions/StoryCompanionsData.h"
#include "game/story/progress/StoryData.h"
#include "game/story/progress/StoryScenery.h"
#include "game/story/progress/StoryStreetData.h"

namespace validate {

struct ContentModel final {
    std::filesystem::path root; // absolute
    // Every JSON file that parsed, by its file name relative to the root ("story/E01/Street.json").
    std::map<std::string, nlohmann::json> documents;
    // Files no loader of the game owns, checked as JSON only.
    std::vector<std::string> unowned;
    // By resource path ("story/E01/conversations/E01_01_Shutter"); null when it failed to load.
    std::map<std::string, std::shared_ptr<const game::Conversation::ConversationData>> conversations;
    std::map<std::string, std::shared_ptr<const game::Conversation::ConversationAvatarTemplate>> avatars;
    std::map<std::string, std::shared_ptr<const game::MultiQuestion::MultiQuestionData>> questions;

    // story/Story_City: the episodes and their recorded events.
    std::string storyFile = "story/Story_City.json";
    bool storyLoaded = false;
    std::vector<game::StoryData::Episode> episodes;
    // The "Data" each episode names, as written (LoadTables leaves an empty one out).
    std::vector<std::string> episodeData;
    std::string databaseFile = "story/Story_Database.json";
    std::vector<game::Story_Database::Episode> database;

    // Every story/<Episode>/Street found.
    std::vector<std::shared_ptr<const game::StoryStreetData>> streets;
    // Every story/.../Companions found, by resource path ("story/Companions").
    std::map<std::string, std::shared_ptr<const game::StoryCompanionsData>> companions;
    // Every story/.../Scenery found, by resource path ("story/Scenery").
    std::map<std::string, std::shared_ptr<const game::StoryScenery>> sceneries;

    // The registered scene names (content::registerAllScenes).
    std::set<std::string> scenes;
    // Pictures and sounds the built scenes use, path names made in code included.
    struct SceneMedia final {
        std::string scene;
        std::string object; // "Core/Music (eng::AudioSource)"
        std::string path;
    };
    std::vector<SceneMedia> sceneMedia;
    // The photo mini-game's scene and the event it announces at its end.
    std::string photoScene;
    std::string photoEndEvent;

    [[nodiscard]] static std::string fileOf(const std::string& resourcePath) { return resourcePath + ".json"; }
};

// Reads every JSON asset under `root` with the loader that owns it and builds
// the scene catalogue; every problem a loader reports is appended to `out`.
[[nodiscard]] ContentModel LoadContent(const std::filesystem::path& root, Problems& out);

} // namespace validate
