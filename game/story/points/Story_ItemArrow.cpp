/*
 * Keeps an arrow at the left or right edge of its parent, turned towards a marker and sized by
 * distance. Active stores the marker, tints the images and places the arrow at once; lateUpdate
 * then repeats the placing until Deactive drops the target. Side, angle and distance are measured
 * from the character's driver, not from the camera.
 */
#include "game/story/points/Story_ItemArrow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/story/street/Story_CharacterBody.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/points/Story_IPVisual.h"

namespace game {

void Story_ItemArrow::Active(Story_IPVisual& target, bool isGamePlay) {
    gameObject().setActive(true);
    _target = target;
    for (const auto& img : _images) {
        if (img) img->setColor(isGamePlay ? GamePlayColor : NormalColor);
    }
    lateUpdate();
}

void Story_ItemArrow::Deactive() {
    _target = nullptr;
    gameObject().setActive(false);
}

void Story_ItemArrow::lateUpdate() {
    const Story_IPVisual* t = _target.get();
    const Story_GamePlay* g = Story_GamePlay::Instance.get();
    if (t == nullptr || g == nullptr || !g->MyCharacter || !g->MyCharacter->MyDriver || !_myRect) return;
    const eng::Vec3 c = g->MyCharacter->MyDriver->transform().position();
    const eng::Vec3 p = t->WorldPos();
    const float dx = c.x - p.x;
    const float dy = c.y - p.y;
    // Signed angle from (-1, 0) to (dx, dy), counter-clockwise positive.
    angle = std::atan2(dy, dx) * 57.29578f - 180.0f;
    // Brings the angle into the range above -180 up to 180. A marker straight to the right gives
    // dx < 0, atan2 180 and angle 0; one straight to the left gives 0 - 180, raised to 180.
    if (angle <= -180.0f) angle += 360.0f;
    _myRect->gameObject().transform().setLocalEulerAngles({0, 0, angle});
    const eng::Vec2 keep = _myRect->anchoredPosition();
    if (c.x < p.x) {
        _myRect->setAnchors({1, 0.5f}, {1, 0.5f});
        _myRect->setAnchoredPosition({-56, keep.y});
    } else {
        _myRect->setAnchors({0, 0.5f}, {0, 0.5f});
        _myRect->setAnchoredPosition({56, keep.y});
    }
    // Scale falls from 4 at no distance to 2 at maxDistance: 15 units out of 30 give f = 0.5 and
    // scale 3.
    const float f = maxDistance > 0.0f ? std::clamp(std::fabs(dx) / maxDistance, 0.0f, 1.0f) : 1.0f;
    scale = 4.0f + (2.0f - 4.0f) * f;
    _visualRect->gameObject().transform().setLocalScale({scale, scale, scale});
}

} // namespace game
