#pragma once
// Keeping a damaged store file for later inspection instead of deleting it.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// Renames `file` and its SQLite companions (-wal, -shm, -journal) to
// "<file>.damaged-<UTC time>" beside it (plus "-2", "-3"... when that name is
// taken: an earlier kept copy is never replaced). The log keeps its "-wal"
// suffix on the new name, so SQLite still finds it when the copy is opened.
// Returns the new name of `file`; nullopt with `error` set when it can't be moved.
[[nodiscard]] std::optional<std::filesystem::path> moveDamagedAside(
    const std::filesystem::path& file, std::string& error,
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

} // namespace eng
