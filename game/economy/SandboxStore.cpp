/*
 * Runs a test purchase from question to paid order. Purchase puts the question in the message box,
 * and a yes makes Confirm number the order and add it to a list kept as text in the preferences.
 * Consume takes it off that list again. The list is read afresh through Unconsumed and written
 * back whole by writeOwned, so no copy stays in memory; m_asking only covers the open question.
 */
#include "game/economy/SandboxStore.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/text/MathHelper.h"
#include "game/text/PersianLang.h"
#include "game/ui/MessageBox.h"

namespace game {
namespace {
std::string shaped(const std::string& s) { return PersianLang::Instance ? PersianLang::Instance->GetText(s) : s; }
} // namespace

std::pair<std::string, std::string> SandboxStore::ConfirmLines(const std::string& title, int price) {
    // Shaped as whole lines: numbers and words find their places only together.
    return {shaped("خرید آزمایشی: " + title + "، " + MathHelper::GetStringWithComma(price) + " تومان"),
            shaped("نسخه رایانه‌ای است و پولی گرفته نمی‌شود. بخری؟")};
}

void SandboxStore::Purchase(const std::string& productId, const std::string& title, int price,
                            std::function<void(std::optional<StorePurchase>)> done) {
    // Nothing bought. (A lambda that took the optional by value and moved it on
    // made GCC at -O1 warn that the empty optional's strings were read unset.)
    auto nothing = [&done] {
        if (done) done(std::nullopt);
    };
    if (m_asking && MessageBox::Instance && MessageBox::Instance->IsShowing()) {
        eng::Log::info("sandbox store: a purchase is already waiting for confirmation; " + productId + " ignored");
        return nothing();
    }
    // A question closed without an answer (another took the box): nothing was paid for it.
    m_asking = false;
    if (!MessageBox::Instance) {
        eng::Log::error("sandbox store: no message box to confirm " + productId + "; nothing bought");
        return nothing();
    }
    m_asking = true;
    const auto [line1, line2] = ConfirmLines(title, price);
    // The box may answer after the store is gone; then the answer is dropped and done is not
    // called. The store must be owned by a shared_ptr, or this pointer is empty and every answer
    // is lost.
    std::weak_ptr<SandboxStore> weak = weak_from_this();
    MessageBox::Instance->AskMeessage(line1, line2, [weak, productId, price, done](bool yes) {
        auto self = weak.lock();
        if (!self) return;
        // Cleared before done runs, so done can start another purchase.
        self->m_asking = false;
        if (!yes) {
            eng::Log::info("sandbox store: test purchase of " + productId + " declined");
            if (done) done(std::nullopt);
            return;
        }
        StorePurchase order = self->Confirm(productId, price);
        if (done) done(order);
    });
}

StorePurchase SandboxStore::Confirm(const std::string& productId, int price) {
    // The counter does not go back when an order is consumed: the shop's ledger would take a
    // reused id for an order already granted.
    const int n = eng::PlayerPrefs::GetInt(NextOrderKey, 1);
    eng::PlayerPrefs::SetInt(NextOrderKey, n + 1);
    StorePurchase order{"sandbox-" + std::to_string(n), productId};
    auto owned = Unconsumed();
    owned.push_back(order);
    writeOwned(owned);
    eng::Log::info("sandbox store: a real store would now charge " + std::to_string(price) + " Toman for " + productId +
                   "; test order " + order.orderId + " recorded as paid, nothing charged");
    return order;
}

std::vector<StorePurchase> SandboxStore::Unconsumed() {
    std::vector<StorePurchase> out;
    std::istringstream all(eng::PlayerPrefs::GetString(OwnedKey));
    std::string entry;
    while (std::getline(all, entry, ';')) {
        if (entry.empty()) continue;
        const auto space = entry.find(' ');
        // The first space splits the entry, so an order id cannot hold one: "sandbox-1
        // coin_pack_2" gives order sandbox-1 for coin_pack_2. A malformed entry also leaves the
        // stored list at the next write.
        if (space == std::string::npos || space == 0 || space + 1 >= entry.size()) {
            eng::Log::error("sandbox store: " + std::string(OwnedKey) + " holds a malformed order '" + entry + "'; dropped");
            continue;
        }
        out.push_back({entry.substr(0, space), entry.substr(space + 1)});
    }
    return out;
}

void SandboxStore::Consume(const std::string& orderId) {
    auto owned = Unconsumed();
    // An unknown id removes nothing, so a second Consume of the same order leaves the list as it
    // was.
    std::erase_if(owned, [&](const StorePurchase& p) { return p.orderId == orderId; });
    writeOwned(owned);
    eng::Log::info("sandbox store: order " + orderId + " consumed");
}

void SandboxStore::writeOwned(const std::vector<StorePurchase>& owned) {
    std::string s;
    for (const auto& p : owned) s += p.orderId + " " + p.productId + ";";
    eng::PlayerPrefs::SetString(OwnedKey, s);
}

} // namespace game
