#include "game/story/additive/E01_EndCinematic.h"

#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "game/frame/MainManager.h"
#include "game/frame/Scenes.h"
#include "game/frame/StoryReplay.h"
#include "game/story/additive/FilmMusic.h"
#include "game/story/progress/StoryData.h"
#include "game/ui/MessageBox.h"

namespace game {

void E01_EndCinematic::start() {
    if (!MainManager::Instance) return; // a cold start: the frame is built first and the scene comes back
    index = 0;
    next();
}

void E01_EndCinematic::update() {
    if (!m_message) QuietMusicForFilm();
}

void E01_EndCinematic::next() {
    VideoPlayerSystem* v = VideoPlayerSystem::Instance.get();
    if (index < static_cast<int>(Clips.size()) && v != nullptr) {
        v->PlayVideo(Clips[static_cast<std::size_t>(index)], false, eng::bindFn(this, [this] {
            index += 1;
            next();
        }));
        return;
    }
    if (index < static_cast<int>(Clips.size())) eng::Log::error("E01_EndCinematic: there is no film player; the closing films are passed over");
    index = static_cast<int>(Clips.size());
    m_message = true;
    auto back = [] {
        // A replay ends where it began, in the menu; the real story is played on from there.
        if (StoryReplay::On()) {
            StoryReplay::End(StoryData::kSaveName);
            Scenes::Load(SceneEnum::Menu, true);
            return;
        }
        if (MainManager* mm = MainManager::Instance.get()) mm->PlayStory();
    };
    if (MessageBox* box = MessageBox::Instance.get()) box->ShowMessage(Line1, Line2, eng::bindFn(this, back));
    else back();
}

} // namespace game
