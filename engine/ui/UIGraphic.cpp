/*
 * Counts each graphic's construction and destruction in UIStructure, and looks up its
 * RectTransform on awake.
 */
#include "engine/ui/UIGraphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIStructure.h"

namespace eng {

UIGraphic::UIGraphic() { UIStructure::structureChanged(); }
UIGraphic::~UIGraphic() { UIStructure::structureChanged(); }

void UIGraphic::awake() { (void)RectTransform::of(gameObject()); }

} // namespace eng
