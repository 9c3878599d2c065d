/*
 * Settles on one folder and makes sure it exists. A given override skips the search and never
 * falls back on it; otherwise dataHome tries XDG_DATA_HOME, HOME and the password database in
 * turn, and the two names are appended. The helpers fail silently, and resolveDataDir logs the
 * reason.
 */
#include "backends/sqlite/DataDir.h"

#include "engine/core/Log.h"

#include <cassert>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace eng {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> envPath(const char* name) {
    const char* v = std::getenv(name);
    // Set but empty counts as unset, so dataHome moves on to its next source.
    if (v == nullptr || *v == '\0') return std::nullopt;
    return fs::path(v);
}

std::optional<fs::path> homeFromPasswd() {
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // A user without an entry gives 0 and a null result, hence both tests. The strings in `pw`
    // point into `buf`, so the path is built before it goes away.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) != 0 || found == nullptr) return std::nullopt;
    if (found->pw_dir == nullptr || *found->pw_dir == '\0') return std::nullopt;
    return fs::path(found->pw_dir);
}

std::optional<fs::path> dataHome() {
    // The base-directory convention says a relative XDG_DATA_HOME is invalid and ignored.
    if (auto xdg = envPath("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg;
    if (auto home = envPath("HOME")) return *home / ".local" / "share";
    if (auto home = homeFromPasswd()) return *home / ".local" / "share";
    return std::nullopt;
}

// Only an assert uses this, and with NDEBUG that use disappears.
[[maybe_unused]] bool isPlainName(std::string_view s) {
    return !s.empty() && s != "." && s != ".." && s.find('/') == std::string_view::npos;
}

} // namespace

std::optional<fs::path> resolveDataDir(std::optional<fs::path> override, std::string_view org, std::string_view app) {
    assert(isPlainName(org) && isPlainName(app));
    fs::path dir;
    std::error_code ec;
    if (override) {
        if (override->empty()) {
            Log::error("data folder: the given folder name is empty");
            return std::nullopt;
        }
        dir = fs::absolute(*override, ec);
        if (ec) dir = *override;
    } else {
        auto base = dataHome();
        if (!base) {
            Log::error("data folder: neither XDG_DATA_HOME nor HOME is set and the user has no home folder");
            return std::nullopt;
        }
        dir = *base / std::string(org) / std::string(app);
    }
    fs::create_directories(dir, ec);
    // `ec` has to be tested first, because is_directory overwrites it.
    if (ec || !fs::is_directory(dir, ec)) {
        Log::error("data folder \"" + dir.string() + "\" can't be created: " +
                   (ec ? ec.message() : std::string("a file of that name is in the way")));
        return std::nullopt;
    }
    return dir;
}

} // namespace eng
