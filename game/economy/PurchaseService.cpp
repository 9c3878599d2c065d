/*
 * Holds the installed store in one function-local static; when that slot is empty, Get() creates a
 * SandboxStore and keeps it for later calls.
 */
#include "game/economy/PurchaseService.h"

#include "game/economy/SandboxStore.h"

namespace game {
namespace {
std::shared_ptr<IPurchaseService>& slot() {
    static std::shared_ptr<IPurchaseService> s;
    return s;
}
} // namespace

void PurchaseServices::Set(std::shared_ptr<IPurchaseService> service) { slot() = std::move(service); }
IPurchaseService& PurchaseServices::Get() {
    if (!slot()) slot() = std::make_shared<SandboxStore>();
    return *slot();
}
void PurchaseServices::Reset() { slot().reset(); }

} // namespace game
