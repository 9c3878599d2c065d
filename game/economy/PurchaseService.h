#pragma once
// The boundary to the app store that takes the player's money for the cash
// packs. The game only grants what a paid order names; the payment itself
// happens outside. The desktop build has no app store: its SandboxStore asks
// the player to confirm a test purchase and charges nothing. A phone's store
// is plugged in behind the same interface.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// A paid order, until the game has consumed it.
struct StorePurchase final {
    std::string orderId;
    std::string productId;
};

class IPurchaseService {
public:
    virtual ~IPurchaseService() = default;
    // Asks the player to pay `price` (Toman) for `productId`, shown as `title`
    // (Persian in logical order). `done` hears the paid order, or nothing when the
    // player declined or the store failed.
    virtual void Purchase(const std::string& productId, const std::string& title, int price,
                          std::function<void(std::optional<StorePurchase>)> done) = 0;
    // Paid orders not consumed yet: a run killed between the payment and the
    // grant finds its order here at the next start.
    [[nodiscard]] virtual std::vector<StorePurchase> Unconsumed() = 0;
    // The game has granted the order; the store forgets it.
    virtual void Consume(const std::string& orderId) = 0;
};

class PurchaseServices final {
public:
    static void Set(std::shared_ptr<IPurchaseService> service);
    // The installed store, or the sandbox store when none is.
    [[nodiscard]] static IPurchaseService& Get();
    static void Reset();
};

} // namespace game
