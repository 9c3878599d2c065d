#pragma once
// What a run measured, and the JSON report --report writes from it.
#include <chrono>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game/FrameHistogram.h"

namespace app {

// Milliseconds since the process started (taken before main runs).
[[nodiscard]] double msSinceProcessStart();

struct RunStats final {
    std::string mode;          // "window" or "headless"
    std::string renderer;      // SDL's renderer name in a window, "null" headless
    std::string scene;         // the active scene at the end
    int windowW = 0;           // the screen the run drew (headless too)
    int windowH = 0;
    long long frames = 0;
    double gameSeconds = 0.0;  // scaled game time at the end
    double loopSeconds = 0.0;  // wall time spent in the frame loop
    double firstFrameMs = -1.0; // process start to the first frame drawn
    double firstInteractiveMs = -1.0; // process start to the first frame a player can act in
    FrameHistogram frameMs;     // work per frame: events, update, drawing (not presenting it)
    FrameHistogram presentMs;   // handing the frame to the screen (a software renderer's copy, the vsync wait)
    FrameHistogram intervalMs;  // start of one frame to the start of the next
    // What the frames sent to the renderer, in all (window runs only: 0 headless).
    long long drawCalls = 0;
    long long blendSwitches = 0;
    long long textureSwitches = 0;
    double drawnPixels = 0.0;
    bool botPlayed = false;
    int botTaps = 0;
    int botBlockedTaps = 0;
    int botDrags = 0;
    std::string botGaveUp; // why the bot ended the run as stuck (empty: it did not)

    // One frame: its work, its present (0 headless) and the time since the
    // previous frame began (< 0 for the first frame).
    void addFrame(double workMs, double presentMs = 0.0, double intervalMs = -1.0);
    // Marks the first frame as drawn now (only the first call counts).
    void markFirstFrame();
    // Marks the first frame in which the player can act as drawn now (only the first call counts).
    void markInteractive();
};

// frames, game_seconds, wall_seconds, loop_seconds, fps, frame_ms, present_ms
// and frame_interval_ms {p50, p99, max}, first_frame_ms, first_interactive_ms
// (-1 when no scene was revealed), draw_per_frame {calls, blend_switches,
// texture_switches, screens (pixels covered / the screen's)} in a window, scene, mode, window, renderer, bot {taps,
// blocked_taps, drags, and gave_up when it did} when a bot played, log (the last 50 diagnostic lines).
[[nodiscard]] nlohmann::json makeReport(const RunStats& stats, double wallSeconds);
// A run in which the bot had a tap refused, or found itself stuck, failed: a player would have been stuck.
[[nodiscard]] inline bool botFailed(const RunStats& stats) {
    return stats.botPlayed && (stats.botBlockedTaps > 0 || !stats.botGaveUp.empty());
}
// False (with `error` set) when the file can't be written.
[[nodiscard]] bool writeReport(const std::filesystem::path& file, const nlohmann::json& report, std::string& error);

} // namespace app
