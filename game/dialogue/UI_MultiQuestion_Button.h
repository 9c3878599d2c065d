#pragma once
// One topic's button in the question's column: its label, whether it may be
// chosen, and its show and leave animations ("Hidden", with the triggers
// "Reset", "Start", "Click" and "Hide").
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/RefCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::MultiQuestion {

class UI_MultiQuestion_Button final : public eng::Component {
public:
    // Authored with the button template.
    eng::Ref<eng::Text> MyText;
    eng::Ref<eng::Button> MyButton;
    eng::Ref<eng::Animator> MyAnimator;
    // The column's pitch: a button's top sits Index * Pitch below the container's top.
    float Pitch = 96.0f;

    int Index = 0;
    bool IsEnabled = true;
    // A label wider than its rectangle is set smaller, down to this share of
    // the authored size, so that a long topic stays clear of the bullet beside it.
    float SmallestFontShare = 0.6f;

    // Places the button in its column slot under `parent`, sets its label and
    // enabled state, and starts its appearance after `delay` seconds.
    void Init(int index, const std::string& text, float delay, bool isEnabled, eng::RectTransform& parent);
    void StartShowing();
    void PlayGoneAnimation(bool isClicked);
    void OnClick();

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("MyText", MyText).need("MyButton", MyButton).need("MyAnimator", MyAnimator);
    }

private:
    void FitLabel();

    eng::TimerId m_showTimer = 0;
    float m_authoredFont = 0.0f;
};

} // namespace game::MultiQuestion
