#pragma once
// The shop's camera: eases towards the sky, the seller or a framing point,
// keeps its view inside the shop's limits and eases its zoom to the profile's.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class Camera;
class GameObject;
} // namespace eng

namespace game {

class Market_Camera final : public eng::Component {
public:
    enum class Target : int { Sky = 0, Character = 1, Item = 2 };
    struct Profile {
        eng::Vec3 Offset{};
        float Zoom = 5.0f;
    };

    eng::Ref<eng::GameObject> CharacterPos;
    eng::Ref<eng::GameObject> SkyPos;
    eng::Ref<eng::GameObject> ItemPos;
    eng::Ref<eng::Camera> Cam;
    float FollowSpeed = 4.0f;
    float ZoomSpeed = 3.0f;
    // Room kept between a framed person and the view's edge, world units.
    float FrameMargin = 1.2f;
    Target _currentTarget = Target::Character;
    std::vector<Profile> Profiles{Profile{}, Profile{}, Profile{}};
    int CurrentProfile = 0;
    float height = 10.0f;
    float width = 17.8f;
    // When unset, the round's camera limits are used.
    bool HasOwnLimits = false;
    float OwnRightLimit = 10.0f;
    float OwnLeftLimit = -10.0f;
    // The screen shape the profiles' zooms are authored for (width / height).
    // A narrower screen zooms out so that the same width of the shop is seen;
    // a wider one sees more. 0 takes every zoom as it is.
    float AuthoredAspect = 0.0f;

    [[nodiscard]] float RightLimit() const;
    [[nodiscard]] float LeftLimit() const;
    [[nodiscard]] const Profile& GetCurrentProfile() const;
    // The half-height the camera eases to for a profile's zoom on this screen.
    [[nodiscard]] float FittedZoom(float zoom) const;
    [[nodiscard]] eng::Vec3 CheckPos(eng::Vec3 p) const;
    void SetItem(eng::Vec3 pos);
    [[nodiscard]] float GetCameraLeft() const;
    void SetTarget(Target t) { _currentTarget = t; }
    void Switch();
    void SetProfile(int index);
    void ChangePorfile();
    void SetTutorialPos(float x);

    void start() override;
    void lateUpdate() override;

    void requiredRefs(eng::RefCheck& check) const override {
        check.need("CharacterPos", CharacterPos).need("SkyPos", SkyPos).need("ItemPos", ItemPos).need("Cam", Cam);
    }

private:
    [[nodiscard]] bool targetPoint(eng::Vec3& out) const;
    // Following the seller on a running day: the camera stays where it is
    // while the seller, the thing he walks to and the customer at the counter
    // are all in view, and moves only as far as it must to keep them there
    // (the seller first, then his target, then the customer, as the view's
    // width allows).
    [[nodiscard]] float framedX(float followX, float halfWidth) const;
    [[nodiscard]] float halfHeight() const;
};

} // namespace game
