#pragma once
// A point's marker: a button on the street's marker canvas kept over the
// point, opened while the point's jobs run. While the point is off screen the
// marker borrows an edge arrow that points towards it.
//
// Without an animator of its own the marker animates itself with tweens: it
// pops in with a small overshoot, bobs gently while up, and shrinks away
// before it goes back to the pool. The pool may hand a closing marker out
// again at once; the new point's pop-in then cancels the close.
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RefCheck.h"

namespace eng {
class Animator;
class Button;
class Canvas;
class Image;
class RectTransform;
} // namespace eng

namespace game {

class InteractivePoint;
class Story_ItemArrow;

class Story_IPVisual final : public eng::Component {
public:
    eng::Ref<eng::RectTransform> MyRect;
    eng::Ref<eng::Button> Button;
    eng::Ref<InteractivePoint> MyPoint;
    eng::Ref<eng::Animator> MyAnimator; // bool "Open", trigger "Deactive"; closes at once without one
    eng::Ref<eng::Canvas> Canvas;      // the canvas the marker is placed on
    bool isOpen = false;
    bool IsActive = false;
    eng::Ref<Story_ItemArrow> _arrow;
    eng::Color NormalColor = eng::Color::white();
    eng::Color GamePlayColor = eng::Color::white();
    std::vector<eng::Ref<eng::Image>> Images;
    float timer = 0.0f;
    // How high over the point's feet the marker floats, in world units.
    float Lift = 0.0f;

    static constexpr float kPopInTime = 0.25f;
    static constexpr float kCloseTime = 0.2f;
    static constexpr float kOpenScale = 0.8f; // an open marker: the point is busy
    static constexpr float kBobHeight = 5.0f; // canvas pixels each way
    static constexpr float kBobPeriod = 1.6f;

    void Active(eng::Vec3 pos, InteractivePoint& point);
    void Deactive();
    void SetOpen(bool open);
    void OnClick();
    void DeactivatingAnimationEnd();
    [[nodiscard]] eng::Vec3 WorldPos() const { return m_pos; }

    void update() override;
    void lateUpdate() override;
    void requiredRefs(eng::RefCheck& check) const override { check.need("MyRect", MyRect).need("Button", Button).need("Canvas", Canvas); }

private:
    void place();
    void scaleTo(float to, float duration, eng::Ease ease);
    eng::Vec3 m_pos{};
    eng::TweenHandle m_scaleTween;
    float m_bobTime = 0.0f;
};

} // namespace game
