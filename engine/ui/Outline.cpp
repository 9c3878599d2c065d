/*
 * Reports to UIStructure whenever an outline is constructed or destroyed.
 */
#include "engine/ui/Outline.h"

#include "engine/ui/UIStructure.h"

namespace eng {

Outline::Outline() { UIStructure::structureChanged(); }
Outline::~Outline() { UIStructure::structureChanged(); }

} // namespace eng
