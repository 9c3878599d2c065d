#pragma once
// The desktop's stand-in for the app store. It says plainly that it is one:
// the player confirms a test purchase in the message box, nothing is charged,
// and the log tells what a real store would have done. Paid orders are kept
// in the preferences store (global keys) until the game consumes them, as a
// real store keeps them, so a grant cut short by a kill is delivered again.
#include "game/economy/PurchaseService.h"

namespace game {

class SandboxStore final : public IPurchaseService, public std::enable_shared_from_this<SandboxStore> {
public:
    static constexpr const char* OwnedKey = "SandboxStore-Owned";      // "order product;order product"
    static constexpr const char* NextOrderKey = "SandboxStore-NextOrder";

    void Purchase(const std::string& productId, const std::string& title, int price,
                  std::function<void(std::optional<StorePurchase>)> done) override;
    [[nodiscard]] std::vector<StorePurchase> Unconsumed() override;
    void Consume(const std::string& orderId) override;

    // The player said yes: the order is recorded as paid and returned.
    StorePurchase Confirm(const std::string& productId, int price);

    // The two lines of the confirmation (shaped, display order); `title` is logical text.
    [[nodiscard]] static std::pair<std::string, std::string> ConfirmLines(const std::string& title, int price);

private:
    void writeOwned(const std::vector<StorePurchase>& owned);
    bool m_asking = false;
};

} // namespace game
