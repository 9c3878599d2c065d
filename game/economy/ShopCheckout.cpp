/*
 * Maps product ids to catalogue positions and back, and settles paid orders. Deliver looks the
 * order up in the user's ledger, parses its product, hands the grant callback the product with a
 * ledger unit that already names the order, and consumes the order last. The ledger is one string,
 * read anew for each lookup, oldest id first.
 */
#include "game/economy/ShopCheckout.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "game/frame/UserData.h"

namespace game {
namespace {

// The position here is the list number, so reordering would make stored orders name other
// products.
constexpr const char* kListNames[] = {"coin_pack_", "gem_pack_", "chest_", "special_pack_"};

std::vector<std::string> ledger() {
    std::vector<std::string> ids;
    std::istringstream all(UserData::GetString(ShopCheckout::LedgerKey));
    std::string id;
    while (std::getline(all, id, ';'))
        if (!id.empty()) ids.push_back(id);
    return ids;
}

} // namespace

std::string ShopCheckout::ProductId(int list, int index) {
    if (list < 0 || list > 3) return WelcomeOfferProductId();
    return kListNames[list] + std::to_string(index + 1);
}

std::optional<ShopCheckout::Product> ShopCheckout::ParseProductId(const std::string& productId) {
    if (productId == WelcomeOfferProductId()) return Product{};
    for (int list = 0; list < 4; ++list) {
        const std::string prefix = kListNames[list];
        if (productId.rfind(prefix, 0) != 0) continue;
        int n = 0;
        const char* first = productId.data() + prefix.size();
        const char* last = productId.data() + productId.size();
        const auto [end, ec] = std::from_chars(first, last, n);
        // The whole tail must be a number from 1 up: "gem_pack_3" gives list 1, index 2, while
        // "gem_pack_0", "gem_pack_3x" and a number too big for int are refused.
        if (ec != std::errc{} || end != last || first == last || n < 1) return std::nullopt;
        return Product{list, n - 1};
    }
    return std::nullopt;
}

bool ShopCheckout::InLedger(const std::string& orderId) {
    for (const auto& id : ledger())
        if (id == orderId) return true;
    return false;
}

void ShopCheckout::AddToLedger(const std::string& orderId) { LedgerWith(orderId).Commit(); }

UserData::Unit ShopCheckout::LedgerWith(const std::string& orderId) {
    auto ids = ledger();
    ids.push_back(orderId);
    if (ids.size() > LedgerLength) ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(LedgerLength));
    std::string s;
    for (const auto& id : ids) s += id + ";";
    UserData::Unit u;
    u.SetString(LedgerKey, s);
    return u;
}

bool ShopCheckout::Deliver(IPurchaseService& store, const StorePurchase& order, const Grant& grant) {
    if (InLedger(order.orderId)) {
        eng::Log::info("shop: order " + order.orderId + " was granted before; consumed without a second grant");
        store.Consume(order.orderId);
        return false;
    }
    const auto product = ParseProductId(order.productId);
    if (!product) {
        eng::Log::error("shop: order " + order.orderId + " names an unknown product '" + order.productId + "'; consumed, nothing granted");
        store.Consume(order.orderId);
        return false;
    }
    // The callback must commit the unit it is given; Deliver does not write the ledger itself on
    // this path.
    if (grant) grant(*product, LedgerWith(order.orderId));
    else AddToLedger(order.orderId);
    // Comes after the grant: a stop just before it leaves the order in the store, and the next
    // delivery finds it in the ledger and only consumes it.
    store.Consume(order.orderId);
    return true;
}

int ShopCheckout::DeliverUnconsumed(IPurchaseService& store, const Grant& grant) {
    int granted = 0;
    // The list is a copy, so consuming inside the loop does not disturb it.
    for (const auto& order : store.Unconsumed()) {
        eng::Log::info("shop: delivering order " + order.orderId + " (" + order.productId + ") left from an earlier run");
        granted += Deliver(store, order, grant) ? 1 : 0;
    }
    return granted;
}

} // namespace game
