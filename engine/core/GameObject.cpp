/*
 * Keeps the scene tree consistent while objects are created, re-parented, reordered, switched on
 * or off and searched. Each node sits in one owning list, either its parent's children or its
 * scene's roots, and siblings() picks which, so reordering and detaching work on both alike.
 * Active state, pending destruction and the scene are worked out by climbing the parent links
 * instead of being stored per node. Structural changes bump a shared version counter that caches
 * compare, and live objects report activity changes and new components to the engine.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace eng {

GameObject::GameObject(std::string name) : m_name(std::move(name)), m_transform(*this) { hierarchyChanged(); }

GameObject::~GameObject() {
    hierarchyChanged();
    // Children first, then components: both are already torn down by the engine.
    m_children.clear();
    m_components.clear();
}

// A pending destroy on an ancestor counts too, although this object's own flag is still clear.
bool GameObject::isBeingDestroyed() const {
    for (const GameObject* g = this; g != nullptr; g = g->m_parent) {
        if (g->m_destroyPending) return true;
    }
    return false;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g != nullptr; g = g->m_parent) {
        if (!g->m_activeSelf) return false;
    }
    return true;
}

void GameObject::setActive(bool active) {
    if (active == m_activeSelf) return;
    // Must be read before the flag changes, because the engine is handed the old state. Under an
    // inactive ancestor it is false both before and after, and the engine is still called.
    const bool was = activeInHierarchy();
    m_activeSelf = active;
    if (m_live && Engine::exists()) Engine::current().activeChanged(*this, was);
}

// Non-root objects have a null m_scene, so the answer comes from the root; it is null for a tree
// that is in no scene.
Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->m_parent != nullptr) g = g->m_parent;
    return g->m_scene;
}

void GameObject::attachComponent(std::unique_ptr<Component> c) {
    c->m_gameObject = this;
    ++s_componentsVersion;
    // Taken before the move empties c; the component stays at the same heap address.
    Component& ref = *c;
    m_components.push_back(std::move(c));
    if (m_live && Engine::exists()) Engine::current().componentAttached(ref);
}

GameObject& GameObject::createChild(std::string name) {
    auto child = std::make_unique<GameObject>(std::move(name));
    child->m_parent = this;
    child->m_live = m_live;
    GameObject& ref = *child;
    m_children.push_back(std::move(child));
    return ref;
}

GameObject* GameObject::findChild(const std::string& path) const {
    Transform* t = m_transform.find(path);
    return t != nullptr ? &t->gameObject() : nullptr;
}

// Needs a parent or a scene, so callers first rule out an object that has neither.
std::vector<std::unique_ptr<GameObject>>& GameObject::siblings() const {
    if (m_parent != nullptr) return m_parent->m_children;
    assert(m_scene != nullptr);
    return m_scene->m_roots;
}

int GameObject::siblingIndex() const {
    if (m_parent == nullptr && m_scene == nullptr) return 0;
    auto& sib = siblings();
    for (std::size_t i = 0; i < sib.size(); ++i) {
        if (sib[i].get() == this) return static_cast<int>(i);
    }
    // 0 also stands for an object in no list, so it does not prove that this one is first.
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    if (m_parent == nullptr && m_scene == nullptr) return;
    auto& sib = siblings();
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (from == to) return;
    // Ownership is taken out first, since erasing a filled slot would delete this object. The
    // target is the final index: in A B C D, moving A to 2 leaves B C D after the erase, then B C
    // A D.
    auto self = std::move(sib[static_cast<std::size_t>(from)]);
    sib.erase(sib.begin() + from);
    sib.insert(sib.begin() + to, std::move(self));
    hierarchyChanged();
}

std::unique_ptr<GameObject> GameObject::detachFromParent() {
    auto& sib = siblings();
    auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& p) { return p.get() == this; });
    assert(it != sib.end());
    auto self = std::move(*it);
    sib.erase(it);
    return self;
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == m_parent) return;
    if (newParent != nullptr) {
        // A parent can never become a child of its own subtree.
        for (const GameObject* g = newParent; g != nullptr; g = g->m_parent) {
            assert(g != this);
            if (g == this) return;
        }
    }
    // These values depend on the old ancestors, so they are read before any link changes.
    const bool wasActive = activeInHierarchy();
    const Vec3 worldPos = m_transform.position();
    const float worldRot = m_transform.rotationZ();
    const Vec2 worldScale = m_transform.lossyScale();
    Scene* myScene = scene();

    // Sole owner of this object between leaving the old list and joining the new one.
    std::unique_ptr<GameObject> self;
    if (m_parent != nullptr || m_scene != nullptr) {
        hierarchyChanged();
        self = detachFromParent();
    } else {
        return; // a detached object under construction has no owner to move it from
    }
    if (newParent != nullptr) {
        m_parent = newParent;
        m_scene = nullptr;
        newParent->m_children.push_back(std::move(self));
    } else {
        m_parent = nullptr;
        m_scene = myScene;
        myScene->m_roots.push_back(std::move(self));
    }
    m_transform.parentChanged();
    if (worldPositionStays) {
        m_transform.setPosition(worldPos);
        m_transform.setRotationZ(worldRot);
        Vec2 ps = newParent != nullptr ? newParent->transform().lossyScale() : Vec2{1, 1};
        Vec3 ls = m_transform.localScale();
        // Divides out the new parent's scale: world scale 2 under a parent scaled 4 gives local
        // 0.5. An axis where the parent's scale is 0 keeps its local value, avoiding a division by
        // zero.
        m_transform.setLocalScale({ps.x != 0 ? worldScale.x / ps.x : ls.x, ps.y != 0 ? worldScale.y / ps.y : ls.y, ls.z});
    }
    const bool parentLive = newParent != nullptr ? newParent->m_live : (myScene != nullptr && myScene->isLive());
    if (!Engine::exists()) return;
    // Going live takes precedence; an activity change is reported just for objects that were live
    // already.
    if (parentLive && !m_live) {
        Engine::current().becameLive(*this);
    } else if (m_live && wasActive != activeInHierarchy()) {
        Engine::current().activeChanged(*this, wasActive);
    }
}

namespace {
GameObject* findIn(GameObject& g, const std::string& name) {
    // An inactive object hides its whole subtree. One pending destruction is merely passed over as
    // a match, and its children are still searched.
    if (!g.activeInHierarchy()) return nullptr;
    if (g.name() == name && !g.destroyPending()) return &g;
    for (std::size_t i = 0; i < g.childCount(); ++i) {
        if (auto* f = findIn(g.child(i), name)) return f;
    }
    return nullptr;
}
} // namespace

GameObject* GameObject::Find(const std::string& name) {
    if (!Engine::exists()) return nullptr;
    for (const auto& s : Engine::current().scenes()) {
        for (std::size_t i = 0; i < s->rootCount(); ++i) {
            if (auto* f = findIn(s->root(i), name)) return f;
        }
    }
    return nullptr;
}

void Destroy(GameObject& object, float delay) { Engine::current().destroy(object, delay); }

} // namespace eng
