#include "game/story/E01_StartCinematic.h"

#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "game/frame/MainManager.h"

namespace game {

void E01_StartCinematic::start() {
    if (!MainManager::Instance) return; // a cold start: the frame is built first and the scene comes back
    if (EndText) EndText->setActive(false);
    VideoPlayerSystem* v = VideoPlayerSystem::Instance.get();
    if (v == nullptr) {
        eng::Log::error("E01_StartCinematic: there is no film player; the opening film is passed over");
        videoEnded();
        return;
    }
    v->PlayVideo(Clip, false, eng::bind(this, &E01_StartCinematic::videoEnded));
}

void E01_StartCinematic::videoEnded() {
    m_ended = true;
    if (EndText) EndText->setActive(true);
}

void E01_StartCinematic::End() {
    if (!m_ended) return; // the prompt is not up yet
    MainManager::SetIsShowIntro(true);
    if (MainManager* mm = MainManager::Instance.get()) mm->PlayStory();
}

} // namespace game
