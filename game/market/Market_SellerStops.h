#pragma once
// The authored stops along the counter; a released walking button glides
// the seller to the nearest one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace game {

class Market_CharacterMovement;

class Market_SellerStops final : public eng::Component {
public:
    std::vector<float> Stops;
    eng::Ref<Market_CharacterMovement> Seller;

    // The stop with the strictly smallest distance to x (the first of equals); x itself without stops.
    [[nodiscard]] float GetNearStop(float x) const;
    void addCurrent();

    void start() override;
    void onDestroy() override;

    void requiredRefs(eng::RefCheck& check) const override { check.need("Seller", Seller); }

private:
    void onStop(float x);
    eng::Subscription m_stop;
};

} // namespace game
