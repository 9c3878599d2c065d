/*
 * Reads the shop's catalogue of packs from a JSON resource and grants what a chosen pack contains.
 * Instance loads it on first use and keeps it until Unload; Parse checks each list against its own
 * PackRules. Buy and the welcome offer start a UserData::Unit from the caller's entries, add
 * boosters, coins and the paid-currency ledger, and hand it to the wallet, which stores it
 * together with the balance. Chests alone are charged here; for the rest the grant is all that
 * happens.
 */
#include "game/economy/CurrencyDB.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/core/Log.h"
#include "game/economy/BoosterDB.h"
#include "game/economy/CoinSystem.h"
#include "game/economy/SaturatingMath.h"

namespace game {

namespace {

std::unique_ptr<CurrencyDB>& kept() {
    static std::unique_ptr<CurrencyDB> db;
    return db;
}

const char* listName(int type) {
    switch (type) {
    case CurrencyDB::CoinPackList: return "CoinPacks";
    case CurrencyDB::GemPackList: return "GemPacks";
    case CurrencyDB::ChestList: return "Chests";
    case CurrencyDB::SpecialPackList: return "SpecialPacks";
    default: return "";
    }
}

// Writes out only on a match, which must be the exact spelling CurrencyName gives.
bool currencyFromName(const std::string& name, CurrencyType& out) {
    for (auto t : {CurrencyType::Coin, CurrencyType::Gem, CurrencyType::Cash}) {
        if (name == CurrencyName(t)) {
            out = t;
            return true;
        }
    }
    return false;
}

// What each list's packs must hold in OtherAmounts.
struct PackRules {
    std::size_t otherAmounts = 0; // exact count expected
    const char* otherMeaning = "";
    bool needsFarsiName = false;
    // Indexed by the numeric value of CurrencyType, so those values must stay within 0 to 2.
    bool allowedCurrencies[3] = {true, true, true};
};

// Reports each broken rule through the reader and reads on, so one pass can name several mistakes
// in a pack. The pack is returned even then; it is Load that looks at the outcome and drops the
// whole catalogue.
CurrencyDB::CurrencyBuyPack readPack(const eng::JsonReader& r, const PackRules& rules) {
    CurrencyDB::CurrencyBuyPack p;
    p.Name = r.optStr("Name");
    p.FarsiName = rules.needsFarsiName ? r.str("FarsiName") : r.optStr("FarsiName");
    // Catches a name that is present but empty; has() keeps an absent one out of this message.
    if (rules.needsFarsiName && p.FarsiName.empty() && r.has("FarsiName")) r.failField("FarsiName", "must not be empty");
    p.Amount = r.i32("Amount");
    if (p.Amount < 0) r.failField("Amount", "must not be negative");
    const std::string currency = r.str("BuyWithCurrency");
    if (!currencyFromName(currency, p.BuyWithCurrency)) {
        r.failField("BuyWithCurrency", "\"" + currency + "\" is not one of Coin, Gem, Cash");
    } else if (!rules.allowedCurrencies[static_cast<int>(p.BuyWithCurrency)]) {
        std::string allowed;
        for (auto t : {CurrencyType::Coin, CurrencyType::Gem, CurrencyType::Cash}) {
            if (!rules.allowedCurrencies[static_cast<int>(t)]) continue;
            allowed += allowed.empty() ? "" : " or ";
            allowed += CurrencyName(t);
        }
        r.failField("BuyWithCurrency", "\"" + currency + "\" is not allowed here; expected " + allowed);
    }
    p.Price = r.i32("Price");
    if (p.Price < 0) r.failField("Price", "must not be negative");
    // A list that expects amounts demands the array. The others may omit it, and what they do hold
    // is kept without a check of the count.
    const auto others = rules.otherAmounts > 0 ? r.array("OtherAmounts") : r.optionalArray("OtherAmounts");
    for (const auto& o : others) {
        const int v = o.asI32();
        if (v < 0) o.fail("must not be negative");
        p.OtherAmounts.push_back(v);
    }
    if (rules.otherAmounts > 0 && others.size() != rules.otherAmounts) {
        r.failField("OtherAmounts", "expected " + std::to_string(rules.otherAmounts) + " numbers (" + rules.otherMeaning +
                                        "), found " + std::to_string(others.size()));
    }
    return p;
}

std::vector<CurrencyDB::CurrencyBuyPack> readList(const eng::JsonReader& r, const std::string& key,
                                                  const PackRules& rules, const char* autoName) {
    std::vector<CurrencyDB::CurrencyBuyPack> out;
    for (const auto& item : r.array(key)) {
        auto pack = readPack(item, rules);
        // The pack is not in out yet, so size plus one is its position counted from 1: the third
        // coin pack becomes "Coin 3".
        if (autoName != nullptr) {
            // Coin and gem packs are known by their position, whatever the file says.
            pack.Name = std::string(autoName) + " " + std::to_string(out.size() + 1);
        }
        out.push_back(std::move(pack));
    }
    return out;
}

} // namespace

CurrencyDB& CurrencyDB::Instance() {
    auto& db = kept();
    if (!db) db = std::make_unique<CurrencyDB>(Load());
    return *db;
}

// References obtained from Instance dangle after this; the next call to Instance loads the
// catalogue again.
void CurrencyDB::Unload() { kept().reset(); }

// A failed load gives an empty catalogue, in which Buy finds no entry and answers false. Instance
// keeps that empty result like any other, so the resource is not tried again until Unload.
CurrencyDB CurrencyDB::Load(const std::string& resourcePath) {
    auto result = eng::Resources::load<CurrencyDB>(resourcePath, &CurrencyDB::Parse);
    if (!result.ok()) {
        eng::Log::error(resourcePath + ": the currency catalogue is unusable; the shop offers nothing");
        return {};
    }
    return std::move(*result.value);
}

CurrencyDB CurrencyDB::Parse(const eng::JsonReader& r) {
    CurrencyDB db;
    if (!r.isObject()) {
        r.fail("expected an object with CoinPacks, GemPacks, Chests, SpecialPacks and FirstSpecialOffer");
        return db;
    }
    // Only a chest's price is taken by Buy (in gems); the other packs are paid
    // for outside the game, in cash, so a pack priced in coins or gems would
    // be handed out for nothing.
    PackRules cash;
    cash.allowedCurrencies[static_cast<int>(CurrencyType::Coin)] = false;
    cash.allowedCurrencies[static_cast<int>(CurrencyType::Gem)] = false;
    PackRules chest;
    chest.otherAmounts = 3;
    chest.otherMeaning = "DoubleCoin, ExtraPatience and ShowItemsInfo boosters";
    chest.needsFarsiName = true;
    chest.allowedCurrencies[static_cast<int>(CurrencyType::Coin)] = false;
    chest.allowedCurrencies[static_cast<int>(CurrencyType::Cash)] = false;
    // Copied after cash was narrowed, so it accepts cash alone as well; the same goes for welcome
    // below.
    PackRules special = cash;
    special.otherAmounts = 3;
    special.otherMeaning = "DoubleCoin, ExtraPatience and ShowItemsInfo boosters";
    PackRules welcome = cash;
    welcome.otherAmounts = 2;
    welcome.otherMeaning = "gems, then coins";

    db.CoinPacks = readList(r, "CoinPacks", cash, "Coin");
    db.GemPacks = readList(r, "GemPacks", cash, "Gem");
    db.Chests = readList(r, "Chests", chest, nullptr);
    db.SpecialPacks = readList(r, "SpecialPacks", special, nullptr);
    // The offer may be absent. FirstSpecialOffer then has no OtherAmounts, which
    // OnClickBuyWellcomeOffer refuses.
    const eng::JsonReader offer = r.child("FirstSpecialOffer");
    if (offer.exists() && !offer.isObject()) {
        offer.fail("expected an object");
    } else if (offer.exists()) {
        db.FirstSpecialOffer = readPack(offer, welcome);
    }
    return db;
}

// Puts the new booster totals into the unit, not into the store, so they count only once the
// wallet stores that unit. With 2 owned and 3 in the pack it writes 5. A shorter OtherAmounts
// grants just the positions it has.
void CurrencyDB::grantBoosters(const CurrencyBuyPack& pack, UserData::Unit& unit) {
    // The position here is the position in OtherAmounts; a different order would hand out the
    // wrong boosters.
    static constexpr BoosterDB::BoosterType order[] = {BoosterDB::BoosterType::DoubleCoin,
                                                       BoosterDB::BoosterType::ExtraPatience,
                                                       BoosterDB::BoosterType::ShowItemsInfo};
    const BoosterDB& boosters = BoosterDB::Instance();
    for (std::size_t i = 0; i < 3 && i < pack.OtherAmounts.size(); ++i) {
        if (const auto* b = boosters.GetBooster(order[i])) {
            unit.SetInt(b->CountKey(), saturatingAdd(b->Count(), pack.OtherAmounts[i]));
        } else if (pack.OtherAmounts[i] != 0) {
            eng::Log::error(std::string("purchase: the booster catalogue has no ") + BoosterDB::BoosterTypeName(order[i]) +
                            "; " + std::to_string(pack.OtherAmounts[i]) + " of them are not granted");
        }
    }
}

// Grants one entry of a list. For cash packs it takes no payment, so call it only once the money
// has been received. An unknown type returns without calling result; a chest's answer comes
// through the callback given to UseGem, and the other lists answer before Buy returns.
void CurrencyDB::Buy(int type, int index, const std::function<void(bool)>& result, const UserData::Unit& with) const {
    const std::vector<CurrencyBuyPack>* list = nullptr;
    switch (type) {
    case CoinPackList: list = &CoinPacks; break;
    case GemPackList: list = &GemPacks; break;
    case ChestList: list = &Chests; break;
    case SpecialPackList: list = &SpecialPacks; break;
    default: return; // not a list: no answer
    }
    auto answer = [&result](bool ok) {
        if (result) result(ok);
    };
    if (index < 0 || static_cast<std::size_t>(index) >= list->size()) {
        eng::Log::error("purchase: " + std::string(listName(type)) + " has no entry " + std::to_string(index));
        answer(false);
        return;
    }
    CoinSystem* wallet = CoinSystem::Instance.get();
    if (wallet == nullptr) {
        eng::Log::error("purchase: no wallet to pay into; nothing is bought");
        answer(false);
        return;
    }
    const CurrencyBuyPack pack = (*list)[static_cast<std::size_t>(index)];
    switch (type) {
    case CoinPackList: {
        UserData::Unit paid(with);
        // Noted before AddCoin, because the unit is stored during that call and a later entry
        // would miss it.
        CoinSystem::NotePaid(paid, pack.Amount, 0);
        wallet->AddCoin(pack.Amount, false, paid);
        answer(true);
        break;
    }
    case GemPackList: {
        UserData::Unit paid(with);
        CoinSystem::NotePaid(paid, 0, pack.Amount);
        wallet->AddGem(pack.Amount, paid);
        answer(true);
        break;
    }
    case ChestList: {
        // A chest costs gems and opens into its coins and boosters: all of it
        // stored with the gems, the coins shown after.
        UserData::Unit opened(with);
        grantBoosters(pack, opened);
        // Written as a finished balance into the payment's unit instead of through AddCoin, so a
        // refused payment adds no coins: 900 held and 500 in the chest store 1400.
        if (pack.Amount != 0) opened.SetInt(CoinSystem::COIN_PREFS_NAME, saturatingAdd(CoinSystem::Coin(), pack.Amount));
        // A chest opened with gems the player paid for holds paid coins, in the
        // share of its price those gems made up (earned gems are spent first).
        if (pack.Amount > 0 && pack.Price > 0 && CoinSystem::Gem() >= pack.Price) {
            // At most the gems left over can still be paid ones. With 120 gems, 50 of them paid,
            // and a price of 100, 20 remain, so 50 - min(50, 20) = 30 paid gems are spent.
            const int64_t paidGemsSpent = CoinSystem::PaidGems() - std::min(CoinSystem::PaidGems(), CoinSystem::Gem() - pack.Price);
            // Continuing that example, a chest of 1000 coins notes 1000 * 30 / 100 = 300 as paid.
            // The product is taken in 64 bits since it can exceed int, and the division rounds
            // down.
            CoinSystem::NotePaid(opened, static_cast<int>(static_cast<int64_t>(pack.Amount) * paidGemsSpent / pack.Price), 0);
        }
        // Read before UseGem, which stores the raised coin balance with the payment; read
        // afterwards, the board would count from the wrong start.
        const int coinsBefore = CoinSystem::Coin();
        // Pack and result are captured by value, so the callback does not rely on Buy's arguments,
        // and the wallet is looked up again when it runs.
        wallet->UseGem(pack.Price, true, [pack, result, coinsBefore](bool paid) {
            if (paid && pack.Amount != 0 && CoinSystem::Instance) CoinSystem::Instance->ShowCoinChange(coinsBefore, pack.Amount);
            if (result) result(paid);
        }, opened);
        break;
    }
    case SpecialPackList: {
        UserData::Unit granted(with);
        // Boosters and coins share one unit, so the pack is stored as a whole.
        grantBoosters(pack, granted);
        CoinSystem::NotePaid(granted, pack.Amount, 0);
        wallet->AddCoin(pack.Amount, false, granted);
        answer(true);
        break;
    }
    default: break;
    }
}

// Grants the welcome offer from OtherAmounts, gems at 0 and coins at 1 as Parse expects; the
// pack's Amount and Price play no part. As with cash packs, nothing is charged here.
void CurrencyDB::OnClickBuyWellcomeOffer(const std::string& /*cart*/, const std::function<void(bool)>& result, const UserData::Unit& with) const {
    CoinSystem* wallet = CoinSystem::Instance.get();
    if (wallet == nullptr || FirstSpecialOffer.OtherAmounts.size() < 2) {
        eng::Log::error("welcome offer: no wallet or no offer to grant; nothing is given");
        if (result) result(false);
        return;
    }
    // The gems, the coins and the ledger in one unit; the coins are shown after.
    const int coinsBefore = CoinSystem::Coin();
    UserData::Unit granted(with);
    granted.SetInt(CoinSystem::COIN_PREFS_NAME, saturatingAdd(coinsBefore, FirstSpecialOffer.OtherAmounts[1]));
    CoinSystem::NotePaid(granted, FirstSpecialOffer.OtherAmounts[1], FirstSpecialOffer.OtherAmounts[0]);
    // This call stores the unit, coins included, so it must come before ShowCoinChange, which only
    // displays a gain already stored.
    wallet->AddGem(FirstSpecialOffer.OtherAmounts[0], granted);
    wallet->ShowCoinChange(coinsBefore, FirstSpecialOffer.OtherAmounts[1]);
    if (result) result(true);
}

} // namespace game
