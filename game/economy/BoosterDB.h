#pragma once
// The booster catalogue: the three boosters of a shop round with their
// strength, picture and texts, and how many of each the player owns. Loaded
// from "DataBases/BoosterDB" on first use and kept for the run.
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace game {

class BoosterDB final {
public:
    enum class BoosterType : int { DoubleCoin = 0, ExtraPatience = 1, ShowItemsInfo = 2 };
    // "DoubleCoin", "ExtraPatience", "ShowItemsInfo"; "" outside the enum.
    [[nodiscard]] static const char* BoosterTypeName(BoosterType type);

    struct Booster final {
        // Always the name of Type; it forms the storage key of the count.
        std::string Name;
        BoosterType Type = BoosterType::DoubleCoin;
        // DoubleCoin: the round's earnings multiplier; ExtraPatience: seconds
        // added to each customer's patience.
        int Value = 0;
        bool ShowValue = false;
        std::string Icon; // a PNG below the content root
        // Persian, logical order (shaped at display time).
        std::string InfoLine1;
        std::string InfoLine2;
        // What it does in a few words under its tile, "*" standing for Value (logical Persian; may be empty).
        std::string Short;

        // The number owned, read from and written to the user data at once.
        [[nodiscard]] int Count() const;
        void SetCount(int count) const;
        // Adds and stays within the int range.
        void AddCount(int amount) const;
        [[nodiscard]] std::string CountKey() const { return "Booster-" + Name + "-Count"; }
    };

    std::vector<Booster> Boosters;

    // The catalogue of the run (an empty one when the asset is bad; the error is logged).
    [[nodiscard]] static BoosterDB& Instance();
    // Forgets the kept catalogue; the next Instance() loads it again.
    static void Unload();

    static constexpr const char* ResourcePath = "DataBases/BoosterDB";
    [[nodiscard]] static BoosterDB Load(const std::string& resourcePath = ResourcePath);
    [[nodiscard]] static BoosterDB Parse(const eng::JsonReader& r);

    // The first booster of that type, or nullptr.
    [[nodiscard]] const Booster* GetBooster(BoosterType type) const;
    // Consumes one booster of that type; false (and nothing changes) when none is owned.
    bool UseBooster(BoosterType type) const;
};

} // namespace game
