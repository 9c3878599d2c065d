/*
 * Lends arrows from a list: GetArrow hands out the first one that is not in the active list, or
 * null when all are taken, and ReleaseArrow hides it and makes it available again.
 */
#include "game/story/points/Story_ItemArrows.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "game/story/points/Story_ItemArrow.h"

namespace game {

Story_ItemArrow* Story_ItemArrows::GetArrow() {
    for (const auto& a : _arrows) {
        if (!a) continue;
        const bool used = std::any_of(_activeArrow.begin(), _activeArrow.end(), [&](const auto& b) { return b.get() == a.get(); });
        if (used) continue;
        _activeArrow.push_back(a);
        return a.get();
    }
    return nullptr;
}

void Story_ItemArrows::ReleaseArrow(Story_ItemArrow& arrow) {
    arrow.Deactive();
    // Entries whose arrow is gone are cleared out here too.
    std::erase_if(_activeArrow, [&](const auto& b) { return b.get() == &arrow || !b; });
}

void Story_ItemArrows::SetVisibily(bool active) {
    _canvasGroup->setAlpha(active ? 1.0f : 0.0f);
}

} // namespace game
