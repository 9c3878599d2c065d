#pragma once
// What a run measured, and the JSON report --report writes from it.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// Milliseconds since the process started (taken before main runs).
[[nodiscard]] double msSinceProcessStart();

struct RunStats final {
    std::string mode;          // "window" or "headless"
    std::string renderer;      // SDL's renderer name in a window, "null" headless
    std::string scene;         // the active scene at the end
    long long frames = 0;
    double gameSeconds = 0.0;  // scaled game time at the end
    double loopSeconds = 0.0;  // wall time spent in the frame loop
    double firstFrameMs = -1.0; // process start to the first frame drawn
    double firstInteractiveMs = -1.0; // process start to the first frame a player can act in
    std::vector<float> frameMs; // work per frame (events, update, drawing; not the vsync wait)

    void addFrame(double workMs);
    // Marks the first frame as drawn now (only the first call counts).
    void markFirstFrame();
    // Marks the first frame in which the player can act as drawn now (only the first call counts).
    void markInteractive();
};

struct Percentiles final {
    double p50 = 0.0;
    double p99 = 0.0;
    double max = 0.0;
};
// Nearest-rank percentiles; all zero for no samples.
[[nodiscard]] Percentiles percentiles(std::vector<float> samples);

// frames, game_seconds, wall_seconds, loop_seconds, fps, frame_ms {p50, p99,
// max}, first_frame_ms, first_interactive_ms (-1 when no scene was revealed),
// scene, mode, renderer, log (the last 50 diagnostic lines).
[[nodiscard]] nlohmann::json makeReport(const RunStats& stats, double wallSeconds);
// False (with `error` set) when the file can't be written.
[[nodiscard]] bool writeReport(const std::filesystem::path& file, const nlohmann::json& report, std::string& error);

} // namespace app
