/*
 * Turns a content path into an existing regular file below the root, or into an error text. The
 * path is checked as text before the disk is touched, and a result has either its file or its
 * error set.
 */
#include "backends/sdl/ContentPath.h"

#include <system_error>

namespace sdl {

ContentFile resolveContentFile(const std::filesystem::path& root, const std::string& resourcePath,
                               const std::vector<std::string>& extensions) {
    ContentFile out;
    if (resourcePath.empty()) {
        out.error = "empty path";
        return out;
    }
    // The system's file calls end a name at a NUL, so the file opened could differ from the path
    // checked here.
    if (resourcePath.find('\0') != std::string::npos) {
        out.error = "path holds a NUL character";
        return out;
    }
    const std::filesystem::path rel(resourcePath);
    // Joining a rooted path with `/` could discard `root` altogether.
    if (rel.is_absolute() || rel.has_root_path()) {
        out.error = "absolute paths are not allowed (paths are below the content folder)";
        return out;
    }
    for (const auto& part : rel) {
        // Compared part by part: "a..b.png" passes, while "a/../b.png" is refused although it
        // would stay inside.
        if (part == "..") {
            out.error = "'..' is not allowed (paths are below the content folder)";
            return out;
        }
    }
    const std::filesystem::path base = root / rel;
    std::error_code ec;
    if (rel.has_extension() || extensions.empty()) {
        if (std::filesystem::is_regular_file(base, ec)) {
            out.file = base;
        } else {
            out.error = "no such file " + base.string();
        }
        return out;
    }
    for (const auto& ext : extensions) {
        std::filesystem::path candidate = base;
        // Adds text to the last part, so "sfx/hit" becomes "sfx/hit.wav"; `/=` would start a new
        // part.
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            out.file = candidate;
            return out;
        }
    }
    out.error = "no such file " + base.string() + " (tried";
    for (const auto& ext : extensions) out.error += " " + ext;
    out.error += ")";
    return out;
}

} // namespace sdl
