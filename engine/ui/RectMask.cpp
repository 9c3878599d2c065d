/*
 * Reports masks coming and going to UIStructure, and ensures a mask's object has a RectTransform
 * on waking.
 */
#include "engine/ui/RectMask.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIStructure.h"

namespace eng {

RectMask::RectMask() { UIStructure::structureChanged(); }
RectMask::~RectMask() { UIStructure::structureChanged(); }
void RectMask::awake() { (void)RectTransform::of(gameObject()); }

} // namespace eng
