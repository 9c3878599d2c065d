/*
 * On a key press raises the events listed for the current checkpoint, then calls ReachCheckPoint;
 * without a StoryData or an EventManager instance nothing happens.
 */
#include "scenes/story/StoryDevShortcuts.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "game/story/events/EventManager.h"
#include "game/story/progress/StoryData.h"

namespace content::story {

void StoryDevShortcuts::update() {
    if (eng::Application::isDevelopmentBuild() && eng::Input::keyDown("n")) PlayCurrentCheckpoint();
}

void StoryDevShortcuts::PlayCurrentCheckpoint() {
    game::StoryData* story = game::StoryData::Instance.get();
    game::GameEvents::EventManager* events = game::GameEvents::EventManager::Instance.get();
    if (story == nullptr || events == nullptr) return;
    // Copied first, so the loop keeps matching one checkpoint whatever the raised events change.
    const int e = story->CurrentEpisodeD;
    const int c = story->CurrentCheckPointD;
    // An episode out of range or without Data raises no events, but ReachCheckPoint is still
    // called.
    if (e >= 0 && e < static_cast<int>(story->Episodes.size()) && story->Episodes[static_cast<std::size_t>(e)].Data) {
        for (const auto& d : story->Episodes[static_cast<std::size_t>(e)].Data->Datas) {
            if (d.CheckPointIndex != c) continue;
            for (const std::string& name : d.Events) events->AddEvent(name, false);
        }
    }
    story->ReachCheckPoint(false);
}

} // namespace content::story
