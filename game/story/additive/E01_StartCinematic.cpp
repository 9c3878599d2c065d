#include "game/story/additive/E01_StartCinematic.h"

#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "game/economy/CoinSystem.h"
#include "game/frame/MainManager.h"
#include "game/story/additive/FilmMusic.h"

namespace game {

namespace {
// The film and its prompt are no place for the wallet; the street shows it again when it opens.
void hideWallet() {
    if (CoinSystem* wallet = CoinSystem::Instance.get()) wallet->SetState(CoinSystem::VisibilityState::IsHidden);
}
} // namespace

void E01_StartCinematic::start() {
    if (!MainManager::Instance) return; // a cold start: the frame is built first and the scene comes back
    hideWallet();
    EndText->setActive(false);
    if (Clip.File.empty()) { // an episode that opens without a film
        videoEnded();
        return;
    }
    VideoPlayerSystem* v = VideoPlayerSystem::Instance.get();
    if (v == nullptr) {
        eng::Log::error("E01_StartCinematic: there is no film player; the opening film is passed over");
        videoEnded();
        return;
    }
    v->PlayVideo(Clip, false, eng::bind(this, &E01_StartCinematic::videoEnded));
}

void E01_StartCinematic::update() {
    if (!m_ended) QuietMusicForFilm();
}

void E01_StartCinematic::videoEnded() {
    m_ended = true;
    // Again here: the scene's own start may have shown the wallet after ours hid it.
    hideWallet();
    EndText->setActive(true);
}

void E01_StartCinematic::End() {
    if (!m_ended) return; // the prompt is not up yet
    MainManager::SetIsShowIntro(true);
    if (MainManager* mm = MainManager::Instance.get()) mm->PlayStory();
}

} // namespace game
