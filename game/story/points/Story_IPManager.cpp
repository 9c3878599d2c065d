/*
 * Lends markers from a fixed pool to points as they are switched on and takes them back when they
 * go off. Visuals is the whole pool and ActiveVisuals the part in use; a marker is free when it is
 * missing from the second list.
 */
#include "game/story/points/Story_IPManager.h"

#include <algorithm>

#include "game/story/points/InteractivePoint.h"
#include "game/story/Story_GamePlay.h"
#include "game/story/points/Story_IPVisual.h"

namespace game {

Story_IPVisual* Story_IPManager::GetFreeVisual() const {
    for (const auto& v : Visuals) {
        if (!v) continue;
        const bool used = std::any_of(ActiveVisuals.begin(), ActiveVisuals.end(), [&](const auto& a) { return a.get() == v.get(); });
        if (!used) return v.get();
    }
    return nullptr;
}

void Story_IPManager::OnEnableIP(InteractivePoint& ip) {
    Story_IPVisual* v = GetFreeVisual();
    if (v == nullptr) return;
    v->Active(ip.GetPos(), ip);
    ActiveVisuals.emplace_back(v);
}

void Story_IPManager::OnDisableIP(InteractivePoint& ip) {
    // Goes through the whole list instead of stopping at the match, so references to destroyed
    // markers are dropped on the way.
    for (auto it = ActiveVisuals.begin(); it != ActiveVisuals.end();) {
        Story_IPVisual* v = it->get();
        if (v == nullptr) {
            it = ActiveVisuals.erase(it);
        } else if (v->MyPoint.get() == &ip) {
            v->Deactive();
            it = ActiveVisuals.erase(it);
        } else {
            ++it;
        }
    }
}

bool Story_IPManager::CanClick() {
    const Story_GamePlay* g = Story_GamePlay::Instance.get();
    // Without street gameplay no click is accepted.
    return g != nullptr && g->CurrentChracterState == Story_GamePlay::CharacterState::Free;
}

} // namespace game
