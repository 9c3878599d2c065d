#pragma once
// The folder of the running executable, as SDL finds it (/proc/self/exe on Linux).
#include <filesystem>
#include <optional>

namespace sdl {

// Empty when the platform cannot tell.
[[nodiscard]] std::optional<std::filesystem::path> executableFolder();

} // namespace sdl
