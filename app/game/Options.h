#pragma once
// Command-line options of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options final {
    bool headless = false;
    std::optional<long long> frames;   // stop after this many frames
    std::optional<double> seconds;     // stop after this much game time
    float fixedDt = 1.0f / 60.0f;      // headless step
    uint64_t seed = 0;                 // 0: seeded from the clock
    bool seedGiven = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::string> scene;
    bool dumpPrefs = false;
    bool help = false;
    bool version = false;
    bool fullscreen = false;           // --fullscreen: desktop fullscreen for this run
    bool windowGiven = false;          // --window was given: a window, whatever was remembered
    bool printContentDir = false; // print the data folder the game would use, then exit
    int windowW = 1280;
    int windowH = 720;
    std::optional<std::string> screenshot;
    std::optional<std::string> shotsDir; // a picture of every checkpoint of the story, for the gallery
    std::optional<std::string> report;
    bool dev = false;
    bool verbose = false;              // every diagnostic line on the console too
    bool autoplay = false;
    int autoplayDays = 1;
    std::string autoplaySkill = "perfect"; // how well the bot plays (its subsystem knows the names)
    int autoplayReplay = 0;                // an episode (1..) the bot replays from the chapter page; 0: none
    std::optional<std::string> backendUrl;
};

struct ParseResult final {
    Options options;
    std::string error; // empty when the command line was fine
};

[[nodiscard]] ParseResult parseOptions(const std::vector<std::string>& args);
[[nodiscard]] std::string usageText();

} // namespace app
