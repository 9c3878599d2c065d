#pragma once
// "Start over" from the options: the story, the shop days and the earned
// wallet are forgotten, and what the player paid for stays. Kept are the
// coins and gems the currency shop granted for money (what is left of them),
// the boosters, the welcome offer once bought, and the shop's ledger of
// granted orders (so an order delivered again after the reset is not granted
// twice). The new game's wallet is the starting one plus the paid coins and
// gems; all of it is one store unit with the reset.
#include <string>

#include "engine/prefs/Prefs.h"

namespace game {

class FreshStart final {
public:
    // Whether a stored key (with its user name in front) survives a fresh start.
    [[nodiscard]] static bool KeepsKey(const std::string& key);
    // The balances of every user with paid coins or gems, as the new game begins.
    [[nodiscard]] static eng::PrefsUnit PaidWallets();
    // Resets the progress (MainManager::ResetProgress) keeping the purchases.
    static void Run();
};

} // namespace game
