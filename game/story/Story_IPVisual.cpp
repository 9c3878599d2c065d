/*
 * Keeps one on-screen marker tied to a world point. Active() binds marker and point to each other;
 * from then on lateUpdate() follows the point, places the marker on the canvas and adds an edge
 * arrow while the point is out of the camera's view. Clicks are passed to the point. Deactive()
 * ends the tracking at once, but with an animator the object stays until the closing animation
 * reports its end or update() times it out.
 */
#include "game/story/Story_IPVisual.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldToCanvas.h"
#include "game/story/InteractivePoint.h"
#include "game/story/Story_Camera.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/Story_IPManager.h"
#include "game/story/Story_ItemArrow.h"
#include "game/story/Story_ItemArrows.h"

namespace game {

namespace {
bool leadsToShop(const InteractivePoint* p) {
    return p != nullptr && !p->Jobs.empty() && p->Jobs.front().Type == InteractivePoint::JobType::GoMarketGamePlay;
}
} // namespace

void Story_IPVisual::Active(eng::Vec3 pos, InteractivePoint& point) {
    const eng::Color tint = leadsToShop(&point) ? GamePlayColor : NormalColor;
    for (const auto& img : Images) {
        if (img) img->setColor(tint);
    }
    IsActive = true;
    timer = 0.0f;
    // Off and on again: the opening animation starts over.
    gameObject().setActive(false);
    gameObject().setActive(true);
    m_pos = pos;
    MyPoint = point;
    point.Visual = this;
    isOpen = false;
    if (Button) Button->setInteractable(true);
    if (MyAnimator) MyAnimator->SetBool("Open", false);
    gameObject().transform().setLocalScale({1, 1, 1});
    place();
}

void Story_IPVisual::Deactive() {
    // From here clicks and tracking are refused, and update() starts counting the two seconds
    // after which the object is switched off regardless.
    IsActive = false;
    timer = 0.0f;
    // The arrow is borrowed, so it is given back before the reference is dropped.
    if (_arrow) {
        if (Story_ItemArrows* arrows = Story_ItemArrows::Instance.get()) arrows->ReleaseArrow(*_arrow);
        _arrow = nullptr;
    }
    if (MyAnimator) MyAnimator->SetTrigger("Deactive");
    else DeactivatingAnimationEnd();
}

void Story_IPVisual::SetOpen(bool open) {
    isOpen = open;
    if (Button) Button->setInteractable(!open);
    if (MyAnimator) MyAnimator->SetBool("Open", open);
    // Without an animation the open marker shrinks a little: the point is busy.
    else gameObject().transform().setLocalScale(open ? eng::Vec3{0.8f, 0.8f, 1} : eng::Vec3{1, 1, 1});
}

void Story_IPVisual::OnClick() {
    if (!Story_IPManager::CanClick() || isOpen || !IsActive) return;
    if (InteractivePoint* p = MyPoint.get()) p->OnClick();
}

void Story_IPVisual::DeactivatingAnimationEnd() { gameObject().setActive(false); }

void Story_IPVisual::update() {
    if (IsActive) return;
    timer += eng::Time::deltaTime();
    // In case the closing animation never reported its end.
    if (timer > 2.0f) gameObject().setActive(false);
}

void Story_IPVisual::place() {
    const eng::Camera* cam = eng::Camera::main();
    if (cam == nullptr || !Canvas || !MyRect) return;
    // The lift is added in world units before the projection, so it is part of the projected point
    // and not a fixed canvas offset.
    MyRect->setPositionOnCanvas(eng::worldToCanvasPoint(*cam, *Canvas, m_pos + eng::Vec3{0, Lift, 0}));
}

void Story_IPVisual::lateUpdate() {
    if (!IsActive) return;
    // A point that is gone leaves the marker at its last known position.
    if (InteractivePoint* p = MyPoint.get()) m_pos = p->GetPos();
    place();
    const Story_GamePlay* g = Story_GamePlay::Instance.get();
    const Story_Camera* cam = g ? g->MyCamera.get() : nullptr;
    if (cam == nullptr) return;
    if (cam->IsInCamera(m_pos)) {
        if (_arrow) {
            if (Story_ItemArrows* arrows = Story_ItemArrows::Instance.get()) arrows->ReleaseArrow(*_arrow);
            _arrow = nullptr;
        }
    } else if (!_arrow) {
        if (Story_ItemArrows* arrows = Story_ItemArrows::Instance.get()) {
            // When GetArrow() returns null, _arrow stays unset and the request is repeated next
            // frame while the point is off screen.
            if (Story_ItemArrow* a = arrows->GetArrow()) {
                _arrow = a;
                a->Active(*this, leadsToShop(MyPoint.get()));
            }
        }
    }
}

} // namespace game
