#pragma once
// A point's marker: a button on the street's marker canvas kept over the
// point, opened while the point's jobs run. While the point is off screen the
// marker borrows an edge arrow that points towards it.
#include <string>
#include <vector>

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
    eng::Vec3 m_pos{};
};

} // namespace game
