/*
 * Keeps the list of goods on sale and draws customer orders from it. ActiveUpgrades reads the
 * bought flags from the preferences, switches each upgrade's goods on or off and sets
 * CurrentIndex. GetRandomItem draws from CurrentItems, which AddItem and RemoveItem maintain. The
 * flags are stored under keys built from the upgrade names, so a name must be settled before its
 * flag is read or written.
 */
#include "game/market/Market_Items.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/market/Market.h"
#include "game/market/Market_Item.h"

namespace game {

bool Market_Items::Upgrade::IsPurchased() const { return eng::PlayerPrefs::GetInt(Key(), 0) == 1; }
void Market_Items::Upgrade::SetIsPurchased(bool v) const { eng::PlayerPrefs::SetInt(Key(), v ? 1 : 0); }
void Market_Items::Upgrade::SetActive(bool active) const {
    for (const auto& item : Items)
        if (item) item->SetActive(active);
}

void Market_Items::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

// The last bought upgrade in list order decides CurrentIndex: with the first two of three bought,
// last is 1 and CurrentIndex 2; with none bought it is 0.
void Market_Items::ActiveUpgrades() {
    int last = -1;
    for (std::size_t i = 0; i < Upgrades.size(); ++i) {
        const bool bought = Upgrades[i].IsPurchased();
        Upgrades[i].SetActive(bought);
        if (bought) last = static_cast<int>(i);
    }
    CurrentIndex = last + 1;
}

std::vector<eng::Ref<Market_Item>> Market_Items::GetRandomItem(int count) const {
    std::vector<eng::Ref<Market_Item>> list;
    // In the tutorial the order is this one good, whatever count says.
    if (Market::Instance && Market::Instance->IsTutorial && TutorialItem) {
        list.push_back(TutorialItem);
        return list;
    }
    if (CurrentItems.empty()) return list;
    const int n = static_cast<int>(CurrentItems.size());
    auto contains = [&list](const eng::Ref<Market_Item>& item) {
        return std::any_of(list.begin(), list.end(), [&](const auto& x) { return x.get() == item.get(); });
    };
    for (int c = 0; c < count; ++c) {
        eng::Ref<Market_Item> pick = CurrentItems[static_cast<std::size_t>(eng::Random::Range(0, n))];
        // A repeated pick is redrawn at most 51 times and then kept, so an order for 5 goods from
        // 3 on sale still ends, with repeats in it.
        for (int tries = 0; tries < 51 && contains(pick); ++tries)
            pick = CurrentItems[static_cast<std::size_t>(eng::Random::Range(0, n))];
        list.push_back(pick);
    }
    return list;
}

void Market_Items::PlaySound(const eng::AudioClipPtr& clip) {
    if (!_soundSource || !clip) return;
    _soundSource->setClip(clip);
    _soundSource->Play();
}

void Market_Items::MakeParticle(eng::Vec3 pos) {
    if (SparkleAt) SparkleAt(pos);
}

void Market_Items::AddItem(Market_Item& item) {
    // A good listed twice would be drawn twice as often.
    for (const auto& x : CurrentItems)
        if (x.get() == &item) return;
    CurrentItems.emplace_back(item);
}

void Market_Items::RemoveItem(Market_Item& item) {
    auto it = std::find_if(CurrentItems.begin(), CurrentItems.end(), [&](const auto& x) { return x.get() == &item; });
    if (it != CurrentItems.end()) CurrentItems.erase(it);
}

void Market_Items::Validate() {
    for (std::size_t i = 0; i < Upgrades.size(); ++i) Upgrades[i].Name = "Upgrades " + std::to_string(i);
}

} // namespace game
