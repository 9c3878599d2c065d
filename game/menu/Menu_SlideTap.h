#pragma once
// Lies over the menu's pages while one of them slides in. The player aims at
// a button as it is drawn settling, not at where it is for this one frame: a
// press here finishes the slide at once, and its release is passed as a tap
// to whatever the finger is over then, so no tap is swallowed by the motion.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/IPointerHandler.h"

namespace eng {
class Image;
}

namespace game {

class Menu_SlideTap final : public eng::Component, public eng::IPointerHandler {
public:
    eng::Ref<eng::Animator> Slides;
    eng::Ref<eng::Image> Catcher; // a clear full-screen image, a raycast target only while a slide runs

    [[nodiscard]] bool Sliding() const;

    void update() override;
    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;

private:
    void finish();
    bool m_pressed = false;
};

} // namespace game
