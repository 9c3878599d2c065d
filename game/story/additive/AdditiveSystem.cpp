/*
 * Runs one additive scene from loading to removal, with IsShowing as the gate. Show sets it and
 * loads the scene, whose root then registers as CurrentObject; Hide covers the screen first and
 * removes the content only when the loading page reports back.
 */
#include "game/story/additive/AdditiveSystem.h"

#include "engine/core/Bind.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/frame/Scenes.h"
#include "game/story/additive/AdditiveBase.h"
#include "game/story/additive/Story_BlackLoading.h"

namespace game::StoryAdditive {

void AdditiveSystem::Show(const std::string& sceneName, const std::string& endTextLoading, std::function<void(bool)> onEnd) {
    if (IsShowing) {
        eng::Log::warning("AdditiveSystem: '" + sceneName + "' is asked for while '" + m_scene + "' is on show; ignored");
        return;
    }
    if (onEnd) _onEnd = std::move(onEnd);
    IsShowing = true;
    m_hiding = false;
    _endTextLoading = endTextLoading;
    m_scene = sceneName;
    Scenes::LoadAdditive(sceneName);
    Loading->Hide({});
}

void AdditiveSystem::removeContent(AdditiveBase* so) {
    // The content may already be gone or on its way out when the page reports, so it is destroyed
    // only if still alive.
    if (so != nullptr && !so->isBeingDestroyed()) eng::Destroy(so->RootObject());
    if (!m_scene.empty() && eng::Engine::current().findScene(m_scene) != nullptr) eng::Engine::current().unloadScene(m_scene);
    CurrentObject = nullptr;
    IsShowing = false;
}

void AdditiveSystem::Hide(AdditiveBase& so, bool isDone) {
    if (!IsShowing || m_hiding) return; // the end is reported once
    m_hiding = true;
    eng::Ref<AdditiveBase> target(so);
    auto shown = eng::bindFn(this, [this, target, isDone] {
        removeContent(target.get());
        m_hiding = false;
        // Moved out and cleared before the call, with IsShowing already false: the callback can
        // start another scene through Show without its new _onEnd being wiped afterwards.
        std::function<void(bool)> end = std::move(_onEnd);
        _onEnd = nullptr;
        if (end) end(isDone);
    });
    Loading->Show(_endTextLoading, shown);
}

void AdditiveSystem::KillAllAdditives() {
    if (!IsShowing) return;
    removeContent(CurrentObject.get());
    m_hiding = false;
    // Dropped without being called, so a killed scene reports no result.
    _onEnd = nullptr;
}

} // namespace game::StoryAdditive
