#pragma once
// The one font the game draws every text with. It must hold a glyph for every
// character the Persian shaper can emit: every form cell of its table, ASCII,
// Persian and Arabic-Indic digits and the Persian punctuation (a test checks
// the file with FreeType).
#include <filesystem>

#include "engine/resources/Resources.h"

namespace GameFont {

// Relative to the content root.
inline constexpr const char* kPath = "fonts/Amiri-Regular.ttf";

[[nodiscard]] inline std::filesystem::path file() { return eng::Resources::root() / kPath; }

} // namespace GameFont
