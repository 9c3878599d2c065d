#pragma once
// The full-screen fade that covers scene changes.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/RefCheck.h"

namespace eng {
class Animator;
class GameObject;
} // namespace eng

namespace game {

class BlackPage final : public eng::Component {
public:
    // Authored: the overlay's animator (bool parameter "Show") and the overlay object.
    eng::Ref<eng::Animator> MyAnimator;
    eng::Ref<eng::GameObject> BlackObject;

    // Fades to black; `end` runs when the screen is black. `quick` has no effect.
    // A fade that cannot end (its controller did not load, it has no end
    // event) or does not end within kEndTimeout of real time is logged and
    // counts as ended, so a scene change never waits for ever.
    void Show(std::function<void()> end, bool quick = false);
    // Black at once, with no fade: for the screen before the first scene,
    // which has nothing on it yet to fade from. A Show() after it goes on at once.
    void ShowAtOnce();
    // Fades back; `end` runs when the fade has finished, just before the overlay
    // is switched off (with the same fallback as Show).
    void Hide(std::function<void()> end);
    // True from Show until Hide. Kept here rather than read from the
    // animation: a damaged fade may have no "Show" to read, and its overlay
    // would then never be lifted, taking every touch.
    [[nodiscard]] bool IsBlack() const { return m_shown; }

    void OnAnimationShowEnd();
    void OnAnimationHideEnd();

    static constexpr float kEndTimeout = 5.0f; // seconds of real time; the fades take well under one

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("MyAnimator", MyAnimator).need("BlackObject", BlackObject);
    }

private:
    // Ends the wait at once when the event cannot come, else after kEndTimeout.
    void guardWait(const char* action, void (BlackPage::*ended)());
    void stopGuard();

    std::function<void()> _showAnimation;
    std::function<void()> _hideAnimation;
    eng::TimerId m_guard = 0;
    bool m_shown = false;
};

// On the animated overlay: receives the two animations' end events.
class BlackPageAnimatorHandler final : public eng::Component {
public:
    eng::Ref<BlackPage> BlackParent;

    void awake() override;
    void OnShowAnimationEnd();
    void OnHideAnimationEnd();
    void requiredRefs(eng::RefCheck& check) const override { check.need("BlackParent", BlackParent); }
};

} // namespace game
