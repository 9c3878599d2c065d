#include "app/game/CheckpointShots.h"

#include <fstream>
#include <system_error>

#include "app/game/Screenshot.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/dialogue/ConversationSystem.h"
#include "game/frame/Core.h"
#include "game/story/additive/AdditiveSystem.h"
#include "game/story/progress/StoryData.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/Story_TaskBoard.h"
#include "game/story/points/Story_ShopPage.h"
#include "game/story/additive/Story_BlackLoading.h"
#include "game/ui/BlackPage.h"

namespace app {

namespace {

// How long after a checkpoint became current its task picture is taken: the
// board has swung in and the markers have popped up.
constexpr double kTaskDelay = 0.9;
// How long a line of a conversation has stood when its picture is taken.
constexpr double kTalkDelay = 0.8;
// An additive scene once its loading page has lifted; a shop day once it runs.
constexpr double kAdditiveDelay = 3.0;
constexpr double kMarketDelay = 25.0;

bool faded() {
    game::Core* core = game::Core::Instance.get();
    return core != nullptr && core->BlackPageRefrence && core->BlackPageRefrence->IsBlack();
}

} // namespace

CheckpointShots::CheckpointShots(std::filesystem::path folder, int width, int height)
    : m_folder(std::move(folder)), m_w(width), m_h(height) {
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    if (ec) eng::Log::error("shots: cannot make the folder " + m_folder.string() + ": " + ec.message());
}

void CheckpointShots::shoot(eng::Engine& engine, int key, const std::string& kind, const std::string& task) {
    if (!m_taken.insert({key, kind}).second) return;
    const int episode = key / kEpisodeKey;
    const int checkpoint = key % kEpisodeKey;
    char name[80];
    std::snprintf(name, sizeof name, "episode_%02d_checkpoint_%02d_%s.png", episode + 1, checkpoint, kind.c_str());
    if (!writeOffscreenScreenshot(engine, m_w, m_h, m_folder / name)) return;
    m_list.push_back({{"episode", episode}, {"checkpoint", checkpoint}, {"kind", kind}, {"file", name}, {"task", task},
                      {"game_seconds", eng::Time::timeAsDouble()}});
}

void CheckpointShots::afterFrame(eng::Engine& engine) {
    const double now = eng::Time::timeAsDouble();
    const eng::Scene* active = engine.activeScene();
    const std::string scene = active != nullptr ? active->name() : std::string();
    if (scene != m_scene) {
        m_scene = scene;
        m_sceneSince = now;
    }
    if (faded()) return;
    // A shop day opened from the street: its moment is the day under way.
    if (scene == "Story_Market" && m_checkpoint >= 0 && now - m_sceneSince >= kMarketDelay) shoot(engine, m_checkpoint, "shop", m_task);
    game::StoryData* story = game::StoryData::Instance.get();
    game::Story_GamePlay* gameplay = game::Story_GamePlay::Instance.get();
    if (story == nullptr || gameplay == nullptr || !gameplay->hasStarted() || scene != "Story_City") return;
    // Checkpoints are counted within their episode: the pair makes the key.
    const int c = story->CurrentEpisode() * kEpisodeKey + story->CurrentCheckPoint();
    if (c != m_checkpoint) {
        m_checkpoint = c;
        m_since = now;
    }
    m_task = story->GetCurrentCheckpoint().InGameTask;
    const auto* talk = game::Conversation::ConversationSystem::Instance.get();
    const bool talking = talk != nullptr && talk->InConversation();
    // A line that has stood a moment is written out (the first one slides in with the panel).
    const int line = talking ? talk->CurrentLine() : -1;
    if (line != m_line) {
        m_line = line;
        m_talkSince = now;
    }
    const auto* additive = game::StoryAdditive::AdditiveSystem::Instance.get();
    const bool onTop = additive != nullptr && additive->IsShowing;
    if (!onTop) m_addSince = -1;
    else if (m_addSince < 0) {
        m_addSince = now;
        m_addCheckpoint = c; // a scene belongs to the checkpoint it began at
    }

    // Once the board shows the new task (the character may already be on the way).
    const std::vector<game::Story_TaskBoard*> boards = engine.findObjectsOfType<game::Story_TaskBoard>();
    const bool posted = boards.empty() || boards.front()->ShownText() == m_task;
    const bool page = (gameplay->ShopPage && gameplay->ShopPage->IsAsking()) ||
                      (gameplay->BlackLoading && gameplay->BlackLoading->PageObj && gameplay->BlackLoading->PageObj->activeSelf());
    if (posted && !page && now - m_since >= kTaskDelay) shoot(engine, c, "task", m_task);
    if (!m_taken.contains({c, "task"})) return;
    if (talking && line >= 1 && now - m_talkSince >= kTalkDelay) shoot(engine, c, "talk", m_task);
    if (onTop && m_addCheckpoint == c && now - m_addSince >= kAdditiveDelay) shoot(engine, c, "scene", m_task);
}

bool CheckpointShots::finish() const {
    const std::filesystem::path file = m_folder / "shots.json";
    std::ofstream out(file, std::ios::trunc);
    out << m_list.dump(2) << "\n";
    if (!out) {
        eng::Log::error("shots: cannot write " + file.string());
        return false;
    }
    return true;
}

} // namespace app
