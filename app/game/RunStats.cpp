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
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

} // namespace

double msSinceProcessStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_processStart).count();
}

void RunStats::addFrame(double workMs) {
    ++frames;
    frameMs.push_back(static_cast<float>(workMs));
}

void RunStats::markFirstFrame() {
    if (firstFrameMs < 0.0) firstFrameMs = msSinceProcessStart();
}

void RunStats::markInteractive() {
    if (firstInteractiveMs < 0.0) firstInteractiveMs = msSinceProcessStart();
}

Percentiles percentiles(std::vector<float> samples) {
    Percentiles p;
    if (samples.empty()) return p;
    std::sort(samples.begin(), samples.end());
    auto rank = [&](double q) {
        const auto n = static_cast<double>(samples.size());
        const auto i = static_cast<std::size_t>(std::max(1.0, std::ceil(q * n))) - 1;
        return static_cast<double>(samples[std::min(i, samples.size() - 1)]);
    };
    p.p50 = rank(0.50);
    p.p99 = rank(0.99);
    p.max = static_cast<double>(samples.back());
    return p;
}

nlohmann::json makeReport(const RunStats& stats, double wallSeconds) {
    const Percentiles p = percentiles(stats.frameMs);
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
    r["fps"] = stats.loopSeconds > 0.0 ? rounded(static_cast<double>(stats.frames) / stats.loopSeconds, 1) : 0.0;
    r["frame_ms"] = {{"p50", rounded(p.p50, 4)},
                     {"p99", rounded(p.p99, 4)},
                     {"max", rounded(p.max, 4)}};
    r["first_frame_ms"] = rounded(stats.firstFrameMs, 3);
    r["first_interactive_ms"] = rounded(stats.firstInteractiveMs, 3);
    r["scene"] = stats.scene;
    r["mode"] = stats.mode;
    r["renderer"] = stats.renderer;
    r["log"] = std::move(log);
    return r;
}

bool writeReport(const std::filesystem::path& file, const nlohmann::json& report, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open " + file.string() + " for writing";
        return false;
    }
    // Replacement of invalid UTF-8 keeps a stray log line from losing the whole report.
    out << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    out.flush();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

} // namespace app
