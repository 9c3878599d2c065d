#pragma once
// The bag controls shown while the seller holds a bag: the give button, and
// the touch target on the customer's spot at the counter.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class Button;
class GameObject;
} // namespace eng

namespace game {

class Market_Pose;

// The customer's spot: a tap hands the bag over, as the give button does.
class Market_UI_BagControl_CustomerButton final : public eng::Component {
public:
    bool IsActive = false;
    void onTouchDown() override;
};

class Market_UI_BagControl final : public eng::Component {
public:
    eng::Ref<eng::GameObject> Root;
    eng::Ref<Market_Pose> Anim; // bool "Show"
    eng::Ref<eng::Button> GiveButton;
    eng::Ref<Market_UI_BagControl_CustomerButton> InGameGiveButton;
    bool _customerStatus = false;
    int _current = 0;

    void Active();
    void Deactive();
    void Refresh(int currentitem, int max);
    void Refresh(int currentitem, int max, bool customerStatus);
    void Instance_OnChangeCustomerStatus(bool canGiveBag);
    void onDestroy() override;

    void requiredRefs(eng::RefCheck& check) const override { check.need("Root", Root).need("GiveButton", GiveButton); }

private:
    eng::Subscription m_status;
};

} // namespace game
