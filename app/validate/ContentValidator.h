#pragma once
// Checks a content folder: every asset loads with the game's own loader, and
// everything assets name (conversations, avatars and faces, scenes, images,
// sounds, films, events, checkpoints, glyphs of the font) is there.
#include <filesystem>
#include <string>
#include <vector>

#include "app/validate/Problem.h"

namespace validate {

class ContentValidator final {
public:
    struct Report final {
        Problems problems;
        // Worth a look, not wrong: they do not fail the check.
        Problems warnings;
        std::size_t assets = 0; // JSON files read
        // JSON files no loader the validator knows owns: parsed, nothing more.
        std::vector<std::string> unowned;
    };

    explicit ContentValidator(std::filesystem::path contentDir) : m_dir(std::move(contentDir)) {}

    [[nodiscard]] Report run() const;

private:
    std::filesystem::path m_dir;
};

} // namespace validate
