/*
 * Keeps the count of enabled scopes that lets FocusSystem rest at zero.
 */
#include "engine/ui/FocusScope.h"

#include "engine/ui/FocusSystem.h"

namespace eng {

void FocusScope::onEnable() {
    ++s_enabled;
    (void)Engine::current().system<FocusSystem>();
}

void FocusScope::onDisable() { --s_enabled; }

} // namespace eng
