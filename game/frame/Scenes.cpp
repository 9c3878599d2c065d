#include "game/frame/Scenes.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/frame/Core.h"
#include "game/ui/BlackPage.h"
#include "game/ui/MainMusic.h"

namespace game {

std::string Scenes::GetSceneName(SceneEnum scene) {
    switch (scene) {
    case SceneEnum::Core: return "Core";
    case SceneEnum::Menu: return "Menu";
    case SceneEnum::Story_City: return "Story_City";
    case SceneEnum::Story_Market: return "Story_Market";
    }
    // The empty name stands for a value outside the catalogue; Load() and LoadScene() both refuse
    // it.
    return "";
}

void Scenes::SetCatchSceneEnum(SceneEnum scene) {
    eng::Log::info("Set: " + EnumName(scene));
    s_catch = scene;
}

void Scenes::Load(SceneEnum scene, bool withBlackPage) {
    eng::Log::info("LOAD: " + EnumName(scene));
    const std::string name = GetSceneName(scene);
    // Refused before the fade: a fade with nothing to load behind it would
    // leave the screen black, blocking every touch.
    if (name.empty()) {
        eng::Log::error("scene #" + std::to_string(static_cast<int>(scene)) + " is outside the scene catalogue; it is not loaded");
        return;
    }
    if (!eng::Engine::current().hasScene(name)) {
        eng::Log::error("scene '" + name + "' is not built into this game; it is not loaded");
        return;
    }
    // Before Core exists there is no page to fade with, so the scene is loaded directly even when
    // a fade was asked for.
    BlackPage* page = Core::Instance ? Core::Instance->BlackPageRefrence.get() : nullptr;
    if (withBlackPage && page != nullptr) {
        // The name is captured by value because the callback may run after this function has
        // returned.
        page->Show([name] {
            // Should the load still fail, the fade lifts again.
            if (!eng::Engine::current().loadScene(name, eng::LoadSceneMode::Single)) HideBlackPage();
        }, true);
        return;
    }
    LoadScene(name);
}

void Scenes::LoadScene(const std::string& name) {
    if (name.empty()) {
        eng::Log::error("a scene outside the catalogue was asked for; nothing is loaded");
        return;
    }
    eng::Engine::current().loadScene(name, eng::LoadSceneMode::Single);
}

void Scenes::LoadAdditive(const std::string& name) { eng::Engine::current().loadScene(name, eng::LoadSceneMode::Additive); }

void Scenes::SceneLoaded(SceneEnum scene) {
    // Shifted before the new value is stored; a scene reported twice in a row therefore becomes
    // its own predecessor.
    s_last = s_current;
    s_current = scene;
    MainMusic* music = MainMusic::Instance.get();
    switch (scene) {
    // Core starts the music but leaves the wallet board as it is.
    case SceneEnum::Core:
        if (music != nullptr) music->Play();
        break;
    case SceneEnum::Menu:
    case SceneEnum::Story_City:
        if (music != nullptr) music->Play();
        WalletBoardVisibility.call(true);
        break;
    case SceneEnum::Story_Market:
        if (music != nullptr) music->Stop();
        WalletBoardVisibility.call(false);
        break;
    }
}

void Scenes::HideBlackPage() {
    // Reads s_current when it runs, not when it is created, so SceneLoaded() has to come first.
    // After a failed load it reports the scene that was current before.
    auto raise = [] {
        if (OnLoadSceneEvent.hasSubscribers()) OnLoadSceneEvent.invoke(s_current);
    };
    BlackPage* page = Core::Instance ? Core::Instance->BlackPageRefrence.get() : nullptr;
    if (page != nullptr && page->IsBlack()) {
        page->Hide(raise);
        return;
    }
    // With no page or no darkness to lift, the event is raised at once, so subscribers hear of the
    // scene either way.
    raise();
}

void Scenes::SetCatchScene(SceneEnum scene) {
    // The name and the enum value are set together so that they agree; LoadStartScene() reads only
    // the enum value.
    CatchScene = GetSceneName(scene);
    SetCatchSceneEnum(scene);
}

void Scenes::LoadStartScene() {
    eng::Log::info("Load " + EnumName(s_catch));
    // What stood before (the splash, ended or skipped) is gone already: a fade
    // to black first would only hold the player back, so the first scene fades
    // in from black. Only for a scene that will load: Load refuses the others
    // before any fade, and the page must not stay black over nothing.
    const std::string name = GetSceneName(s_catch);
    BlackPage* page = Core::Instance ? Core::Instance->BlackPageRefrence.get() : nullptr;
    if (page != nullptr && !name.empty() && eng::Engine::current().hasScene(name)) page->ShowAtOnce();
    Load(s_catch, true);
}

void Scenes::Reset() {
    s_current = SceneEnum::Core;
    s_last = SceneEnum::Core;
    // With no cold start recorded afterwards, LoadStartScene() opens the menu.
    s_catch = SceneEnum::Menu;
    CatchScene.clear();
    WalletBoardVisibility.reset();
}

} // namespace game
