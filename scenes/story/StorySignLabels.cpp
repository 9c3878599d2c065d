/*
 * Turns each board's world position into a point on the canvas every frame and moves its label
 * there. Without a main camera or a canvas the labels stay where they were, and a pair missing
 * either half is skipped.
 */
#include "scenes/story/StorySignLabels.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldToCanvas.h"

namespace content::story {

void StorySignLabels::lateUpdate() {
    const eng::Camera* cam = eng::Camera::main();
    if (cam == nullptr || !Canvas) return;
    for (const Sign& s : Signs) {
        if (!s.Board || !s.Label) continue;
        eng::RectTransform::of(*s.Label).setPositionOnCanvas(eng::worldToCanvasPoint(*cam, *Canvas, s.Board->transform().position()));
    }
}

} // namespace content::story
