#include "game/ui/BlackPage.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

void BlackPage::Show(std::function<void()> end, bool /*quick*/) {
    // Already covered: there is no fade left to wait for, so the caller goes on
    // at once (otherwise no end event would ever come and a scene change would hang).
    const auto* anim = MyAnimator.get();
    const bool alreadyBlack = anim != nullptr && IsBlack() && anim->isInState("Black");
    if (auto* o = BlackObject.get()) o->setActive(true);
    if (auto* a = MyAnimator.get()) a->SetBool("Show", true);
    _showAnimation = std::move(end);
    if (alreadyBlack) OnAnimationShowEnd();
}

void BlackPage::Hide(std::function<void()> end) {
    if (auto* a = MyAnimator.get()) a->SetBool("Show", false);
    _hideAnimation = std::move(end);
}

bool BlackPage::IsBlack() const {
    const auto* a = MyAnimator.get();
    return a != nullptr && a->isActiveAndEnabled() && a->GetBool("Show");
}

void BlackPage::OnAnimationShowEnd() {
    if (_showAnimation) {
        // Copy first: the callback may start another fade and store a new one.
        auto cb = _showAnimation;
        cb();
    }
}

void BlackPage::OnAnimationHideEnd() {
    if (_hideAnimation) {
        auto cb = _hideAnimation;
        cb();
    }
    // A Show from inside the callback keeps the overlay up.
    if (auto* o = BlackObject.get(); o != nullptr && !IsBlack()) o->setActive(false);
}

void BlackPageAnimatorHandler::awake() {
    bindAction("OnShowAnimationEnd", [this] { OnShowAnimationEnd(); });
    bindAction("OnHideAnimationEnd", [this] { OnHideAnimationEnd(); });
}

void BlackPageAnimatorHandler::OnShowAnimationEnd() {
    if (auto* p = BlackParent.get()) p->OnAnimationShowEnd();
}

void BlackPageAnimatorHandler::OnHideAnimationEnd() {
    if (auto* p = BlackParent.get()) p->OnAnimationHideEnd();
}

} // namespace game
