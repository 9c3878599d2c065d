/*
 * Shows the splash and leaves it for NextScene at most once. awake binds the names the animation
 * calls, start checks that it can call OnEnd and arms the time-out, and update watches for a skip;
 * every way out meets in OnEnd, where m_ended lets only the first through.
 */
#include "game/frame/SplashScene.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/frame/Scenes.h"
#include "game/ui/AnimationEvents.h"

namespace game {

void SplashScene::awake() {
    bindAction("PlayAudio", [this] { PlayAudio(); });
    bindAction("OnEnd", [this] { OnEnd(); });
}

void SplashScene::start() {
    // By start every component has awoken, so the animator has its controller.
    if (const std::string why = missingAnimationEvent(getComponent<eng::Animator>(), "OnEnd"); !why.empty()) {
        eng::Log::error("splash: " + why + "; the splash ends at once");
        OnEnd();
        return;
    }
    invoke(
        [this] {
            if (m_ended) return;
            eng::Log::error("splash: its animation did not end within " + std::to_string(static_cast<int>(kEndTimeout)) +
                            " s; the splash ends");
            OnEnd();
        },
        kEndTimeout, true);
}

void SplashScene::PlayAudio() {
    if (auto* a = Audio.get()) a->Play();
}

void SplashScene::update() {
    m_shown += eng::Time::unscaledDeltaTime();
    // With the default SkipAfter of 1, a tap 0.4 s in is ignored and not remembered.
    if (m_ended || m_shown < SkipAfter) return;
    if (eng::Input::pointerDown() || eng::Input::anyKeyDown()) OnEnd();
}

void SplashScene::OnEnd() {
    if (m_ended) return;
    // Set before the empty check too, so repeated taps do not log that error again.
    m_ended = true;
    if (NextScene.empty()) {
        eng::Log::error("splash: no next scene is authored");
        return;
    }
    Scenes::LoadScene(NextScene);
}

} // namespace game
