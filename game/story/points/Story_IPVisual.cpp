/*
 * Shows one marker over a point, from its appearance to its closing. Active ties marker and point
 * together, and lateUpdate then follows the point and borrows an arrow while it is out of the
 * camera's view. Deactive only starts the closing: IsActive goes false at once, while the object
 * stays on until DeactivatingAnimationEnd or the timer in update switches it off. With an animator
 * the looks are left to it; otherwise scale tweens do the work.
 */
#include "game/story/points/Story_IPVisual.h"

#include "engine/anim/Animator.h"
#include "engine/core/Bind.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/WorldToCanvas.h"
#include "game/story/points/InteractivePoint.h"
#include "game/story/street/Story_Camera.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/points/Story_IPManager.h"
#include "game/story/points/Story_ItemArrow.h"
#include "game/story/points/Story_ItemArrows.h"

#include <cmath>

namespace game {

namespace {
bool leadsToShop(const InteractivePoint* p) {
    // Only the first job decides: a shop offer later in the list does not change the marker's
    // colour or arrow.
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
    Button->setInteractable(true);
    m_bobTime = 0.0f;
    // A marker handed out again while it closes: the close is dropped here and its end never comes.
    m_scaleTween.kill();
    if (MyAnimator) {
        MyAnimator->SetBool("Open", false);
        // An earlier scale tween may have been dropped halfway, so full size is restored for the
        // animator.
        gameObject().transform().setLocalScale({1, 1, 1});
    } else {
        gameObject().transform().setLocalScale({0, 0, 1});
        scaleTo(1.0f, kPopInTime, eng::Ease::OutBack);
    }
    place();
}

void Story_IPVisual::Deactive() {
    IsActive = false;
    timer = 0.0f;
    // lateUpdate does nothing once IsActive is false, so an arrow not given back here would stay
    // in use.
    if (_arrow) {
        if (Story_ItemArrows* arrows = Story_ItemArrows::Instance.get()) arrows->ReleaseArrow(*_arrow);
        _arrow = nullptr;
    }
    if (MyAnimator) {
        MyAnimator->SetTrigger("Deactive");
        return;
    }
    scaleTo(0.0f, kCloseTime, eng::Ease::InBack);
    // Set after scaleTo, which replaces the tween; a handler put on the old one would be lost.
    m_scaleTween.onComplete(eng::bind(this, &Story_IPVisual::DeactivatingAnimationEnd));
}

void Story_IPVisual::scaleTo(float to, float duration, eng::Ease ease) {
    m_scaleTween.kill();
    m_scaleTween = eng::Tween::scale(gameObject(), {to, to, 1}, duration).setEase(ease).setOwner(*this);
}

void Story_IPVisual::SetOpen(bool open) {
    isOpen = open;
    Button->setInteractable(!open);
    // Without an animator the marker is scaled only while active, so opening or closing it cannot
    // replace the shrinking that hides it.
    if (MyAnimator) MyAnimator->SetBool("Open", open);
    else if (IsActive) scaleTo(open ? kOpenScale : 1.0f, 0.12f, eng::Ease::OutQuad);
}

void Story_IPVisual::OnClick() {
    if (!Story_IPManager::CanClick() || isOpen || !IsActive) return;
    if (InteractivePoint* p = MyPoint.get()) p->OnClick();
}

void Story_IPVisual::DeactivatingAnimationEnd() {
    // Late news of a close that a new point already took over.
    if (IsActive) return;
    gameObject().setActive(false);
}

void Story_IPVisual::update() {
    if (IsActive) return;
    timer += eng::Time::deltaTime();
    // In case the closing animation never reported its end.
    if (timer > 2.0f) gameObject().setActive(false);
}

void Story_IPVisual::place() {
    const eng::Camera* cam = eng::Camera::main();
    if (cam == nullptr || !Canvas || !MyRect) return;
    const InteractivePoint* p = MyPoint.get();
    // Zero is a valid lift and puts the marker right at the point; only a negative value falls
    // back to the marker's own Lift.
    const float lift = p != nullptr && p->MarkerLift >= 0.0f ? p->MarkerLift : Lift;
    constexpr float kTwoPi = 6.2831853f;
    // A full sine wave per period: a quarter of the way through, the marker is kBobHeight up, at
    // half it is back in the middle.
    const float bob = kBobHeight * std::sin(kTwoPi * m_bobTime / kBobPeriod);
    MyRect->setPositionOnCanvas(eng::worldToCanvasPoint(*cam, *Canvas, m_pos + eng::Vec3{0, lift, 0}) + eng::Vec2{0, bob});
}

void Story_IPVisual::lateUpdate() {
    if (!IsActive) return;
    // Wrapping at a full period leaves the sine without a jump and keeps the time small, so it
    // loses no precision.
    m_bobTime = std::fmod(m_bobTime + eng::Time::deltaTime(), kBobPeriod);
    // If the point is gone, the last known position is kept.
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
        // With no free arrow, _arrow stays empty and the next frame asks again.
        if (Story_ItemArrows* arrows = Story_ItemArrows::Instance.get()) {
            if (Story_ItemArrow* a = arrows->GetArrow()) {
                _arrow = a;
                a->Active(*this, leadsToShop(MyPoint.get()));
            }
        }
    }
}

} // namespace game
