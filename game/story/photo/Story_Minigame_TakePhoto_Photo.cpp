/*
 * Places a photo at the start of its flight and lets three tweens carry it to its slot together.
 * The pose is reset first, so the same object can fly again from any earlier state.
 */
#include "game/story/photo/Story_Minigame_TakePhoto_Photo.h"

#include "engine/anim/Tween.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

eng::GameObject& Story_Minigame_TakePhoto_Photo::flying() const { return _transform ? *_transform : gameObject(); }

void Story_Minigame_TakePhoto_Photo::Active(const std::string& sprite, eng::Vec2 canvasPos, float rotation) {
    _image->setSprite(sprite);
    eng::GameObject& g = flying();
    g.setActive(true);
    // An older flight still running would overwrite the pose set below.
    eng::Tween::cancel(g);
    g.transform().setLocalScale(eng::Vec3::one());
    g.transform().setLocalPosition({0, 0, 0});
    g.transform().setLocalEulerAngles({0, 0, 0});
    auto& rt = eng::RectTransform::of(g);
    rt.setAnchoredPosition({0, 0});
    // Tweens move the local position, which offsets the rectangle in canvas units.
    const eng::Vec2 by = canvasPos - rt.positionOnCanvas();
    (void)eng::Tween::moveLocal(g, {by.x, by.y, 0}, kFlySeconds);
    (void)eng::Tween::rotateZ(g, rotation, kFlySeconds);
    (void)eng::Tween::scale(g, {kRestScale, kRestScale, kRestScale}, kFlySeconds);
}

void Story_Minigame_TakePhoto_Photo::Deactive() {
    eng::Tween::cancel(flying());
    flying().setActive(false);
}

bool Story_Minigame_TakePhoto_Photo::IsActive() const { return flying().activeSelf(); }

} // namespace game
