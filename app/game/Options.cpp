/*
 * Turns the command line into an Options value, or into a message saying what is wrong with it.
 * parseOptions walks the arguments once from left to right, so a repeated option overwrites its
 * earlier value, and it stops at the first mistake. The helpers above it check numbers, sizes,
 * folders and the back-end address; the scene name and the screenshot and report paths are stored
 * as typed. Nothing is created on disk here.
 */
#include "app/game/Options.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

namespace app {
namespace {

// scheme://host[:port][/path], the scheme http or https: what the web client
// can reach. Anything else (a typo, another protocol) would only fail later,
// quietly, in every request.
bool isBackendAddress(const std::string& url) {
    std::string rest;
    for (const char* scheme : {"http://", "https://"}) {
        if (url.size() > std::strlen(scheme) && url.compare(0, std::strlen(scheme), scheme) == 0) rest = url.substr(std::strlen(scheme));
    }
    if (rest.empty()) return false;
    // Looks at the whole address, path included. The unsigned type matters: as a signed char, a
    // UTF-8 byte above 0x7f would be negative and count as a control character.
    for (const unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    // A user name or password before the host ("user@host") is not accepted.
    if (authority.find('@') != std::string::npos) return false;
    std::string host = authority;
    // An IPv6 host is bracketed: its own colons are not the port's.
    const auto bracket = authority.rfind(']');
    // An opening bracket that is not closed, as in "[::1".
    if (!authority.empty() && authority[0] == '[' && bracket == std::string::npos) return false;
    // Only a colon after the closing bracket starts a port. In "[::1]:8080" the bracket is at 4
    // and the last colon at 5, so the port is "8080"; in "[::1]" the last colon is at 2 and there
    // is no port.
    if (const auto colon = authority.rfind(':'); colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        const std::string port = authority.substr(colon + 1);
        host = authority.substr(0, colon);
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
        // Cannot throw: the check above leaves one to five digits, at most 99999.
        const long n = std::stol(port);
        if (n < 1 || n > 65535) return false;
    }
    // ":8080" gets this far with a good port but no host.
    return !host.empty();
}

// The error message of --fixed-dt and the usage text spell this bound out as 0.0001, so change
// them together.
constexpr float kMinFixedDt = 1e-4f;
// About eleven days of game time: far beyond any real run, small enough to end.
constexpr double kMaxSeconds = 1e6;

// Plain decimal only: strtod would also take "nan", "inf", hexadecimal
// ("0x10" is 16) and leading blanks, none of which anyone means on a command line.
bool decimalOnly(const std::string& s) {
    // Tests the characters, not their order: "1-2" passes here and fails later because parsing
    // stops before its end. An empty string passes as well, which is why parseNumber tests for
    // that first.
    return s.find_first_not_of("0123456789.eE+-") == std::string::npos;
}

// Use `out` only after a true result: for whole numbers "12x" stores 12 before the leftover "x"
// makes the call fail.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    if (s.empty() || !decimalOnly(s)) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // strtod sets errno but never clears it, so an ERANGE left by an earlier call would refuse
        // a good number.
        errno = 0;
        char* end = nullptr;
        const double v = std::strtod(s.c_str(), &end);
        // ERANGE: beyond a double (1e400) or below its smallest normal value.
        if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return false;
        // Matters for float: "1e39" is finite as a double but above the largest float, about
        // 3.4e38, and converting it would be undefined.
        if (std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    } else {
        // from_chars takes no leading "+", and no "-" for an unsigned type. "1e3" is refused for
        // whole numbers because reading stops at the "e".
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc{} && p == s.data() + s.size();
    }
}

// Empty when `path` can be a folder: it is one, or nothing is there yet.
std::string folderProblem(const std::string& flag, const std::string& path, bool mustExist) {
    if (path.empty()) return flag + " expects a folder, got an empty path";
    std::error_code ec;
    // This overload reports through `ec` instead of throwing. A missing path may set `ec` too, so
    // not_found has to be handled before the general error test. Links are followed: a link to a
    // folder counts as a folder.
    const auto st = std::filesystem::status(path, ec);
    if (st.type() == std::filesystem::file_type::not_found) {
        return mustExist ? flag + ": there is no folder '" + path + "'" : std::string();
    }
    if (ec) return flag + ": cannot look at '" + path + "': " + ec.message();
    if (st.type() != std::filesystem::file_type::directory) return flag + ": '" + path + "' is not a folder";
    return {};
}

// Splits at the first "x", so "1280x720x2" leaves "720x2", which is no number. Both sides must lie
// in 64..16384. `w` and `h` may already be overwritten when this returns false; the caller then
// returns an error.
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(s.substr(0, x), w) && parseNumber(s.substr(x + 1), h) && w >= 64 && h >= 64 && w <= 16384 &&
           h <= 16384;
}

} // namespace

// Check `error` before using `options`: on a mistake they hold whatever was read up to that point.
// --help and --version only set flags, so a bad option after them is still reported.
ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like ("--scene --dev" names the scene "--dev")
        // and moves `i` past it so that the loop doesn't read it as an option. `a` was bound
        // before the move and still names the option in messages.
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
            // Read as signed, so "-1" parses and is then refused by the range test. 0 is allowed:
            // a headless run then stops before its first step.
            if (!parseNumber(v, n) || n < 0) return {o, "--frames expects a whole number >= 0, got '" + v + "'"};
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return r;
            if (!parseNumber(v, s) || s < 0 || s > kMaxSeconds)
                return {o, "--seconds expects a number of seconds from 0 to " + std::to_string(static_cast<long long>(kMaxSeconds)) +
                               ", got '" + v + "'"};
            o.seconds = s;
        } else if (a == "--fixed-dt") {
            float dt = 0;
            if (!value(v)) return r;
            // A step too small to move the clock would run frames for ever.
            if (!parseNumber(v, dt) || dt < kMinFixedDt || dt > 1.0f)
                return {o, "--fixed-dt expects seconds from 0.0001 to 1, got '" + v + "'"};
            o.fixedDt = dt;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(v)) return r;
            if (!parseNumber(v, s)) return {o, "--seed expects a whole number, got '" + v + "'"};
            o.seed = s;
            // Tells an explicit "--seed 0" from the default, which is also 0.
            o.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            // May not exist yet, unlike the content folder below, which has to be there already.
            if (auto problem = folderProblem(a, v, false); !problem.empty()) return {o, problem};
            o.dataDir = v;
        } else if (a == "--content-dir") {
            if (!value(v)) return r;
            if (auto problem = folderProblem(a, v, true); !problem.empty()) return {o, problem};
            o.contentDir = v;
        } else if (a == "--scene") {
            if (!value(v)) return r;
            o.scene = v;
        } else if (a == "--window") {
            if (!value(v)) return r;
            if (!parseSize(v, o.windowW, o.windowH)) return {o, "--window expects WxH (for example 1280x720), got '" + v + "'"};
            o.windowGiven = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            o.screenshot = v;
        } else if (a == "--shots") {
            if (!value(v)) return r;
            // A missing folder is fine: CheckpointShots creates it.
            if (auto problem = folderProblem(a, v, false); !problem.empty()) return {o, problem};
            o.shotsDir = v;
        } else if (a == "--report") {
            if (!value(v)) return r;
            o.report = v;
        } else if (a == "--backend") {
            if (!value(v)) return r;
            if (!isBackendAddress(v))
                return {o, "--backend expects an http:// or https:// address with a host and, if given, a port from 1 to 65535, got '" +
                               v + "'"};
            o.backendUrl = v;
        } else if (a == "--dump-prefs") {
            o.dumpPrefs = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--autoplay-days") {
            uint64_t n = 0;
            if (!value(v)) return r;
            // The cap also keeps the cast to int below in range.
            if (!parseNumber(v, n) || n < 1 || n > 1000) return {o, "--autoplay-days expects 1..1000, got '" + v + "'"};
            // Each of the --autoplay-... options switches the bot on by itself, without
            // --autoplay.
            o.autoplay = true;
            // Also stretches the default time limit in RunLimits: 2 days give 600 * (2 + 1) = 1800
            // seconds of game time.
            o.autoplayDays = static_cast<int>(n);
        } else if (a == "--autoplay-skill") {
            if (!value(v)) return r;
            // Only an empty name is refused here; a misspelt one is passed on to the bot.
            if (v.empty()) return {o, "--autoplay-skill expects a name (perfect, average, careless, newcomer)"};
            o.autoplay = true;
            o.autoplaySkill = v;
        } else if (a == "--autoplay-replay") {
            uint64_t n = 0;
            if (!value(v)) return r;
            // 0 is refused because autoplayReplay uses it for "no replay".
            if (!parseNumber(v, n) || n < 1 || n > 1000) return {o, "--autoplay-replay expects an episode number 1..1000, got '" + v + "'"};
            o.autoplay = true;
            o.autoplayReplay = static_cast<int>(n);
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--print-content-dir") {
            o.printContentDir = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            // Stray words without dashes end up here too, since there are no positional arguments.
            r.error = "unknown option '" + a + "' (try --help)";
            return r;
        }
    }
    return r;
}

std::string usageText() {
    // Plain text, not built from the constants or the defaults in Options: a changed limit or
    // default has to be changed here as well.
    return "usage: bazarcheh [options]\n"
           "  --headless          run without a window (fixed time step, as fast as possible)\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game time (at most 1000000)\n"
           "  --fixed-dt DT       seconds per headless frame, 0.0001 to 1 (default 1/60)\n"
           "  --seed N            seed of the random source (replays exactly)\n"
           "  --data-dir DIR      folder of the preferences store (default: the per-user data folder)\n"
           "  --content-dir DIR   folder of the game's data (default: $BAZARCHEH_CONTENT_DIR, else the one\n"
           "                      installed beside the executable)\n"
           "  --print-content-dir print the data folder the game would use and exit\n"
           "  --scene NAME        start in this scene\n"
           "  --window WxH        the screen's size, in a window or headless (default 1280x720)\n"
           "  --fullscreen        desktop fullscreen (F11 or Alt+Enter switch; the choice is remembered)\n"
           "  --screenshot FILE   write the last frame as a PNG\n"
           "  --shots DIR         headless: pictures of each story checkpoint's task and moment, with shots.json\n"
           "  --report FILE       write a JSON report of the run on exit\n"
           "  --backend URL       address of the game back-end\n"
           "  --dev               development-build shortcuts on\n"
           "  --verbose           every diagnostic line on the console (otherwise only in <data dir>/game.log)\n"
           "  --autoplay          let the bot play\n"
           "  --autoplay-days N   the bot plays N rounds, shop days (default 1)\n"
           "  --autoplay-skill S  how well the bot plays: perfect (default), average, careless,\n"
           "                      newcomer (a person on a first day)\n"
           "  --autoplay-replay N the bot replays episode N from the menu's chapter page, then quits\n"
           "  --dump-prefs        print the preferences store as JSON and exit\n"
           "  --help, --version\n";
}

} // namespace app
