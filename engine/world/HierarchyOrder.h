#pragma once
// The order objects have in the scene tree, as the world draws and picks them:
// scenes in load order (the persistent scene first), then depth first, a parent
// before its children and earlier siblings first.
#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace eng {

class HierarchyOrder final {
public:
    // Indices from the scene down to the object; compare lexicographically.
    [[nodiscard]] static std::vector<std::size_t> path(const GameObject& g);
    // True when `a` comes before `b` (an ancestor comes before its descendants).
    [[nodiscard]] static bool before(const GameObject& a, const GameObject& b);
    // Calls `visit` for every object active in the hierarchy of every loaded
    // scene, in hierarchy order (inactive branches are skipped).
    template <class Fn>
    static void forEachActive(Fn&& visit);
};

namespace detail {
template <class Fn>
void visitActive(GameObject& g, Fn& visit) {
    if (!g.activeSelf()) return;
    visit(g);
    for (std::size_t i = 0; i < g.childCount(); ++i) visitActive(g.child(i), visit);
}
} // namespace detail

template <class Fn>
void HierarchyOrder::forEachActive(Fn&& visit) {
    for (const auto& scene : Engine::current().scenes()) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) detail::visitActive(scene->root(i), visit);
    }
}

} // namespace eng
