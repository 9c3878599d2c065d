/*
 * Shows one signed amount on a wallet board and hides it again when its animation ends. Active
 * fills the label and switches the object on; the animation's OnEnd event, bound in awake,
 * switches it off and runs the stored callback. The root object's active flag alone tells whether
 * the popup is in use.
 */
#include "game/economy/CoinSystem_AddNumber.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/SaturatingMath.h"
#include "game/text/MathHelper.h"
#include "game/ui/AnimationEvents.h"

namespace game {

eng::GameObject& CoinSystem_AddNumber::RootObject() const { return Root ? *Root : gameObject(); }

bool CoinSystem_AddNumber::IsShown() const { return RootObject().activeSelf(); }

void CoinSystem_AddNumber::awake() { bindAction("OnEnd", [this] { OnEnd(); }); }

void CoinSystem_AddNumber::Active(int num, eng::RectTransform* pos, std::function<void()> end) {
    // Has to be decided before setActive below: a popup still showing +50 that receives 30 goes on
    // as +80, while a hidden one ignores its old number.
    if (IsShown()) num = saturatingAdd(num, _number);
    _number = num;
    _aend = std::move(end);
    eng::RectTransform* rect = MyRect ? MyRect.get() : &eng::RectTransform::of(RootObject());
    if (pos != nullptr) rect->setPositionOnCanvas(pos->positionOnCanvas());
    if (MyText) {
        MyText->setText(MathHelper::GetSignedStringWithComma(_number));
        MyText->setColor(_number > 0 ? eng::Color(0.0f, 1.0f, 0.0f, 1.0f) : eng::Color(1.0f, 0.0f, 0.0f, 1.0f));
    }
    RootObject().setActive(true);
    // A popup animation that cannot call OnEnd would keep the popup up and its callback waiting for ever.
    if (const eng::Animator* anim = getComponent<eng::Animator>()) {
        if (const std::string why = missingAnimationEvent(anim, "OnEnd"); !why.empty()) {
            eng::Log::error("wallet popup: " + why + "; it ends at once");
            OnEnd();
        }
    }
}

void CoinSystem_AddNumber::OnEnd() {
    RootObject().setActive(false);
    if (_aend) {
        // The callback may claim this popup again and store a new one.
        auto end = std::move(_aend);
        // A moved-from std::function holds an unspecified value, so it is emptied explicitly.
        _aend = nullptr;
        end();
    }
}

} // namespace game
