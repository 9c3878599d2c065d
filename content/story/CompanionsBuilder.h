#pragma once
// The street's two companions, Javad and Farid, each in three stages, and
// the buttons that buy the next stage.
#include "engine/core/GameObject.h"

namespace content::story {

// `street` is "World/Street"; the buttons go on a canvas under `root`.
void buildCompanions(eng::GameObject& root, eng::GameObject& street);

} // namespace content::story
