#pragma once
// The arrow at the screen's edge that points to a car not yet in view.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefCheck.h"

namespace eng {
class Animator;
class Camera;
} // namespace eng

namespace game {

class Story_CarLocator final : public eng::Component {
public:
    eng::Ref<eng::GameObject> Arrow;       // a rectangle anchored at the canvas's centre
    eng::Ref<eng::GameObject> Car;         // set by the cars while one is on its way
    eng::Ref<eng::GameObject> _canvasRect; // the canvas's rectangle
    eng::Ref<eng::Camera> _cam;
    eng::Ref<eng::Animator> _animator; // bool "Hide"; optional
    float y = 100.0f;                  // the arrow's fixed vertical anchored position

    // Whether the arrow is hidden now (the car is in view horizontally, or there is none).
    [[nodiscard]] bool ArrowHidden() const { return m_hidden; }

    void requiredRefs(eng::RefCheck& check) const override { check.need("Arrow", Arrow).need("_canvasRect", _canvasRect).need("_cam", _cam); }
    void lateUpdate() override;

private:
    void setHidden(bool hide);
    bool m_hidden = true;
};

} // namespace game
