#pragma once
// A paper bag on the bag shelf: tapping it asks the round to pick it up.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class AudioSource;
}

namespace game {

class Market_Pose;

class Bag final : public eng::Component {
public:
    enum class BagType : int { Small = 0, Medium = 1, Big = 2 };

    BagType Type = BagType::Small;
    int Number = 1;   // the seller's "Box" pose while carrying it
    int Capacity = 1;
    int Price = 5;
    eng::Ref<Market_Pose> Anim; // trigger "Dance"
    eng::Ref<eng::AudioSource> _sfx;

    void onTouchDown() override;
    void OnTakeBag();
    void PayPrice();
    [[nodiscard]] eng::Vec3 GetPos() const;
    void requiredRefs(eng::RefCheck& check) const override { check.need("Anim", Anim); }
};

// The shelf of bags: it dances as a hint to take a bag first.
class BagShelf final : public eng::Component {
public:
    eng::Ref<Market_Pose> Anim;
    eng::Ref<eng::AudioSource> _sfx;
    void Dance();
    void requiredRefs(eng::RefCheck& check) const override { check.need("Anim", Anim); }
};

} // namespace game
