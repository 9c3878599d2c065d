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
    void Show(std::function<void()> end, bool quick = false);
    // Fades back; `end` runs when the fade has finished, just before the overlay is switched off.
    void Hide(std::function<void()> end);
    // The animation parameter "Show": true from Show until Hide.
    [[nodiscard]] bool IsBlack() const;

    void OnAnimationShowEnd();
    void OnAnimationHideEnd();

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("MyAnimator", MyAnimator).need("BlackObject", BlackObject);
    }

private:
    std::function<void()> _showAnimation;
    std::function<void()> _hideAnimation;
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
