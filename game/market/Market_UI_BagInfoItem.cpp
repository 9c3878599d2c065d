/*
 * Flies a good's picture into its slot at a constant speed. AddItem fixes the start, the target
 * and the duration, update moves the picture while isMove is set, and Active or Deactive ends a
 * flight in progress.
 */
#include "game/market/Market_UI_BagInfoItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/market/Market.h"
#include "game/market/Market_Item.h"
#include "game/market/Market_Pose.h"

namespace game {

void Market_UI_BagInfoItem::Active() {
    if (IconObj) IconObj->setActive(false);
    if (IconRect) IconRect->setAnchoredPosition({0, 0});
    if (Slot) Slot->setActive(true);
    if (BackImage) BackImage->setColor(EmptyColor);
    if (Anim) Anim->SetBool("Small", false);
    isMove = false;
}

void Market_UI_BagInfoItem::Deactive() {
    isMove = false;
    if (Slot) Slot->setActive(false);
}

void Market_UI_BagInfoItem::AddItem(const Market_Item& item) {
    if (IconObj) IconObj->setActive(true);
    if (IconImage) IconImage->setSprite(item.IconSprite);
    if (!IconRect || !SlotRect) return;
    // Placed over the good first, because startLerp is read back from this position.
    if (Market::Instance) IconRect->setPositionOnCanvas(Market::Instance->worldToUISpace(item.GetWorldPos()));
    lerpT = 0.0f;
    startLerp = IconRect->positionOnCanvas();
    targetLerp = SlotRect->positionOnCanvas();
    // _speed is time per distance, so a longer way takes longer: 1000 canvas units at 0.0006 take
    // 0.6 seconds.
    lerpD = _speed * (targetLerp - startLerp).length();
    isMove = true;
}

void Market_UI_BagInfoItem::update() {
    if (!isMove || !IconRect) return;
    lerpT += eng::Time::deltaTime();
    // A flight of no length counts as finished at once, which avoids dividing by zero.
    lerpF = lerpD > 0.0f ? lerpT / lerpD : 1.0f;
    if (lerpF >= 1.0f) {
        isMove = false;
        // Lands on the anchored origin, the same resting place Active sets, rather than on the
        // canvas point measured at the start.
        IconRect->setAnchoredPosition({0, 0});
        if (BackImage) BackImage->setColor(FullColor);
        if (Anim) Anim->SetBool("Small", true);
        return;
    }
    IconRect->setPositionOnCanvas(eng::Vec2::lerp(startLerp, targetLerp, lerpF));
}

} // namespace game
