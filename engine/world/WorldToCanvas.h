#pragma once
// Where a world point appears on a UI canvas (canvas units, origin
// bottom-left, y up): the camera's screen point, taken into the canvas. A UI
// element placed there with RectTransform::setPositionOnCanvas sits over the
// world object (a price tag over a shelf item, for example).
#include "engine/core/Math.h"

namespace eng {

class Camera;
class Canvas;

[[nodiscard]] Vec2 worldToCanvasPoint(const Camera& camera, const Canvas& canvas, Vec3 world);
// The way back, onto the world plane at `worldZ`.
[[nodiscard]] Vec3 canvasToWorldPoint(const Camera& camera, const Canvas& canvas, Vec2 canvasPoint, float worldZ = 0.0f);

} // namespace eng
