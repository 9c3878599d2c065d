/*
 * Collects the timings of a run and turns them into the JSON report. The frame loop feeds addFrame
 * and the two mark functions; afterwards makeReport reads the finished stats into a JSON object,
 * to which others can add before writeReport puts it in a file. Start-up times count from a clock
 * value taken during static initialisation.
 */
#include "app/game/RunStats.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/Log.h"

namespace app {
namespace {

// Static initialisation happens before main, which is as close to the start
// of the process as portable code gets.
const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();

// To `decimals` places (dividing by a power of ten gives the double nearest
// the decimal, which JSON then prints short). Headless frames can take well
// under a microsecond, hence the fine steps below.
double rounded(double v, int decimals) {
    // rounded(0.123456, 4) goes through 1234.56 and 1235 to 0.1235.
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

} // namespace

double msSinceProcessStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_processStart).count();
}

// A negative interval is skipped, so the first frame adds none and intervalMs holds one sample
// fewer than frameMs. Headless frames do add their present time, as zeros.
void RunStats::addFrame(double workMs, double present, double interval) {
    ++frames;
    frameMs.add(workMs);
    presentMs.add(present);
    if (interval >= 0.0) intervalMs.add(interval);
}

void RunStats::markFirstFrame() {
    // Below zero means not marked yet; a run that never gets here reports -1.
    if (firstFrameMs < 0.0) firstFrameMs = msSinceProcessStart();
}

void RunStats::markInteractive() {
    if (firstInteractiveMs < 0.0) firstInteractiveMs = msSinceProcessStart();
}

nlohmann::json makeReport(const RunStats& stats, double wallSeconds) {
    // Made an array up front so that an empty log is written as [] and not null.
    nlohmann::json log = nlohmann::json::array();
    for (const eng::LogLine& line : eng::Log::recent(50)) {
        const char* prefix = line.level == eng::LogLevel::Error ? "error: " : line.level == eng::LogLevel::Warning ? "warning: " : "";
        log.push_back(prefix + line.text);
    }
    nlohmann::json r;
    r["frames"] = stats.frames;
    r["game_seconds"] = rounded(stats.gameSeconds, 6);
    r["wall_seconds"] = rounded(wallSeconds, 6);
    r["loop_seconds"] = rounded(stats.loopSeconds, 6);
    // Uses the time in the loop, not the wall time with its loading: 600 frames in 1.5 s give 400.
    r["fps"] = stats.loopSeconds > 0.0 ? rounded(static_cast<double>(stats.frames) / stats.loopSeconds, 1) : 0.0;
    auto figures = [](const FrameHistogram& h) {
        const Percentiles p = h.percentiles();
        return nlohmann::json{{"p50", rounded(p.p50, 4)}, {"p99", rounded(p.p99, 4)}, {"max", rounded(p.max, 4)}};
    };
    r["frame_ms"] = figures(stats.frameMs);
    r["present_ms"] = figures(stats.presentMs);
    r["frame_interval_ms"] = figures(stats.intervalMs);
    if (stats.mode == "window") {
        // At least 1, here and for the screen's sides, so that a run without frames or size
        // doesn't divide by zero.
        const double frames = static_cast<double>(std::max(stats.frames, 1LL));
        const double screen = static_cast<double>(std::max(stats.windowW, 1)) * std::max(stats.windowH, 1);
        // "screens" tells how often the screen was covered per frame: at 1280x720 (921600 pixels),
        // 1843200 drawn pixels a frame give 2.
        r["draw_per_frame"] = {{"calls", rounded(static_cast<double>(stats.drawCalls) / frames, 1)},
                               {"blend_switches", rounded(static_cast<double>(stats.blendSwitches) / frames, 1)},
                               {"texture_switches", rounded(static_cast<double>(stats.textureSwitches) / frames, 1)},
                               {"screens", rounded(stats.drawnPixels / frames / screen, 3)}};
    }
    r["first_frame_ms"] = rounded(stats.firstFrameMs, 3);
    r["first_interactive_ms"] = rounded(stats.firstInteractiveMs, 3);
    r["scene"] = stats.scene;
    r["mode"] = stats.mode;
    r["window"] = std::to_string(stats.windowW) + "x" + std::to_string(stats.windowH);
    r["renderer"] = stats.renderer;
    if (stats.botPlayed) {
        r["bot"] = {{"taps", stats.botTaps}, {"blocked_taps", stats.botBlockedTaps}, {"drags", stats.botDrags}};
        // The key is left out when the bot did not give up, so readers must test for it.
        if (!stats.botGaveUp.empty()) r["bot"]["gave_up"] = stats.botGaveUp;
    }
    r["log"] = std::move(log);
    return r;
}

bool writeReport(const std::filesystem::path& file, const nlohmann::json& report, std::string& error) {
    // Opening empties an existing report, even if the writing then fails.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open " + file.string() + " for writing";
        return false;
    }
    // Replacement of invalid UTF-8 keeps a stray log line from losing the whole report.
    out << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // Pushes the buffered text out before the test below; a full disk may show only now, and the
    // destructor would not report it.
    out.flush();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

} // namespace app
