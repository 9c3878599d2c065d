#pragma once
// A node of the scene tree: name, tag, active flag, transform, components and
// ordered children. A parent owns its children; a scene owns its roots.
#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;

class GameObject final : public Object {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    [[nodiscard]] const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    [[nodiscard]] bool compareTag(const std::string& tag) const { return m_tag == tag; }

    // Moves whenever an object is made, freed, re-parented or moved among its
    // siblings, or moved to another scene: what caches of the tree's order check.
    [[nodiscard]] static uint64_t hierarchyVersion() { return s_hierarchyVersion; }
    static void hierarchyChanged() { ++s_hierarchyVersion; }
    // Moves whenever a component is added to any object.
    [[nodiscard]] static uint64_t componentsVersion() { return s_componentsVersion; }

    [[nodiscard]] bool activeSelf() const { return m_activeSelf; }
    [[nodiscard]] bool activeInHierarchy() const;
    [[nodiscard]] bool isBeingDestroyed() const override;
    void setActive(bool active);

    [[nodiscard]] Transform& transform() { return m_transform; }
    [[nodiscard]] const Transform& transform() const { return m_transform; }
    [[nodiscard]] Scene* scene() const;
    // True once its scene has been built (hooks run from then on).
    [[nodiscard]] bool isLive() const { return m_live; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        // A class that declares neither hook stays out of the engine's update
        // list (most components only draw or hold data): `&T::update` names
        // Component's own function exactly when no class on the way to T
        // declares one.
        ref.m_updates = !std::is_same_v<decltype(&T::update), void (Component::*)()> ||
                        !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
        attachComponent(std::move(c));
        return ref;
    }
    template <class T>
    [[nodiscard]] T* getComponent() const {
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyPending()) return t;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyPending()) out.push_back(t);
        }
        return out;
    }
    // Depth first, this object first.
    template <class T>
    [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (const auto& ch : m_children) {
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    template <class T>
    [[nodiscard]] T* getComponentInParent() const {
        for (const GameObject* g = this; g != nullptr; g = g->m_parent) {
            if (auto* t = g->getComponent<T>()) return t;
        }
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // A new child at the end of the children. In a live scene it is live at once.
    GameObject& createChild(std::string name);
    [[nodiscard]] GameObject* parent() const { return m_parent; }
    [[nodiscard]] std::size_t childCount() const { return m_children.size(); }
    [[nodiscard]] GameObject& child(std::size_t i) const { return *m_children.at(i); }
    [[nodiscard]] GameObject* findChild(const std::string& path) const;
    [[nodiscard]] int siblingIndex() const;
    void setSiblingIndex(int index);
    // nullptr: becomes a root of its scene.
    void setParent(GameObject* newParent, bool worldPositionStays = true);

    // The active object with this name in any loaded scene (depth first), or nullptr.
    [[nodiscard]] static GameObject* Find(const std::string& name);

private:
    static inline uint64_t s_hierarchyVersion = 1;
    static inline uint64_t s_componentsVersion = 1;
    friend class Engine;
    friend class Scene;
    friend class Component;

    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyPending()) out.push_back(t);
        }
        for (const auto& ch : m_children) ch->collect<T>(out, includeInactive);
    }

    void attachComponent(std::unique_ptr<Component> c);
    std::unique_ptr<GameObject> detachFromParent();
    std::vector<std::unique_ptr<GameObject>>& siblings() const;

    std::string m_name;
    std::string m_tag = "Untagged";
    bool m_activeSelf = true;
    bool m_live = false;
    bool m_tornDown = false; // its destroy hooks have run; it is freed at the end of this round of the Destroy phase
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr;
};

void Destroy(GameObject& object, float delay = 0.0f);

template <class T>
T* Component::getComponent() const {
    return m_gameObject->getComponent<T>();
}

} // namespace eng
