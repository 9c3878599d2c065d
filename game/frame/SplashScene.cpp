#include "game/frame/SplashScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/frame/Scenes.h"

namespace game {

void SplashScene::awake() {
    bindAction("PlayAudio", [this] { PlayAudio(); });
    bindAction("OnEnd", [this] { OnEnd(); });
}

void SplashScene::PlayAudio() {
    if (auto* a = Audio.get()) a->Play();
}

void SplashScene::update() {
    m_shown += eng::Time::unscaledDeltaTime();
    if (m_ended || m_shown < SkipAfter) return;
    if (eng::Input::pointerDown() || eng::Input::anyKeyDown()) OnEnd();
}

void SplashScene::OnEnd() {
    if (m_ended) return;
    m_ended = true;
    if (NextScene.empty()) {
        eng::Log::error("splash: no next scene is authored");
        return;
    }
    Scenes::LoadScene(NextScene);
}

} // namespace game
