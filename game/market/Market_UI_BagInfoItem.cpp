/*
 * Flies a good's picture from its place in the world to the slot. AddItem fixes the start, the
 * target and the duration once, and update moves the picture until it lands and the slot turns
 * full.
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
    IconObj->setActive(false);
    IconRect->setAnchoredPosition({0, 0});
    Slot->setActive(true);
    BackImage->setColor(EmptyColor);
    Anim->SetBool("Small", false);
    isMove = false;
}

void Market_UI_BagInfoItem::Deactive() {
    // Stops a flight in progress, so update no longer moves the picture or marks the slot full.
    isMove = false;
    Slot->setActive(false);
}

void Market_UI_BagInfoItem::AddItem(const Market_Item& item) {
    IconObj->setActive(true);
    IconImage->setSprite(item.IconSprite);
    if (!IconRect || !SlotRect) return;
    // The picture must be moved onto the good first, because the flight's start is read back from
    // it below.
    if (Market::Instance) IconRect->setPositionOnCanvas(Market::Instance->worldToUISpace(item.GetWorldPos()));
    lerpT = 0.0f;
    startLerp = IconRect->positionOnCanvas();
    targetLerp = SlotRect->positionOnCanvas();
    // The duration grows with distance: 500 canvas units at 0.0006 take 0.3 seconds.
    lerpD = _speed * (targetLerp - startLerp).length();
    isMove = true;
}

void Market_UI_BagInfoItem::update() {
    if (!isMove || !IconRect) return;
    lerpT += eng::Time::deltaTime();
    // With no distance to cover the flight counts as finished, which also avoids dividing by zero.
    lerpF = lerpD > 0.0f ? lerpT / lerpD : 1.0f;
    if (lerpF >= 1.0f) {
        isMove = false;
        IconRect->setAnchoredPosition({0, 0});
        BackImage->setColor(FullColor);
        Anim->SetBool("Small", true);
        return;
    }
    IconRect->setPositionOnCanvas(eng::Vec2::lerp(startLerp, targetLerp, lerpF));
}

} // namespace game
