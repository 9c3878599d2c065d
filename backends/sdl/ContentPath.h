#pragma once
// Files named by content paths ("sprites/coin.png"), always below the content
// root: a path that is absolute or climbs out with ".." is refused, so a data
// file can never make the game read an arbitrary file of the machine.
#include <filesystem>
#include <string>
#include <vector>

namespace sdl {

struct ContentFile final {
    std::filesystem::path file; // empty when refused or not found
    std::string error;          // why, for the log
};

// The file for `resourcePath` below `root`. When the path has no extension,
// each of `extensions` is tried in turn and the first existing file wins.
[[nodiscard]] ContentFile resolveContentFile(const std::filesystem::path& root, const std::string& resourcePath,
                                             const std::vector<std::string>& extensions);

} // namespace sdl
