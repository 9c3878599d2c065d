/*
 * Builds and logs the error line for a refused hook installation, naming the slot and describing
 * both owners by their runtime type.
 */
#include "engine/core/Hook.h"

#include "engine/core/GameObject.h"

namespace eng::detail {

namespace {
std::string describe(const Object& o) {
    if (const auto* c = dynamic_cast<const Component*>(&o)) {
        return "a component of object '" + c->gameObject().name() + "'";
    }
    if (const auto* g = dynamic_cast<const GameObject*>(&o)) return "object '" + g->name() + "'";
    // An owner that is neither a component nor a GameObject can only be told apart by its instance
    // id.
    return "object #" + std::to_string(o.instanceId());
}
} // namespace

void logHookConflict(const char* slot, const Object& holder, const Object& intruder) {
    Log::error(std::string("hook '") + slot + "' is already held by " + describe(holder) + "; " + describe(intruder) +
               " cannot install it too (the first keeps it)");
}

} // namespace eng::detail
