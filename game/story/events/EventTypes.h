#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace game::GameEvents {

enum class EventTypes : int { ActivateObjects = 0, Conversation = 1, CustomEvent = 2 };

// Gives every live object `active`; null and destroyed entries are skipped.
inline void SwitchObjects(const std::vector<eng::Ref<eng::GameObject>>& objects, bool active) {
    for (const auto& o : objects) {
        if (eng::GameObject* g = o.get(); g != nullptr && !g->destroyPending()) g->setActive(active);
    }
}

} // namespace game::GameEvents
