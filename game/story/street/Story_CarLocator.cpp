#include "game/story/street/Story_CarLocator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

namespace game {

void Story_CarLocator::setHidden(bool hide) {
    m_hidden = hide;
    if (_animator) _animator->SetBool("Hide", hide);
    else if (Arrow) Arrow->setActive(!hide);
}

// After the camera has moved, so the arrow matches the picture drawn this frame.
void Story_CarLocator::lateUpdate() {
    eng::GameObject* car = Car.get();
    // No arrow while the street's camera is not the one showing (an additive scene is on top).
    if (car == nullptr || !car->activeInHierarchy() || !Arrow || !_canvasRect || !_cam || !_cam->isActiveAndEnabled()) {
        if (!m_hidden) setHidden(true);
        return;
    }
    const eng::Vec2 canvas = eng::RectTransform::of(*_canvasRect).size();
    const float w = eng::RectTransform::of(*Arrow).size().x;
    const eng::Vec3 world = car->transform().position();
    const eng::Vec2 v = _cam->worldToViewportPoint(world);
    float x = v.x * canvas.x - canvas.x * 0.5f;
    const float lo = w * 0.5f - canvas.x * 0.5f;
    const float hi = canvas.x * 0.5f - w * 0.5f;
    setHidden(x >= lo && x <= hi);
    x = std::clamp(x, lo, std::max(lo, hi));
    // A car behind the camera projects mirrored: put the arrow at the edge on its side.
    const eng::Vec3 to = world - _cam->transform().position();
    const float angle = std::atan2(to.x, to.z) * 180.0f / 3.14159265f;
    if (std::fabs(angle) > 90.0f) x = angle > 0.0f ? lo : hi;
    eng::RectTransform::of(*Arrow).setAnchoredPosition({x, y});
}

} // namespace game
