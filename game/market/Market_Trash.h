#pragma once
// A trash bin: tapping it throws the seller's bag away; its door swings when
// a thrown bag lands.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class AudioSource;
class GameObject;
} // namespace eng

namespace game {

class Market_Pose;

class Market_Trash final : public eng::Component {
public:
    eng::Ref<Market_Pose> Anim; // triggers "Dance" and "Door"
    eng::Ref<eng::GameObject> DoorPlace;
    eng::Ref<eng::AudioSource> Sfx;

    void onTouchDown() override;
    void MoveDoor();
    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Anim", Anim).need("DoorPlace", DoorPlace).need("Sfx", Sfx);
    }
};

} // namespace game
