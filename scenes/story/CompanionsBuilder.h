#pragma once
// The street's companions, each in his stages, and the buttons that buy the
// next stage: everything placed from the episode's companions file.
#include "engine/core/GameObject.h"
#include "game/story/companions/StoryCompanionsData.h"

namespace content::story {

// The companions stand in `street`; their buttons go on a canvas of their own under `root`.
// Each companion appears once his start event holds.
void buildCompanions(eng::GameObject& root, eng::GameObject& street, const game::StoryCompanionsData& companions);

} // namespace content::story
