#pragma once
// The street's camera: follows the character (or the sky) with a smoothed
// position and zoom, and never shows anything beyond the street's limits.
//
// The visible width is taken from the camera as it is every frame (zoom and
// window shape included), so a zoom-out or a wider window cannot uncover what
// lies past a limit. It moves in lateUpdate, after the character has walked;
// the parallax layers that follow it are built after it and move after it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RefCheck.h"

namespace eng {
class Camera;
}

namespace game {

class Story_Camera final : public eng::Component {
public:
    enum class Target : int { Sky = 0, Character = 1 };
    struct Profile {
        eng::Vec3 Offset{};
        float Zoom = 5.0f;
    };

    eng::Ref<eng::GameObject> CharacterPos;
    eng::Ref<eng::GameObject> SkyPos;
    eng::Ref<eng::GameObject> Camera; // the object that is moved; this one when unset
    eng::Ref<eng::Camera> MyCamera;
    float FollowSpeed = 4.0f;
    float ZoomSpeed = 2.0f;
    Target _currentTarget = Target::Character;
    float height = 10.0f;
    float width = 17.8f;
    std::vector<Profile> Profiles{Profile{}};
    int CurrentProfile = 0;

    void Init();
    [[nodiscard]] eng::GameObject* GetTarget() const;
    [[nodiscard]] const Profile& GetCurrentProfile() const;
    [[nodiscard]] eng::Vec3 CheckPos(eng::Vec3 p) const;
    void SetTarget(Target t) { _currentTarget = t; }
    void Switch() { _currentTarget = _currentTarget == Target::Character ? Target::Sky : Target::Character; }
    void ChangePorfile();
    [[nodiscard]] bool IsInCamera(eng::Vec3 pos) const;
    // The world x range the camera shows now.
    [[nodiscard]] float ViewLeft() const;
    [[nodiscard]] float ViewRight() const;

    void start() override;
    void requiredRefs(eng::RefCheck& check) const override { check.need("MyCamera", MyCamera); }
    void lateUpdate() override;

private:
    [[nodiscard]] eng::GameObject& moved() const;
    void measure();
};

} // namespace game
