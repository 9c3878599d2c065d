/*
 * Renames a damaged file under a time-stamped name, then brings its companions along under the
 * same new name. freeName first looks for a target whose companion names are free too, so the
 * later renames need no check of their own. The main file goes first: if that fails, nothing has
 * moved yet.
 */
#include "backends/sqlite/DamagedFile.h"

#include <array>
#include <ctime>
#include <string_view>
#include <system_error>

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 3> companions = {"-wal", "-shm", "-journal"};

// The stamp counts whole seconds, so two copies kept within one second share it and freeName has
// to number the later one.
std::string utcStamp(std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    std::array<char, 32> buf{};
    const std::size_t n = std::strftime(buf.data(), buf.size(), "%Y%m%dT%H%M%SZ", &tm);
    return std::string(buf.data(), n);
}

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

// symlink_status looks at the link itself, so a dangling link counts as taken. So does a name that
// can't be examined: only not_found means free.
bool taken(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// A name none of whose companion names exist either.
fs::path freeName(const fs::path& file, const std::string& stamp) {
    const fs::path base = withSuffix(file, ".damaged-" + stamp);
    for (int n = 1;; ++n) {
        const fs::path candidate = n == 1 ? base : withSuffix(base, "-" + std::to_string(n));
        bool free = !taken(candidate);
        for (auto c : companions) free = free && !taken(withSuffix(candidate, c));
        if (free) return candidate;
    }
}

} // namespace

std::optional<fs::path> moveDamagedAside(const fs::path& file, std::string& error,
                                         std::chrono::system_clock::time_point now) {
    const fs::path target = freeName(file, utcStamp(now));
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = "can't rename it to \"" + target.string() + "\": " + ec.message();
        return std::nullopt;
    }
    // The companions only make sense next to the main file; one that can't be
    // moved must still not be left to pair up with the fresh store.
    for (auto c : companions) {
        const fs::path from = withSuffix(file, c);
        if (!taken(from)) continue;
        fs::rename(from, withSuffix(target, c), ec);
        if (ec) {
            // A second error code keeps the rename's reason in `ec` for the message.
            std::error_code removeEc;
            fs::remove(from, removeEc);
            if (removeEc) {
                error = "moved it to \"" + target.string() + "\" but can't move or remove \"" + from.string() +
                        "\": " + ec.message();
                // The main file has its new name by now, so nullopt here does not mean `file` is
                // still in place.
                return std::nullopt;
            }
        }
    }
    return target;
}

} // namespace eng
