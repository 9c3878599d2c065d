#include "game/ui/BlackPage.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/AnimationEvents.h"

namespace game {

void BlackPage::Show(std::function<void()> end, bool /*quick*/) {
    // Already covered: there is no fade left to wait for, so the caller goes on
    // at once (otherwise no end event would ever come and a scene change would hang).
    const auto* anim = MyAnimator.get();
    const bool alreadyBlack = anim != nullptr && IsBlack() && anim->isInState("Black");
    m_shown = true;
    if (auto* o = BlackObject.get()) o->setActive(true);
    if (auto* a = MyAnimator.get()) a->SetBool("Show", true);
    _showAnimation = std::move(end);
    if (alreadyBlack) {
        OnAnimationShowEnd();
        return;
    }
    guardWait("OnShowAnimationEnd", &BlackPage::OnAnimationShowEnd);
}

void BlackPage::ShowAtOnce() {
    m_shown = true;
    if (auto* o = BlackObject.get()) o->setActive(true);
    if (auto* a = MyAnimator.get()) {
        a->SetBool("Show", true);
        a->Play("Black");
    }
    // This one needs no end event, but a later fade will: a fade that cannot
    // end is reported now, at the start, as a fade in would have.
    if (const std::string why = missingAnimationEvent(MyAnimator.get(), "OnShowAnimationEnd"); !why.empty())
        eng::Log::error("fade: " + why + "; the fade counts as done at once");
}

void BlackPage::Hide(std::function<void()> end) {
    m_shown = false;
    if (auto* a = MyAnimator.get()) a->SetBool("Show", false);
    _hideAnimation = std::move(end);
    guardWait("OnHideAnimationEnd", &BlackPage::OnAnimationHideEnd);
}

void BlackPage::guardWait(const char* action, void (BlackPage::*ended)()) {
    stopGuard();
    if (const std::string why = missingAnimationEvent(MyAnimator.get(), action); !why.empty()) {
        eng::Log::error("fade: " + why + "; the fade counts as done at once");
        (this->*ended)();
        return;
    }
    const std::string name = action;
    m_guard = invoke(
        [this, name, ended] {
            m_guard = 0;
            eng::Log::error("fade: '" + name + "' did not come within " + std::to_string(static_cast<int>(kEndTimeout)) +
                            " s; the fade counts as done");
            (this->*ended)();
        },
        kEndTimeout, true);
}

void BlackPage::stopGuard() {
    if (m_guard != 0) cancelInvoke(m_guard);
    m_guard = 0;
}

void BlackPage::OnAnimationShowEnd() {
    stopGuard();
    if (_showAnimation) {
        // Copy first: the callback may start another fade and store a new one.
        auto cb = _showAnimation;
        cb();
    }
}

void BlackPage::OnAnimationHideEnd() {
    stopGuard();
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
