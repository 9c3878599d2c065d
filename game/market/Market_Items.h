#pragma once
// The catalogue of goods: the one base price of every good, the goods on the
// shelves now, and the upgrades that put more goods on the shelves (bought in
// order, kept in the preferences store under global keys).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/RefCheck.h"

namespace eng {
class AudioClip;
class AudioSource;
} // namespace eng

namespace game {

class Market_Item;

class Market_Items final : public eng::Component {
public:
    struct Upgrade {
        std::string Name; // "Upgrades " + position
        std::vector<eng::Ref<Market_Item>> Items;
        eng::AudioClipPtr _clip;
        int Price = 0;
        [[nodiscard]] std::string Key() const { return Name + "-IsPurchased"; }
        [[nodiscard]] bool IsPurchased() const;
        void SetIsPurchased(bool v) const;
        void SetActive(bool active) const;
    };

    static inline eng::Ref<Market_Items> Instance;

    int BasicPrice = 40;
    eng::Ref<eng::AudioSource> _soundSource;
    std::vector<eng::Ref<Market_Item>> CurrentItems;
    std::vector<Upgrade> Upgrades;
    int CurrentIndex = 0;
    // Makes the sparkle where a bought upgrade's goods appear (none: no sparkle).
    std::function<void(eng::Vec3)> SparkleAt;
    // The good of the guided first day, when one is set.
    eng::Ref<Market_Item> TutorialItem;

    void awake() override { Instance = this; }
    void onDestroy() override;

    void ActiveUpgrades();
    // A customer's order: `count` goods drawn from the shelves, no repeats while enough are on sale.
    [[nodiscard]] std::vector<eng::Ref<Market_Item>> GetRandomItem(int count) const;
    void PlaySound(const eng::AudioClipPtr& clip);
    void MakeParticle(eng::Vec3 pos);
    [[nodiscard]] int GetUpgradedItemCount() const { return CurrentIndex; }
    void AddItem(Market_Item& item);
    void RemoveItem(Market_Item& item);
    // Names every upgrade "Upgrades " + its position.
    void Validate();
    void requiredRefs(eng::RefCheck& check) const override {
        check.need("_soundSource", _soundSource).need("SparkleAt", SparkleAt);
    }
};

} // namespace game
