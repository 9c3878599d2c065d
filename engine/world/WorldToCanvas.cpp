/*
 * Converts points between world and canvas by way of screen coordinates, using the root canvas in
 * both directions, so a nested canvas yields root units.
 */
#include "engine/world/WorldToCanvas.h"

#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"

namespace eng {

Vec2 worldToCanvasPoint(const Camera& camera, const Canvas& canvas, Vec3 world) {
    return canvas.rootCanvas().screenToCanvas(camera.worldToScreenPoint(world));
}

Vec3 canvasToWorldPoint(const Camera& camera, const Canvas& canvas, Vec2 canvasPoint, float worldZ) {
    return camera.screenToWorldPoint(canvas.rootCanvas().canvasToScreen(canvasPoint), worldZ);
}

} // namespace eng
