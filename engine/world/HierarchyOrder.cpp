/*
 * Orders objects depth first by comparing their paths of sibling indices, each led by the index of
 * the scene.
 */
#include "engine/world/HierarchyOrder.h"

#include <algorithm>

namespace eng {

std::vector<std::size_t> HierarchyOrder::path(const GameObject& g) {
    std::vector<std::size_t> out;
    const GameObject* root = &g;
    for (const GameObject* o = &g; o != nullptr; o = o->parent()) {
        out.push_back(static_cast<std::size_t>(o->siblingIndex()));
        root = o;
    }
    std::size_t sceneIndex = 0;
    if (Engine::exists()) {
        const auto& scenes = Engine::current().scenes();
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            if (scenes[i].get() == root->scene()) sceneIndex = i;
        }
    }
    // Added last because the path is gathered from the object up to its root; the reverse puts it
    // in front. The first child of root 2 in scene 0 gives {0, 2, 0}.
    out.push_back(sceneIndex);
    std::reverse(out.begin(), out.end());
    return out;
}

bool HierarchyOrder::before(const GameObject& a, const GameObject& b) {
    if (&a == &b) return false;
    const auto pa = path(a);
    const auto pb = path(b);
    // A parent's path is a prefix of its child's, so the parent comes first.
    return std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end());
}

} // namespace eng
