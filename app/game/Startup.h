#pragma once
// Start-up steps both run modes share.
#include <filesystem>
#include <string>

#include "app/game/Options.h"
#include "engine/core/Engine.h"

namespace app {

// Loads the data assets nothing reads before the player needs them, so a
// damaged one is reported (logged, with its file and field) at start.
void loadCatalogues();
// Registers the scenes and builds the first one (--scene or the build's
// first scene). False, with a message on stderr, when there is no such scene.
[[nodiscard]] bool startFirstScene(eng::Engine& engine, const Options& o);
// The game's font file below the content root.
[[nodiscard]] std::filesystem::path gameFontFile();
[[nodiscard]] std::string activeSceneName(const eng::Engine& engine);
// True once a scene has been revealed to the player (its controller reported
// it loaded and the fade lifted) since startFirstScene: the first moment the
// player can act.
[[nodiscard]] bool firstSceneRevealed();

} // namespace app
