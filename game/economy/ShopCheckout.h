#pragma once
// Turns a paid store order into its grant exactly once. Before a grant the
// order id goes into the user's ledger; an order found in the ledger is only
// consumed, never granted again. So a run killed between the payment and the
// grant gets the order delivered again at the next start and grants it once,
// and one killed during the grant (ledger written, coins maybe not) never
// grants it a second time.
#include <functional>
#include <optional>
#include <string>

#include "game/economy/PurchaseService.h"
#include "game/frame/UserData.h"

namespace game {

class ShopCheckout final {
public:
    static constexpr const char* LedgerKey = "ShopGrantedOrders"; // per user: "id;id;..."
    static constexpr std::size_t LedgerLength = 32;              // the newest ids kept

    // What a product id names: a catalogue list (CurrencyDB::PackList) and a
    // position, or the welcome offer.
    struct Product final {
        int list = -1; // -1: the welcome offer
        int index = 0;
        [[nodiscard]] bool IsWelcomeOffer() const { return list < 0; }
    };
    [[nodiscard]] static std::string ProductId(int list, int index);
    [[nodiscard]] static std::string WelcomeOfferProductId() { return "welcome_offer"; }
    [[nodiscard]] static std::optional<Product> ParseProductId(const std::string& productId);

    // `grant` stores what it gives in one unit with `ledger` (the order noted
    // as granted), so a stop can neither grant an order twice nor note it
    // without its grant.
    using Grant = std::function<void(const Product&, const UserData::Unit& ledger)>;
    // Grants `order` through `grant` unless the ledger has it; consumes it either way.
    // Returns whether `grant` ran.
    static bool Deliver(IPurchaseService& store, const StorePurchase& order, const Grant& grant);
    // Delivers every order the store still holds (at start).
    static int DeliverUnconsumed(IPurchaseService& store, const Grant& grant);

    [[nodiscard]] static bool InLedger(const std::string& orderId);
    static void AddToLedger(const std::string& orderId);
    // The ledger with `orderId` added, to store with its grant.
    [[nodiscard]] static UserData::Unit LedgerWith(const std::string& orderId);
};

} // namespace game
