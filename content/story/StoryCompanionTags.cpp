/*
 * Pins each tag's button above its stage, showing it only while stage and camera are active and
 * projecting the stage's world position onto the canvas.
 */
#include "content/story/StoryCompanionTags.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldToCanvas.h"

namespace content::story {

void StoryCompanionTags::lateUpdate() {
    const eng::Camera* cam = eng::Camera::main();
    for (const Tag& t : Tags) {
        if (!t.Stage || !t.Button) continue;
        const bool on = cam != nullptr && Canvas && t.Stage->activeInHierarchy() && cam->isActiveAndEnabled();
        if (t.Button->activeSelf() != on) t.Button->setActive(on);
        // A button just switched on is still placed in this same pass, not left at its old
        // position.
        if (!on) continue;
        eng::Vec3 p = t.Stage->transform().position();
        // Lift is in world units, as it is added before the projection.
        p.y += t.Lift;
        eng::RectTransform::of(*t.Button).setPositionOnCanvas(eng::worldToCanvasPoint(*cam, *Canvas, p));
    }
}

} // namespace content::story
