#pragma once
#include <string>
// The street's two companions, Javad and Farid, each in three stages, and
// the buttons that buy the next stage.
#include "engine/core/GameObject.h"

namespace content::story {

// `street` is "World/Street"; the buttons go on a canvas under `root`.
// Each companion appears once its start event holds.
void buildCompanions(eng::GameObject& root, eng::GameObject& street, const std::string& javadStart, const std::string& faridStart);

} // namespace content::story
