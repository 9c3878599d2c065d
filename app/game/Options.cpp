#include "app/game/Options.h"

#include <charconv>
#include <cstdlib>

namespace app {
namespace {

template <class T>
bool parseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        const double v = std::strtod(s.c_str(), &end);
        if (end != s.c_str() + s.size()) return false;
        out = static_cast<T>(v);
        return true;
    } else {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc{} && p == s.data() + s.size();
    }
}

bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(s.substr(0, x), w) && parseNumber(s.substr(x + 1), h) && w >= 64 && h >= 64 && w <= 16384 &&
           h <= 16384;
}

} // namespace

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) return r;
            if (!parseNumber(v, n) || n < 0) return {o, "--frames expects a whole number >= 0, got '" + v + "'"};
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return r;
            if (!parseNumber(v, s) || s < 0) return {o, "--seconds expects a number >= 0, got '" + v + "'"};
            o.seconds = s;
        } else if (a == "--fixed-dt") {
            float dt = 0;
            if (!value(v)) return r;
            if (!parseNumber(v, dt) || dt <= 0.0f || dt > 1.0f) return {o, "--fixed-dt expects seconds in (0, 1], got '" + v + "'"};
            o.fixedDt = dt;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(v)) return r;
            if (!parseNumber(v, s)) return {o, "--seed expects a whole number, got '" + v + "'"};
            o.seed = s;
            o.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            o.dataDir = v;
        } else if (a == "--content-dir") {
            if (!value(v)) return r;
            o.contentDir = v;
        } else if (a == "--scene") {
            if (!value(v)) return r;
            o.scene = v;
        } else if (a == "--window") {
            if (!value(v)) return r;
            if (!parseSize(v, o.windowW, o.windowH)) return {o, "--window expects WxH (for example 1280x720), got '" + v + "'"};
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            o.screenshot = v;
        } else if (a == "--report") {
            if (!value(v)) return r;
            o.report = v;
        } else if (a == "--backend") {
            if (!value(v)) return r;
            o.backendUrl = v;
        } else if (a == "--dump-prefs") {
            o.dumpPrefs = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--autoplay-days") {
            uint64_t n = 0;
            if (!value(v)) return r;
            if (!parseNumber(v, n) || n < 1 || n > 1000) return {o, "--autoplay-days expects 1..1000, got '" + v + "'"};
            o.autoplay = true;
            o.autoplayDays = static_cast<int>(n);
        } else if (a == "--autoplay-skill") {
            if (!value(v)) return r;
            if (v.empty()) return {o, "--autoplay-skill expects a name (perfect, average, careless)"};
            o.autoplay = true;
            o.autoplaySkill = v;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            r.error = "unknown option '" + a + "' (try --help)";
            return r;
        }
    }
    return r;
}

std::string usageText() {
    return "usage: game [options]\n"
           "  --headless          run without a window (fixed time step, as fast as possible)\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --fixed-dt DT       seconds per headless frame (default 1/60)\n"
           "  --seed N            seed of the random source (replays exactly)\n"
           "  --data-dir DIR      folder of the preferences store (default: the per-user data folder)\n"
           "  --content-dir DIR   folder of the game's content\n"
           "  --scene NAME        start in this scene\n"
           "  --window WxH        the screen's size, in a window or headless (default 1280x720)\n"
           "  --screenshot FILE   write the last frame as a PNG\n"
           "  --report FILE       write a JSON report of the run on exit\n"
           "  --backend URL       address of the game back-end\n"
           "  --dev               development-build shortcuts on\n"
           "  --autoplay          let the bot play\n"
           "  --autoplay-days N   the bot plays N rounds, shop days (default 1)\n"
           "  --autoplay-skill S  how well the bot plays: perfect (default), average, careless\n"
           "  --dump-prefs        print the preferences store as JSON and exit\n"
           "  --help, --version\n";
}

} // namespace app
