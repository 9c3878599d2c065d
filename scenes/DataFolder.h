#pragma once
// Where the game's data is looked for, for every program that reads it (the
// game, validate-content): --content-dir, else $BAZARCHEH_CONTENT_DIR, else
// beside the executable: <prefix>/bin/../share/bazarcheh when installed;
// build/bin/../share/bazarcheh (a link to the source tree's content/) or
// build/bin/../../content in a build folder.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/resources/DataFolder.h"

namespace content {

inline constexpr const char* kDataFolderVariable = "BAZARCHEH_CONTENT_DIR";

// The search as this process sees it: the environment, and `executableDir`
// (the platform's answer, empty when it has none).
[[nodiscard]] eng::DataFolderSearch dataFolderSearch(std::optional<std::string> flag,
                                                     std::optional<std::filesystem::path> executableDir);

} // namespace content
