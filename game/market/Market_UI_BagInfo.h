#pragma once
// The bag panel: the slots of the bag in the seller's hands.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCheck.h"

namespace eng {
class GameObject;
}

namespace game {

class Bag;
class Market_Item;
class Market_Pose;
class Market_UI_BagInfoItem;

class Market_UI_BagInfo final : public eng::Component {
public:
    eng::Ref<eng::GameObject> Panel;
    eng::Ref<Market_Pose> Anim;      // bool "Show"
    eng::Ref<Market_Pose> PivotAnim; // trigger "Alert"
    std::vector<eng::Ref<Market_UI_BagInfoItem>> _items;
    int _currentIndex = 0;

    void start() override;
    void ShowBag(const Bag& b);
    void HideBag();
    void AddItem(const Market_Item& item);
    void Alert();
    void requiredRefs(eng::RefCheck& check) const override {
        check.need("Panel", Panel).need("PivotAnim", PivotAnim).needEach("_items", _items);
    }
};

} // namespace game
