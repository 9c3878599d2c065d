#include "game/frame/SplashScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/frame/Scenes.h"

namespace game {

void SplashScene::awake() {
    bindAction("PlayAudio", [this] { PlayAudio(); });
    bindAction("OnEnd", [this] { OnEnd(); });
}

void SplashScene::PlayAudio() {
    if (auto* a = Audio.get()) a->Play();
}

void SplashScene::OnEnd() {
    if (NextScene.empty()) {
        eng::Log::error("splash: no next scene is authored");
        return;
    }
    Scenes::LoadScene(NextScene);
}

} // namespace game
