#pragma once
// A loaded scene: a named list of root objects. Scenes are built by builder
// functions registered by name in the engine's catalogue.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

class Scene final {
public:
    Scene(std::string name, int handle, bool persistent) : m_name(std::move(name)), m_handle(handle), m_persistent(persistent) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] int handle() const { return m_handle; }
    // The root that holds objects kept across scene loads.
    [[nodiscard]] bool isPersistent() const { return m_persistent; }
    [[nodiscard]] bool isLive() const { return m_live; }

    // A new root object, last in order. In a live scene it is live at once.
    GameObject& createRoot(std::string name);
    [[nodiscard]] std::size_t rootCount() const { return m_roots.size(); }
    [[nodiscard]] GameObject& root(std::size_t i) const { return *m_roots.at(i); }
    [[nodiscard]] GameObject* findRoot(const std::string& name) const;

private:
    friend class Engine;
    friend class GameObject;
    std::string m_name;
    int m_handle;
    bool m_persistent;
    bool m_live = false;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

using SceneBuilder = std::function<void(Scene&)>;
// A template: fills the given (new, empty) root object with components and children.
using Prefab = std::function<void(GameObject&)>;

} // namespace eng
