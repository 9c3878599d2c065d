#pragma once
// One slot of the bag panel: a good's picture flies from the shelf into it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class GameObject;
class Image;
class RectTransform;
} // namespace eng

namespace game {

class Market_Item;
class Market_Pose;

class Market_UI_BagInfoItem final : public eng::Component {
public:
    eng::Ref<eng::GameObject> Slot;
    eng::Ref<eng::RectTransform> SlotRect;
    eng::Ref<eng::RectTransform> IconRect;
    eng::Ref<eng::GameObject> IconObj;
    float _speed = 0.0006f; // seconds of flight per canvas unit
    eng::Ref<eng::Image> IconImage;
    eng::Ref<eng::Image> BackImage;
    eng::Color EmptyColor{1, 1, 1, 0.35f};
    eng::Color FullColor{1, 1, 1, 1};
    eng::Ref<Market_Pose> Anim; // bool "Small"
    float lerpT = 0.0f;
    float lerpD = 0.0f;
    float lerpF = 0.0f;
    bool isMove = false;
    eng::Vec2 startLerp{};
    eng::Vec2 targetLerp{};

    void Active();
    void Deactive();
    void AddItem(const Market_Item& item);
    void update() override;
    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Slot", Slot).need("SlotRect", SlotRect).need("IconRect", IconRect).need("IconObj", IconObj)
            .need("IconImage", IconImage).need("BackImage", BackImage).need("Anim", Anim);
    }
};

} // namespace game
