#pragma once
// Pictures of a story run for the episode's gallery: for every checkpoint the
// run reaches, one of the street once its task is on the board ("task"), one
// of its first conversation ("talk"), of a scene played over the street
// ("scene") and of a shop day opened from it ("shop"). Written off-screen as
// PNGs into a folder, with shots.json listing them (checkpoint, kind, file, task).
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace app {

class CheckpointShots final {
public:
    CheckpointShots(std::filesystem::path folder, int width, int height);
    // After each frame: takes the pictures that are due.
    void afterFrame(eng::Engine& engine);
    // Writes shots.json; false (logged) when it can't.
    bool finish() const;

private:
    static constexpr int kEpisodeKey = 1000; // a checkpoint's key: episode * kEpisodeKey + checkpoint
    void shoot(eng::Engine& engine, int key, const std::string& kind, const std::string& task);

    std::filesystem::path m_folder;
    int m_w, m_h;
    int m_checkpoint = -1;   // the checkpoint being watched
    double m_since = 0.0;    // game time it became current
    double m_talkSince = -1; // game time the conversation's line on show began
    int m_line = -1;
    double m_addSince = -1;  // game time the additive scene on show began, and at which checkpoint
    int m_addCheckpoint = -1;
    std::string m_scene;     // the active scene, and since when
    double m_sceneSince = 0.0;
    std::string m_task;      // the task of the checkpoint being watched
    std::set<std::pair<int, std::string>> m_taken;
    nlohmann::json m_list = nlohmann::json::array();
};

} // namespace app
