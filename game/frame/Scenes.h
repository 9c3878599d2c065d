#pragma once
// The static scene loader: every scene change goes through here.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Hook.h"
#include "game/frame/SceneEnum.h"

namespace game {

class Scenes final {
public:
    [[nodiscard]] static SceneEnum CurrentScene() { return s_current; }
    [[nodiscard]] static SceneEnum LastScene() { return s_last; }
    // The name of the catch scene, kept for reference only.
    static inline std::string CatchScene;
    [[nodiscard]] static SceneEnum CatchSceneEnum() { return s_catch; }
    // Writes the diagnostic line "Set: " followed by the enum name.
    static void SetCatchSceneEnum(SceneEnum scene);
    // Raised with the current scene once it has been revealed.
    static inline eng::Event<SceneEnum> OnLoadSceneEvent;

    // Loads a catalogue scene as the only scene, behind the fade when asked and possible.
    // A scene outside the catalogue, or not built into this game, is refused
    // with an error before the fade starts.
    static void Load(SceneEnum scene, bool withBlackPage);
    // Loads the named scene as the only scene, without the fade.
    static void LoadScene(const std::string& name);
    // Loads the named scene on top of the current ones.
    static void LoadAdditive(const std::string& name);
    static void LoadMap(const std::string& name) { LoadAdditive(name); }
    static void LoadLevel(const std::string& name) { LoadAdditive(name); }

    static void SceneLoaded(SceneEnum scene);
    static void HideBlackPage();
    static void SetCatchScene(SceneEnum scene);
    static void LoadStartScene();
    [[nodiscard]] static std::string GetSceneName(SceneEnum scene);

    // The wallet board lives above this layer; the wallet installs how it is
    // shown (true) or hidden, for as long as it lives.
    static inline eng::Hook<void(bool shown)> WalletBoardVisibility{"Scenes::WalletBoardVisibility"};

    // Back to the state of a fresh start (tests).
    static void Reset();

private:
    static inline SceneEnum s_current = SceneEnum::Core;
    static inline SceneEnum s_last = SceneEnum::Core;
    static inline SceneEnum s_catch = SceneEnum::Menu;
};

} // namespace game
