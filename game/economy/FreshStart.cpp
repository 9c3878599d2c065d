#include "game/economy/FreshStart.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "game/economy/CoinSystem.h"
#include "game/economy/CurrencyShop.h"
#include "game/economy/SaturatingMath.h"
#include "game/economy/ShopCheckout.h"
#include "game/frame/MainManager.h"

namespace game {
namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Keys are "<user>-<name>"; a user name may itself hold dashes, so a key is
// known by its end.
bool isUserKey(const std::string& key, const char* name) { return endsWith(key, std::string("-") + name); }

} // namespace

bool FreshStart::KeepsKey(const std::string& key) {
    for (const char* name : {CoinSystem::PAID_COINS_PREFS_NAME, CoinSystem::PAID_GEMS_PREFS_NAME, ShopCheckout::LedgerKey,
                             CurrencyShop::WellcomeOfferDoneKey})
        if (isUserKey(key, name)) return true;
    // Boosters only come from the currency shop: "<user>-Booster-<Name>-Count".
    return key.find("-Booster-") != std::string::npos && endsWith(key, "-Count");
}

eng::PrefsUnit FreshStart::PaidWallets() {
    std::set<std::string> users; // the "<user>-" in front of a paid balance
    for (const auto& entry : eng::PlayerPrefs::store().entries()) {
        for (const char* name : {CoinSystem::PAID_COINS_PREFS_NAME, CoinSystem::PAID_GEMS_PREFS_NAME}) {
            const std::string tail = name;
            if (endsWith(entry.key, "-" + tail)) users.insert(entry.key.substr(0, entry.key.size() - tail.size()));
        }
    }
    eng::PrefsUnit wallets;
    for (const std::string& user : users) {
        auto keep = [&](const char* balanceName, const char* paidName, int starting) {
            const int balance = eng::PlayerPrefs::GetInt(user + balanceName, starting);
            // Never more than the balance holds now: what was paid for and spent is gone.
            const int paid = std::clamp(eng::PlayerPrefs::GetInt(user + paidName, 0), 0, std::max(0, balance));
            wallets.setInt(user + paidName, paid);
            wallets.setInt(user + balanceName, saturatingAdd(starting, paid));
            return paid;
        };
        const int coins = keep(CoinSystem::COIN_PREFS_NAME, CoinSystem::PAID_COINS_PREFS_NAME, CoinSystem::StartingCoins);
        const int gems = keep(CoinSystem::GEM_PREFS_NAME, CoinSystem::PAID_GEMS_PREFS_NAME, CoinSystem::StartingGems);
        eng::Log::info("fresh start: " + std::to_string(coins) + " paid coins and " + std::to_string(gems) + " paid gems kept");
    }
    return wallets;
}

void FreshStart::Run() { MainManager::ResetProgress(&FreshStart::KeepsKey, PaidWallets()); }

} // namespace game
