#include "scenes/story/StoryCompanionTags.h"

#include "engine/core/Screen.h"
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
        bool on = cam != nullptr && Canvas && t.Stage->activeInHierarchy() && cam->isActiveAndEnabled();
        if (on) {
            eng::Vec3 p = t.Stage->transform().position();
            p.y += t.Lift;
            auto& rect = eng::RectTransform::of(*t.Button);
            rect.setPositionOnCanvas(eng::worldToCanvasPoint(*cam, *Canvas, p));
            // A price tag cut by the screen's edge is no button to offer: it
            // shows once the companion is well inside the view.
            const eng::Rect r = rect.screenRect();
            on = r.x >= 0.0f && r.y >= 0.0f && r.x + r.w <= static_cast<float>(eng::Screen::width()) &&
                 r.y + r.h <= static_cast<float>(eng::Screen::height());
        }
        if (t.Button->activeSelf() != on) t.Button->setActive(on);
    }
}

} // namespace content::story
