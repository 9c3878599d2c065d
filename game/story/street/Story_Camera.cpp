/*
 * Keeps an orthographic view on a target, gliding in position and zoom, and holds it between the
 * limits in Story_Env. measure() turns the camera's zoom and aspect into the width and height that
 * CheckPos and the view queries use, so it has to run after a zoom change and before a position is
 * clamped. Init jumps straight to the profile's zoom and place, while lateUpdate eases towards
 * them.
 */
#include "game/story/street/Story_Camera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/Camera.h"
#include "game/story/street/Story_Env.h"

namespace game {

namespace {
const Story_Camera::Profile kDefaultProfile{};
}

eng::GameObject& Story_Camera::moved() const { return Camera ? *Camera : gameObject(); }

void Story_Camera::measure() {
    if (!MyCamera) return;
    // The orthographic size is half the visible height: a size of 5 with an aspect of 1.78 gives a
    // height of 10 and a width of 17.8.
    height = 2.0f * MyCamera->orthographicSize();
    width = height * MyCamera->aspect();
}

eng::GameObject* Story_Camera::GetTarget() const {
    return _currentTarget == Target::Character ? CharacterPos.get() : SkyPos.get();
}

const Story_Camera::Profile& Story_Camera::GetCurrentProfile() const {
    if (CurrentProfile < 0 || CurrentProfile >= static_cast<int>(Profiles.size())) return kDefaultProfile;
    return Profiles[static_cast<std::size_t>(CurrentProfile)];
}

eng::Vec3 Story_Camera::CheckPos(eng::Vec3 p) const {
    const Story_Env* env = Story_Env::Instance.get();
    if (env == nullptr) return p;
    // With limits of -20 and 20 and a width of 10, an x of 18 becomes 15. The left test runs last,
    // so in a street narrower than the view the left limit wins.
    if (p.x + width / 2.0f > env->RightLimit) p.x = env->RightLimit - width / 2.0f;
    if (p.x - width / 2.0f < env->LeftLimit) p.x = env->LeftLimit + width / 2.0f;
    return p;
}

void Story_Camera::Init() {
    measure();
    const Profile& prof = GetCurrentProfile();
    MyCamera->setOrthographicSize(prof.Zoom);
    measure();
    eng::GameObject* t = GetTarget();
    eng::Transform& cam = moved().transform();
    const eng::Vec3 base = t != nullptr ? t->transform().position() : cam.position();
    eng::Vec3 p = CheckPos(base + prof.Offset);
    p.z = cam.position().z;
    cam.setPosition(p);
}

void Story_Camera::ChangePorfile() {
    if (Profiles.empty()) return;
    CurrentProfile = (CurrentProfile + 1) % static_cast<int>(Profiles.size());
}

bool Story_Camera::IsInCamera(eng::Vec3 pos) const {
    const eng::Vec3 c = moved().transform().position();
    return c.x - width / 2.0f <= pos.x && pos.x <= c.x + width / 2.0f && c.y - height / 2.0f <= pos.y && pos.y <= c.y + height / 2.0f;
}

float Story_Camera::ViewLeft() const { return moved().transform().position().x - width / 2.0f; }
float Story_Camera::ViewRight() const { return moved().transform().position().x + width / 2.0f; }

void Story_Camera::start() { measure(); }

void Story_Camera::lateUpdate() {
    const float dt = eng::Time::deltaTime();
    const Profile& prof = GetCurrentProfile();
    if (MyCamera) {
        // At a speed of 2, a frame of 0.1 s closes a fifth of the gap; the clamp keeps a long
        // frame from overshooting the profile's zoom.
        const float k = std::clamp(dt * ZoomSpeed, 0.0f, 1.0f);
        const float size = MyCamera->orthographicSize();
        MyCamera->setOrthographicSize(size + (prof.Zoom - size) * k);
    }
    measure();
    eng::Transform& cam = moved().transform();
    const eng::Vec3 cur = cam.position();
    eng::GameObject* t = GetTarget();
    if (t == nullptr) {
        cam.setPosition(CheckPos(cur));
        return;
    }
    eng::Vec3 desired = CheckPos(t->transform().position() + prof.Offset);
    desired.z = cur.z;
    const float k = std::clamp(FollowSpeed * dt, 0.0f, 1.0f);
    // Clamped again: a zoom-out during the glide widens the view.
    cam.setPosition(CheckPos({cur.x + (desired.x - cur.x) * k, cur.y + (desired.y - cur.y) * k, cur.z}));
}

} // namespace game
