#pragma once
// The per-user folder the game keeps its files in (the preferences store among
// them), by the usual desktop convention on Linux:
// $XDG_DATA_HOME/<org>/<app>/, or ~/.local/share/<org>/<app>/ without it.
#include <filesystem>
#include <optional>
#include <string_view>

namespace eng {

inline constexpr std::string_view defaultOrgName = "KoocheStudio";
inline constexpr std::string_view defaultAppName = "Bazarcheh";
inline constexpr std::string_view prefsFileName = "prefs.sqlite";

// `override` (the --data-dir flag) wins when given; a relative one is taken
// from the current folder. The folder is created when missing. Nullopt, with
// the reason logged, when there is no home to put it in or it can't be created.
[[nodiscard]] std::optional<std::filesystem::path> resolveDataDir(std::optional<std::filesystem::path> override,
                                                                  std::string_view org = defaultOrgName,
                                                                  std::string_view app = defaultAppName);

} // namespace eng
