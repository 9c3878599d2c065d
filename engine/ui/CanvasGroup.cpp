/*
 * Reports a group's creation, destruction, enabling, disabling and interactable changes to
 * UIStructure, while alpha is stored without a report.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIStructure.h"

namespace eng {

CanvasGroup::CanvasGroup() { UIStructure::structureChanged(); }
CanvasGroup::~CanvasGroup() { UIStructure::structureChanged(); }

CanvasGroup& CanvasGroup::setAlpha(float a) {
    // NaN or infinity becomes fully opaque; finite values are clamped, so 1.5 is stored as 1 and
    // -0.2 as 0.
    m_alpha = std::isfinite(a) ? clamp01(a) : 1.0f;
    return *this;
}

CanvasGroup& CanvasGroup::setInteractable(bool on) {
    if (on != m_interactable) {
        m_interactable = on;
        UIStructure::stateChanged();
    }
    return *this;
}

void CanvasGroup::awake() { (void)RectTransform::of(gameObject()); }
void CanvasGroup::onEnable() { UIStructure::stateChanged(); }
void CanvasGroup::onDisable() { UIStructure::stateChanged(); }

} // namespace eng
