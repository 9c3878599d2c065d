#pragma once
// One tab button of the currency shop: the selected one takes its colour,
// grows to 1.3 and tilts a few degrees either way, drawn above the others.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"
#include "game/economy/CurrencyShop.h"

namespace eng {
class Image;
class RectTransform;
} // namespace eng

namespace game {

class CurrencyShop_TabButton final : public eng::Component {
public:
    eng::Ref<eng::RectTransform> MyRect;
    CurrencyShop::Tab MyTab = CurrencyShop::Tab::Coin;
    eng::Ref<eng::Image> MyImage;
    eng::Color NormalColor = eng::Color::white();
    eng::Color SelectedColor = eng::Color::white();
    float SpeedRotate = 5.0f;
    float TargetAngle = 0.0f;
    float TargetScale = 1.0f;

    void OnClick();
    void Refresh(CurrencyShop::Tab current);
    void update() override;

    void requiredRefs(eng::RefCheck& check) const override { check.need("MyRect", MyRect).need("MyImage", MyImage); }
};

} // namespace game
