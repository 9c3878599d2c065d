/*
 * Appends new roots to the list the scene owns and finds them by exact name, first match winning.
 */
#include "engine/core/Scene.h"

namespace eng {

Scene::~Scene() { m_roots.clear(); }

GameObject& Scene::createRoot(std::string name) {
    auto g = std::make_unique<GameObject>(std::move(name));
    g->m_scene = this;
    g->m_live = m_live;
    // Taken before the move empties g.
    GameObject& ref = *g;
    m_roots.push_back(std::move(g));
    return ref;
}

GameObject* Scene::findRoot(const std::string& name) const {
    for (const auto& r : m_roots) {
        if (r->name() == name) return r.get();
    }
    return nullptr;
}

} // namespace eng
