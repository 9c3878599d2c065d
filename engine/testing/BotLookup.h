#pragma once
// A bot's way to find the components it looks at every few frames. Every T in
// the loaded scenes, active or not, is gathered again only when the tree has
// changed (an object made, destroyed or moved; a scene loaded) or a component
// was added anywhere: a walk of the
// whole tree with a cast of each component at every look cost a headless run
// more than the game itself.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace eng {

template <class T>
class BotLookup final {
public:
    // Every T, active or not, in tree order; destroyed ones are left out.
    [[nodiscard]] std::vector<T*> all() {
        refresh();
        std::vector<T*> out;
        out.reserve(m_all.size());
        for (const Ref<T>& r : m_all)
            if (T* t = r.get(); t != nullptr && !t->destroyPending()) out.push_back(t);
        return out;
    }
    // The first T whose object is active, as Engine::findObjectsOfType<T>() answers it.
    [[nodiscard]] T* first() {
        refresh();
        for (const Ref<T>& r : m_all)
            if (T* t = r.get(); t != nullptr && !t->destroyPending() && t->gameObject().activeInHierarchy()) return t;
        return nullptr;
    }

private:
    void refresh() {
        if (m_tree == GameObject::hierarchyVersion() && m_components == GameObject::componentsVersion()) return;
        m_tree = GameObject::hierarchyVersion();
        m_components = GameObject::componentsVersion();
        m_all.clear();
        for (T* t : Engine::current().findObjectsOfType<T>(true)) m_all.emplace_back(t);
    }

    std::vector<Ref<T>> m_all;
    std::uint64_t m_tree = 0;
    std::uint64_t m_components = 0;
};

} // namespace eng
