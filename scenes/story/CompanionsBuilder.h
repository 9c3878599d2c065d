#pragma once
#include <string>
// The street's two companions, Javad and Farid, each in three stages, and
// the buttons that buy the next stage.
#include "scenes/story/StreetParts.h"

namespace content::story {

// The companions stand in the street; the buttons go on a canvas of their own
// under the root. Each companion appears once its start event holds.
void buildCompanions(const StreetParts& parts, const std::string& javadStart, const std::string& faridStart);

} // namespace content::story
