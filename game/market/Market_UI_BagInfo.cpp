/*
 * Shows as many slots as the bag has room for and fills them from the left index upwards. ShowBag
 * resets _currentIndex, so it must run before the goods of a new bag are added.
 */
#include "game/market/Market_UI_BagInfo.h"

#include "engine/core/GameObject.h"
#include "game/market/Bag.h"
#include "game/market/Market_Pose.h"
#include "game/market/Market_UI_BagInfoItem.h"

namespace game {

void Market_UI_BagInfo::start() {
    for (auto& slot : _items)
        if (slot) slot->Deactive();
}

void Market_UI_BagInfo::ShowBag(const Bag& b) {
    if (Anim) Anim->SetBool("Show", true);
    Panel->setActive(true);
    _currentIndex = 0;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (!_items[i]) continue;
        // A capacity of 3 with five slots opens slots 0 to 2 and closes 3 and 4.
        if (static_cast<int>(i) < b.Capacity) _items[i]->Active();
        else _items[i]->Deactive();
    }
}

void Market_UI_BagInfo::HideBag() {
    if (Anim) Anim->SetBool("Show", false);
    Panel->setActive(false);
}

void Market_UI_BagInfo::AddItem(const Market_Item& item) {
    if (_currentIndex >= 0 && static_cast<std::size_t>(_currentIndex) < _items.size() && _items[_currentIndex])
        _items[static_cast<std::size_t>(_currentIndex)]->AddItem(item);
    // The index moves on even when no slot took the good, so later goods keep their own positions.
    ++_currentIndex;
}

void Market_UI_BagInfo::Alert() {
    PivotAnim->SetTrigger("Alert");
}

} // namespace game
