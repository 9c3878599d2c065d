#pragma once
// The currency catalogue: the packs of the currency shop (coin packs, gem
// packs, chests, special packs with boosters) and the one-time welcome offer,
// and the purchase that turns a chosen pack into wallet changes and booster
// counts. Loaded from "DataBases/CurrencyDB" on first use and kept for the run.
#include <functional>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/common/CurrencyType.h"
#include "game/frame/UserData.h"

namespace game {

class CurrencyDB final {
public:
    using CurrencyType = game::CurrencyType;

    struct CurrencyBuyPack final {
        // Coin and gem packs are named "Coin 1", "Coin 2"... / "Gem 1"... by position.
        std::string Name;
        // Persian, logical order; shown instead of the amount for chests.
        std::string FarsiName;
        int Amount = 0;
        CurrencyType BuyWithCurrency = CurrencyType::Cash;
        int Price = 0;
        // Special packs and chests: DoubleCoin, ExtraPatience, ShowItemsInfo boosters.
        // The welcome offer: gems, then coins.
        std::vector<int> OtherAmounts;
    };

    // The lists Buy chooses from by `type`.
    enum PackList : int { CoinPackList = 0, GemPackList = 1, ChestList = 2, SpecialPackList = 3 };

    std::vector<CurrencyBuyPack> CoinPacks;
    std::vector<CurrencyBuyPack> GemPacks;
    std::vector<CurrencyBuyPack> Chests;
    std::vector<CurrencyBuyPack> SpecialPacks;
    CurrencyBuyPack FirstSpecialOffer;

    // The catalogue of the run (an empty one when the asset is bad; the error is logged).
    [[nodiscard]] static CurrencyDB& Instance();
    // Forgets the kept catalogue; the next Instance() loads it again.
    static void Unload();

    static constexpr const char* ResourcePath = "DataBases/CurrencyDB";
    [[nodiscard]] static CurrencyDB Load(const std::string& resourcePath = ResourcePath);
    [[nodiscard]] static CurrencyDB Parse(const eng::JsonReader& r);

    // Buys entry `index` of the list chosen by `type` (a PackList value).
    // `result` receives whether the purchase went through; an unknown type
    // never answers, an index outside its list answers false.
    // `with` (the shop's ledger of the order) is stored in one unit with what is granted.
    void Buy(int type, int index, const std::function<void(bool)>& result, const UserData::Unit& with = {}) const;
    // Grants the welcome offer (gems first, then coins); `cart` is not used.
    void OnClickBuyWellcomeOffer(const std::string& cart, const std::function<void(bool)>& result, const UserData::Unit& with = {}) const;

private:
    // Raises the three booster counts by a pack's OtherAmounts.
    // Adds the pack's boosters to `unit` (stored by the caller with the rest).
    static void grantBoosters(const CurrencyBuyPack& pack, UserData::Unit& unit);
};

} // namespace game
