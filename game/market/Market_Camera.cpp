/*
 * Each lateUpdate eases the zoom, then the position, towards a goal: the current target's place
 * plus the profile's offset, held inside the shop's limits by CheckPos. While the seller is
 * followed on a running day, framedX replaces the horizontal goal with the smallest move that
 * keeps the people in view. The zoom goes first because the view's half-width, which the clamping
 * needs, is read from the live camera. start makes the same move in one jump.
 */
#include "game/market/Market_Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/Camera.h"
#include "game/market/Market.h"
#include "game/market/Market_CustomerManager.h"

namespace game {

// Without a Market the own limits apply, even when HasOwnLimits is false.
float Market_Camera::RightLimit() const {
    if (!HasOwnLimits && Market::Instance) return Market::Instance->CameraLimit_Right;
    return OwnRightLimit;
}

float Market_Camera::LeftLimit() const {
    if (!HasOwnLimits && Market::Instance) return Market::Instance->CameraLimit_Left;
    return OwnLeftLimit;
}

// An index outside Profiles, or an empty list, gives a default profile with no offset and zoom 5;
// it is static, so the reference stays valid.
const Market_Camera::Profile& Market_Camera::GetCurrentProfile() const {
    static const Profile none{};
    if (CurrentProfile < 0 || static_cast<std::size_t>(CurrentProfile) >= Profiles.size()) return none;
    return Profiles[static_cast<std::size_t>(CurrentProfile)];
}

float Market_Camera::FittedZoom(float zoom) const {
    const float aspect = Cam ? Cam->aspect() : width / height;
    if (AuthoredAspect <= 0.0f || aspect <= 0.0f || aspect >= AuthoredAspect) return zoom;
    return zoom * AuthoredAspect / aspect;
}

float Market_Camera::halfHeight() const { return Cam ? Cam->orthographicSize() : height / 2.0f; }

eng::Vec3 Market_Camera::CheckPos(eng::Vec3 p) const {
    const float aspect = Cam ? Cam->aspect() : width / height;
    const float h = halfHeight() * aspect;
    // Only x is held. The left limit is applied last and wins when the view is wider than the
    // shop: with limits of -15 and 15 and a half-width of 16, x = 0 becomes -1, then 1.
    if (p.x + h > RightLimit()) p.x = RightLimit() - h;
    if (p.x - h < LeftLimit()) p.x = LeftLimit() + h;
    return p;
}

// The camera stays on this point until SetTarget or Switch is called.
void Market_Camera::SetItem(eng::Vec3 pos) {
    ItemPos->transform().setPosition(pos);
    _currentTarget = Target::Item;
}

float Market_Camera::GetCameraLeft() const {
    // The zoom eases between profiles and fits the screen: the live view, not the one at start.
    const float half = Cam ? halfHeight() * Cam->aspect() : width / 2.0f;
    return transform().position().x - half;
}

// From Item this goes to Character, not to Sky.
void Market_Camera::Switch() { _currentTarget = _currentTarget == Target::Character ? Target::Sky : Target::Character; }

void Market_Camera::SetProfile(int index) { CurrentProfile = index; }

void Market_Camera::ChangePorfile() {
    CurrentProfile = CurrentProfile + 1 >= static_cast<int>(Profiles.size()) ? 0 : CurrentProfile + 1;
}

// Jumps without easing, but the target is unchanged, so the next lateUpdate eases on from here.
void Market_Camera::SetTutorialPos(float x) {
    eng::Vec3 p = transform().position();
    p.x = x;
    transform().setPosition(CheckPos(p));
}

bool Market_Camera::targetPoint(eng::Vec3& out) const {
    const eng::Ref<eng::GameObject>* g = nullptr;
    switch (_currentTarget) {
    case Target::Item: g = &ItemPos; break;
    case Target::Character: g = &CharacterPos; break;
    case Target::Sky: g = &SkyPos; break;
    }
    if (g == nullptr || !*g) return false;
    out = (*g)->transform().position();
    return true;
}

float Market_Camera::framedX(float followX, float halfWidth) const {
    const Market* m = Market::Instance.get();
    if (m == nullptr || !m->IsGamePlay() || !CharacterPos) return followX;
    const float room = std::max(0.0f, halfWidth - FrameMargin);
    float lo = LeftLimit() + halfWidth;
    float hi = RightLimit() - halfWidth;
    // The view is wider than the shop and no range is left; followX has already been through
    // CheckPos.
    if (lo > hi) return followX;
    // Each point narrows the range of camera positions that show it, unless
    // that would leave no range at all.
    auto keep = [&](float x) {
        const float nlo = std::max(lo, x - room);
        const float nhi = std::min(hi, x + room);
        if (nlo > nhi) return;
        lo = nlo;
        hi = nhi;
    };
    keep(CharacterPos->transform().position().x);
    float target = 0.0f;
    if (m->QueuedTargetX(target)) keep(target);
    const Market_CustomerManager* cm = m->customerManager.get();
    if (cm != nullptr && cm->currentCustomer && cm->buyPos) keep(cm->buyPos->transform().position().x);
    // A camera already in the range stays put. Limits of -15 and 15 with a half-width of 8 give -7
    // to 7, and room is 6.8; a seller at 5 raises lo to -1.8, a customer at -6 lowers hi to 0.8,
    // so a camera at 3 heads for 0.8.
    return std::clamp(transform().position().x, lo, hi);
}

void Market_Camera::start() {
    const float half = halfHeight();
    height = 2.0f * half;
    width = height * (Cam ? Cam->aspect() : 16.0f / 9.0f);
    const bool tutorial = Market::Instance && Market::Instance->IsTutorial;
    _currentTarget = tutorial ? Target::Sky : Target::Character;
    eng::Vec3 p = transform().position();
    eng::Vec3 target;
    // Set before CheckPos below, which reads the live size.
    Cam->setOrthographicSize(FittedZoom(GetCurrentProfile().Zoom));
    if (targetPoint(target)) {
        const eng::Vec3 goal = target + GetCurrentProfile().Offset;
        p = {goal.x, goal.y, p.z};
    }
    transform().setPosition(CheckPos(p));
}

void Market_Camera::lateUpdate() {
    const float dt = eng::Time::deltaTime();
    const Profile& prof = GetCurrentProfile();
    if (Cam && dt > 0.0f) {
        const float z = Cam->orthographicSize();
        const float goal = FittedZoom(prof.Zoom);
        // The factor is capped at 1, so a long frame lands on the goal instead of overshooting it.
        Cam->setOrthographicSize(z + (goal - z) * std::clamp(dt * ZoomSpeed, 0.0f, 1.0f));
    }
    eng::Vec3 target;
    if (!targetPoint(target)) return;
    const eng::Vec3 here = transform().position();
    eng::Vec3 goal = CheckPos(target + prof.Offset);
    if (_currentTarget == Target::Character && Cam) goal.x = framedX(goal.x, halfHeight() * Cam->aspect());
    // Keeps the camera's own depth; the lerp would otherwise draw it towards the target's.
    goal.z = here.z;
    transform().setPosition(eng::Vec3::lerp(here, goal, std::clamp(FollowSpeed * dt, 0.0f, 1.0f)));
}

} // namespace game
