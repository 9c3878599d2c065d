#pragma once
// The on-screen walk arrows (and the keyboard's arrow keys): they set the
// character's direction flags while the player may walk.
#include "engine/core/Component.h"
#include "engine/core/RefCheck.h"

namespace eng {
class Animator;
class Button;
}

namespace game {

class InteractivePoint;

class Story_Input final : public eng::Component {
public:
    eng::Ref<eng::Animator> ControlsAnimator; // bool "Hide"; optional: without it the buttons just stay
    // The two on-screen arrows (a bot holds them as a thumb would).
    eng::Ref<eng::Button> LeftButton;
    eng::Ref<eng::Button> RightButton;
    bool IsHide = false;

    void Hide();
    void Show();
    [[nodiscard]] bool canMove() const;
    void OnClickLeft_Down();
    void OnClickLeft_Up();
    void OnClickRight_Down();
    void OnClickRight_Up();

    void update() override;
    void requiredRefs(eng::RefCheck& check) const override { check.need("LeftButton", LeftButton).need("RightButton", RightButton); }

private:
    [[nodiscard]] static InteractivePoint* nearestMarkedPoint();
    bool m_leftHeld = false;
    bool m_rightHeld = false;
};

} // namespace game
