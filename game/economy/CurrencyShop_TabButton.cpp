/*
 * Turns the current tab into a look for one button. Refresh sets the colour at once but only
 * stores a target tilt and scale; update eases the rect towards them frame by frame. A click just
 * passes MyTab to the shop, so the look waits for the next Refresh.
 */
#include "game/economy/CurrencyShop_TabButton.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void CurrencyShop_TabButton::OnClick() {
    if (CurrencyShop::Instance) CurrencyShop::Instance->ShowTab(MyTab);
}

void CurrencyShop_TabButton::Refresh(CurrencyShop::Tab current) {
    if (current == MyTab) {
        MyImage->setColor(SelectedColor);
        TargetAngle = eng::Random::Range(5.0f, 11.0f);
        if (eng::Random::value() < 0.5f) TargetAngle = -TargetAngle;
        TargetScale = 1.3f;
        MyRect->gameObject().transform().setAsLastSibling();
    } else {
        MyImage->setColor(NormalColor);
        TargetAngle = 0.0f;
        TargetScale = 1.0f;
    }
}

void CurrencyShop_TabButton::update() {
    if (!MyRect) return;
    eng::Transform& tr = MyRect->gameObject().transform();
    const float dt = eng::Time::deltaTime();
    const eng::Vec3 s = tr.localScale();
    if (std::fabs(s.x - TargetScale) > 0.05f) {
        // Capped at 1 so a long frame lands on the target instead of overshooting; at speed 5, a
        // 0.02 s frame closes a tenth of the gap.
        const float t = std::fmin(1.0f, SpeedRotate * dt);
        tr.setLocalScale({s.x + (TargetScale - s.x) * t, s.y + (TargetScale - s.y) * t, s.z + (TargetScale - s.z) * t});
    }
    // The engine reports the angle in [0, 360); the target may be negative.
    eng::Vec3 e = tr.localEulerAngles();
    float current = std::fmod(e.z, 360.0f);
    if (current < 0.0f) current += 360.0f;
    const float target = TargetAngle < 0.0f ? TargetAngle + 360.0f : TargetAngle;
    if (std::fabs(current - target) > 0.05f) {
        // From 0 to a target of -7, held as 353, this gives -7 rather than 353.
        float diff = std::remainder(target - current, 360.0f); // the short way round
        const float t = std::fmin(1.0f, SpeedRotate * 2.0f * dt);
        e.z = current + diff * t;
        tr.setLocalEulerAngles(e);
    }
}

} // namespace game
